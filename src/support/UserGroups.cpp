#include "support/UserGroups.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <unistd.h>

#include <vector>
#endif

std::optional<bool> UserInGroup(const QString& group) {
#ifdef Q_OS_UNIX
    if (group.isEmpty()) return std::nullopt;
    const QByteArray name = group.toLocal8Bit();
    const ::group* entry = ::getgrnam(name.constData());
    if (!entry) return std::nullopt;
    const gid_t wanted = entry->gr_gid;
    if (::getegid() == wanted) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i)
        if (groups[static_cast<std::size_t>(i)] == wanted) return true;
    return false;
#else
    Q_UNUSED(group);
    return std::nullopt;
#endif
}

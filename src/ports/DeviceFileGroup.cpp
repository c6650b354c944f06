/*
 * Reports a device file's owning group on Unix; elsewhere always an empty string.
 */
#include "ports/DeviceFileGroup.h"

#include <QFileInfo>

QString DeviceFileGroup(const QString& path) {
#ifdef Q_OS_UNIX
    const QFileInfo file(path);
    return file.exists() ? file.group() : QString();
#else
    Q_UNUSED(path);
    return QString();
#endif
}

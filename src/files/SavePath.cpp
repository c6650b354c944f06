/*
 * Derives a save dialog's extension from its filter and appends it to the chosen path.
 */
#include "files/SavePath.h"

// The last "*." counts, with only letters and digits after it, so "*.*" gives empty.
QString FilterExtension(const QString& filter) {
    const qsizetype star = filter.lastIndexOf(QLatin1String("*."));
    if (star < 0) return QString();
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return end > star + 2 ? filter.mid(star + 1, end - star - 1) : QString();
}

QString WithExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty() || path.endsWith(extension)) return path;
    return path + extension;
}

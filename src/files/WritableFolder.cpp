/*
 * Creates the folder and tests it by opening a temporary file, which QTemporaryFile removes when
 * probe goes out of scope.
 */
#include "files/WritableFolder.h"

#include <QDir>
#include <QTemporaryFile>

bool PrepareWritableFolder(const QString& path, QString* error) {
    if (path.isEmpty() || !QDir().mkpath(path)) {
        if (error) *error = QStringLiteral("the folder cannot be created");
        return false;
    }
    QTemporaryFile probe(path + QStringLiteral("/probe-XXXXXX"));
    if (!probe.open()) {
        if (error) *error = probe.errorString();
        return false;
    }
    return true;
}

#include "files/BackupFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>

namespace {

// A serial number is shown with blanks and may carry other signs; a file name keeps letters, digits,
// dots and dashes only.
QString FileNamePart(const QString& text) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]+"));
    return QString(text)
        .replace(unsafe, QStringLiteral("-"))
        .remove(QRegularExpression(QStringLiteral("^-+|-+$")));
}

}  // namespace

BackupFolder::BackupFolder(const QString& path) : path_(path.isEmpty() ? DefaultPath() : path) {}

QString BackupFolder::DefaultPath() {
    // One folder for the desktop tool and the command-line tool, whatever each calls itself.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Velmora/backups");
}

bool BackupFolder::Prepare(QString* error) const {
    if (path_.isEmpty() || !QDir().mkpath(path_)) {
        if (error) *error = QStringLiteral("the folder cannot be created");
        return false;
    }
    // Writable only shows once a file is made there (permissions, a full or read-only disk).
    QTemporaryFile probe(path_ + QStringLiteral("/probe-XXXXXX"));
    if (!probe.open()) {
        if (error) *error = probe.errorString();
        return false;
    }
    return true;
}

QString BackupFolder::NewFilePath(const QString& serial, int configId, const QDateTime& now) const {
    const QString device = FileNamePart(serial);
    const QString stem = QStringLiteral("Backup_%1_%2")
                             .arg(device.isEmpty() ? QStringLiteral("ID%1").arg(configId) : device,
                                  now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QDir dir(path_);
    QString name = stem + QStringLiteral(".scd");
    for (int n = 2; dir.exists(name); ++n) name = QStringLiteral("%1-%2.scd").arg(stem).arg(n);
    return dir.filePath(name);
}

void BackupFolder::Prune(int keep) const {
    QFileInfoList files = QDir(path_).entryInfoList({QStringLiteral("*.scd")}, QDir::Files);
    if (files.size() <= keep) return;
    // Newest first; the name (which carries the time) decides between equal file times.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified()) return a.lastModified() > b.lastModified();
        return a.fileName() > b.fileName();
    });
    for (qsizetype i = keep; i < files.size(); ++i) QFile::remove(files[i].filePath());
}

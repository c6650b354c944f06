#pragma once

#include <QDateTime>
#include <QString>

// The folder of automatic backups taken before every write: one checksummed configuration file per
// write, named by the device's serial number (or its ConfigID when that is unknown) and the time,
// the newest kKept kept.
class BackupFolder {
  public:
    static constexpr int kKept = 50;

    // `path` empty: the default below.
    explicit BackupFolder(const QString& path = QString());
    // Velmora/backups in the platform's application-data folder (empty when there is none).
    static QString DefaultPath();

    const QString& Path() const { return path_; }
    // Creates the folder when needed and checks that a file can be created in it; false with the
    // reason otherwise.
    bool Prepare(QString* error) const;
    // The path of a new backup: "Backup_<serial>_<yyyyMMdd-HHmmss>.scd", or "Backup_ID<configId>_..."
    // without a serial number; a number is added when that name is already taken.
    QString NewFilePath(const QString& serial, int configId, const QDateTime& now) const;
    // Removes the oldest backups beyond the newest `keep`. A file that cannot be removed stays;
    // that never stops a write.
    void Prune(int keep = kKept) const;

  private:
    QString path_;
};

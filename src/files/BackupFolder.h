#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// What the name of an automatic backup says: "Backup_<unit>_<yyyyMMdd-HHmmss>.scd", with "-<n>" before
// the extension for the n-th backup of the same unit in the same second. The unit is the serial number
// as a file name carries it, or "ID<configId>" for a device without one.
struct BackupName {
    QString unit;
    QDateTime time;  // local time, from the name
    int sequence = 1;

    // Newer: a later time, or in the same second a higher sequence.
    bool NewerThan(const BackupName& other) const;
};

// Nothing for a name that is not an automatic backup's (such files are never touched).
std::optional<BackupName> ParseBackupName(const QString& fileName);

// One backup in the folder.
struct BackupEntry {
    BackupName name;
    QString path;
    qint64 size = 0;
};

// How many backups the folder keeps.
struct BackupRetention {
    int perUnit = 20;                             // the newest of every unit
    qint64 capBytes = qint64(500) * 1024 * 1024;  // the whole folder
};

// The folder of automatic backups taken before every write: one checksummed configuration file per
// write, named by the device's serial number (or its ConfigID when that is unknown) and the time.
class BackupFolder {
  public:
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
    // The unit part of NewFilePath's name for these.
    static QString UnitOf(const QString& serial, int configId);
    // Every backup whose name parses, by unit, the newest of each unit first.
    QList<BackupEntry> List() const;
    // Keeps the newest `rule.perUnit` backups of every unit, then removes the oldest backups of units
    // that have more than one until the folder's files take at most `rule.capBytes`. The newest backup
    // of a unit, a file named in `protectedNames` (an open write still needs it) and a file whose name
    // does not parse are never removed. A file that cannot be removed stays; that never stops a write.
    // Returns the names of the files removed.
    QStringList Prune(const QSet<QString>& protectedNames = {}, const BackupRetention& rule = {}) const;

  private:
    QString path_;
};

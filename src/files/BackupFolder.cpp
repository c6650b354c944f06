/*
 * Names, lists and thins out the automatic backup files in one folder. NewFilePath builds a name
 * from the unit and the time, and ParseBackupName reads such names back. List keeps only files
 * whose names parse, grouped by unit with the newest first. Prune walks that order to keep each
 * unit's newest backups, then removes the oldest extra ones until the folder fits its size cap.
 * Files whose names do not parse add to the folder's size but are never listed or removed.
 */
#include "files/BackupFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

#include "files/WritableFolder.h"

namespace {

// A serial number is shown with blanks and may carry other signs; a file name keeps letters, digits,
// dots and dashes only.
QString FileNamePart(const QString& text) {
    // Each run of other characters becomes one dash, then dashes at either end are dropped: " 12
    // 345/A" gives "12-345-A". A text made only of such characters gives an empty string.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]+"));
    return QString(text)
        .replace(unsafe, QStringLiteral("-"))
        .remove(QRegularExpression(QStringLiteral("^-+|-+$")));
}

// The same format writes the time part of a new name and reads it back in ParseBackupName.
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

bool NewestFirst(const BackupEntry& a, const BackupEntry& b) { return a.name.NewerThan(b.name); }

}  // namespace

// The sequence only breaks ties within one second. A name without a suffix has sequence 1, so
// Backup_X_T.scd is older than Backup_X_T-2.scd.
bool BackupName::NewerThan(const BackupName& other) const {
    if (time != other.time) return time > other.time;
    return sequence > other.sequence;
}

// The suffix is 1 to 6 digits and cannot start with 0, so "-1" parses but "-0" and "-01" do not.
// The unit's character class is the same one FileNamePart leaves.
std::optional<BackupName> ParseBackupName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^Backup_([A-Za-z0-9.-]+)_(\\d{8}-\\d{6})(?:-([1-9]\\d{0,5}))?\\.scd$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch()) return std::nullopt;
    BackupName name;
    name.unit = match.captured(1);
    name.time = QDateTime::fromString(match.captured(2), kTimeFormat);
    if (!name.time.isValid()) return std::nullopt;  // 20261332-...: not a time this tool wrote
    if (match.hasCaptured(3)) name.sequence = match.captured(3).toInt();
    return name;
}

// An empty path falls back to DefaultPath, which can itself be empty; List and Prune then do
// nothing.
BackupFolder::BackupFolder(const QString& path) : path_(path.isEmpty() ? DefaultPath() : path) {}

QString BackupFolder::DefaultPath() {
    // One folder for the desktop tool and the command-line tool, whatever each calls itself.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Velmora/backups");
}

bool BackupFolder::Prepare(QString* error) const { return PrepareWritableFolder(path_, error); }

QString BackupFolder::UnitOf(const QString& serial, int configId) {
    const QString device = FileNamePart(serial);
    return device.isEmpty() ? QStringLiteral("ID%1").arg(configId) : device;
}

QString BackupFolder::NewFilePath(const QString& serial, int configId, const QDateTime& now) const {
    const QString stem =
        QStringLiteral("Backup_%1_%2").arg(UnitOf(serial, configId), now.toString(kTimeFormat));
    const QDir dir(path_);
    QString name = stem + QStringLiteral(".scd");
    // The first free name is used: stem.scd, then stem-2.scd, stem-3.scd and so on. No "-1" suffix
    // is written here, which matches the sequence 1 that ParseBackupName gives a name without a
    // suffix.
    for (int n = 2; dir.exists(name); ++n) name = QStringLiteral("%1-%2.scd").arg(stem).arg(n);
    return dir.filePath(name);
}

QList<BackupEntry> BackupFolder::List() const {
    QList<BackupEntry> entries;
    if (path_.isEmpty()) return entries;
    // Only regular, non-hidden files are looked at.
    for (const QFileInfo& file : QDir(path_).entryInfoList(QDir::Files)) {
        std::optional<BackupName> name = ParseBackupName(file.fileName());
        if (name) entries.append({*std::move(name), file.filePath(), file.size()});
    }
    // Units sort by plain string order, so each unit's backups sit together, newest first within
    // the unit.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        if (a.name.unit != b.name.unit) return a.name.unit < b.name.unit;
        return NewestFirst(a, b);
    });
    return entries;
}

QStringList BackupFolder::Prune(const QSet<QString>& protectedNames, const BackupRetention& rule) const {
    QStringList removed;
    if (path_.isEmpty()) return removed;
    // The total counts hidden files and files whose names do not parse. They count against the cap
    // even though they are never removed.
    qint64 total = 0;
    for (const QFileInfo& file : QDir(path_).entryInfoList(QDir::Files | QDir::Hidden)) total += file.size();

    auto remove = [&](const BackupEntry& entry) {
        // A failed removal leaves both the total and the list unchanged, so the cap loop just
        // moves on to the next spare.
        if (!QFile::remove(entry.path)) return;
        total -= entry.size;
        removed.append(QFileInfo(entry.path).fileName());
    };
    auto mayGo = [&](const BackupEntry& entry) {
        return !protectedNames.contains(QFileInfo(entry.path).fileName());
    };

    // List() gives each unit's backups together, the newest first; the first of a unit always stays.
    QList<BackupEntry> spare;  // kept for now, but not the newest of its unit
    const QList<BackupEntry> entries = List();
    // rank is the position within the current unit. With perUnit 20, rank 0 stays, ranks 1 to 19
    // that may go become spares, and rank 20 and above are removed at once. Protected entries are
    // neither spares nor removed.
    for (qsizetype i = 0, rank = 0; i < entries.size(); ++i) {
        rank = (i > 0 && entries[i].name.unit == entries[i - 1].name.unit) ? rank + 1 : 0;
        if (rank == 0 || !mayGo(entries[i])) continue;
        if (rank < rule.perUnit)
            spare.append(entries[i]);
        else
            remove(entries[i]);
    }

    // Over the cap: the oldest spare backups go first, whichever unit they belong to.
    std::sort(spare.begin(), spare.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return NewestFirst(b, a); });
    for (const BackupEntry& entry : spare) {
        // The loop stops as soon as the total fits. If every spare is gone and the folder is still
        // too big, the rest stays.
        if (total <= rule.capBytes) break;
        remove(entry);
    }
    return removed;
}

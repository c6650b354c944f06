#include "files/BackupFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QDateTime kNow{QDate(2026, 5, 17), QTime(9, 30, 5)};

void Touch(const QString& path, const QDateTime& modified) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

TEST(BackupFolder, NamesABackupBySerialNumberOrConfigIdAndTimeWithoutOverwriting) {
    QTemporaryDir dir;
    const BackupFolder folder(dir.path());
    EXPECT_EQ(QFileInfo(folder.NewFilePath(QStringLiteral("9810004660"), 3, kNow)).fileName(),
              QStringLiteral("Backup_9810004660_20260517-093005.scd"));
    // No serial number: the ConfigID; signs a file name cannot carry become dashes.
    EXPECT_EQ(QFileInfo(folder.NewFilePath(QString(), 52, kNow)).fileName(),
              QStringLiteral("Backup_ID52_20260517-093005.scd"));
    EXPECT_EQ(QFileInfo(folder.NewFilePath(QStringLiteral("98 1/0:04"), 3, kNow)).fileName(),
              QStringLiteral("Backup_98-1-0-04_20260517-093005.scd"));
    // Two writes in one second keep both backups.
    Touch(folder.NewFilePath(QStringLiteral("9810004660"), 3, kNow), kNow);
    EXPECT_EQ(QFileInfo(folder.NewFilePath(QStringLiteral("9810004660"), 3, kNow)).fileName(),
              QStringLiteral("Backup_9810004660_20260517-093005-2.scd"));
}

// A backup of `unit` taken `minutes` before kNow, of `bytes` bytes; returns its file name.
QString PutBackup(const QDir& dir, const QString& unit, int minutes, int bytes = 1) {
    const QString name = QStringLiteral("Backup_%1_%2.scd")
                             .arg(unit, kNow.addSecs(-60 * minutes).toString(u"yyyyMMdd-HHmmss"));
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return name;
}

QStringList Left(const QDir& dir) { return dir.entryList(QDir::Files, QDir::Name); }

TEST(BackupFolder, TakesUnitAndTimeFromTheName) {
    struct Case {
        const char* name;
        const char* unit;  // nullptr: not a backup's name
        QDateTime time;
        int sequence;
    };
    const Case cases[] = {
        {"Backup_9810004660_20260517-093005.scd", "9810004660", kNow, 1},
        {"Backup_988012345H_20260517-093005-3.scd", "988012345H", kNow, 3},
        {"Backup_ID52_20260517-093005.scd", "ID52", kNow, 1},
        {"Backup_98-1-0-04_20260517-093005.scd", "98-1-0-04", kNow, 1},
        {"Backup_9810004660.scd", nullptr, {}, 0},  // the desktop's proposed name
        {"Sicherung_9810004660_20260517-093005.scd", nullptr, {}, 0},
        {"Backup_9810004660_20261317-093005.scd", nullptr, {}, 0},  // month 13
        {"Backup_9810004660_20260517-093005.SCD", nullptr, {}, 0},
        {"Backup__20260517-093005.scd", nullptr, {}, 0},
        {"Backup_9810004660_20260517-093005-0.scd", nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BackupName> parsed = ParseBackupName(QString::fromLatin1(c.name));
        ASSERT_EQ(parsed.has_value(), c.unit != nullptr);
        if (!parsed) continue;
        EXPECT_EQ(parsed->unit, QString::fromLatin1(c.unit));
        EXPECT_EQ(parsed->time, c.time);
        EXPECT_EQ(parsed->sequence, c.sequence);
    }
    // What NewFilePath writes parses back to the same unit.
    QTemporaryDir dir;
    EXPECT_EQ(ParseBackupName(QFileInfo(BackupFolder(dir.path()).NewFilePath(QString(), 52, kNow)).fileName())
                  ->unit,
              BackupFolder::UnitOf(QString(), 52));
}

TEST(BackupFolder, KeepsTheNewestTwentyOfEveryUnit) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    QStringList busy;  // 60 backups of one unit, the newest first
    for (int i = 0; i < 60; ++i) busy.append(PutBackup(dir, QStringLiteral("9810004660"), i));
    // One of another unit, older than all of them: it is that unit's only one.
    const QString other = PutBackup(dir, QStringLiteral("9820000005"), 7 * 24 * 60);
    // An old backup that an open write still needs, and files that are no backups of this tool.
    const QString needed = busy[45];
    const QStringList strangers{QStringLiteral("Backup_9810004660.scd"), QStringLiteral("notes.txt"),
                                QStringLiteral("Backup_9810004660_20261317-093005.scd")};
    for (const QString& name : strangers) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    const QStringList removed = BackupFolder(temp.path()).Prune({needed});

    QStringList expected = busy.mid(0, 20) + QStringList{needed, other} + strangers;
    expected.sort();
    EXPECT_EQ(Left(dir), expected);
    EXPECT_EQ(removed.size(), 39);
    EXPECT_FALSE(removed.contains(needed));
}

TEST(BackupFolder, TheCapRemovesTheOldestBackupsOfUnitsThatHaveMoreThanOne) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const BackupRetention rule{20, 1000};
    // Unit A: 4 backups of 200 bytes; unit B: one of 400 bytes, the oldest file of all; unit C: 2 of 100.
    const QStringList a{
        PutBackup(dir, QStringLiteral("A1"), 10, 200), PutBackup(dir, QStringLiteral("A1"), 20, 200),
        PutBackup(dir, QStringLiteral("A1"), 30, 200), PutBackup(dir, QStringLiteral("A1"), 40, 200)};
    const QString b = PutBackup(dir, QStringLiteral("B2"), 1000, 400);
    const QStringList c{PutBackup(dir, QStringLiteral("C3"), 5, 100),
                        PutBackup(dir, QStringLiteral("C3"), 35, 100)};
    // 1400 bytes: the oldest spare backups go, whatever their unit (A1 at 40 minutes, C3 at 35, A1 at
    // 30), until 900 are left; B2's only backup stays although it is the oldest file.
    const QStringList removed = BackupFolder(temp.path()).Prune({}, rule);
    EXPECT_EQ(removed, (QStringList{a[3], c[1], a[2]}));
    QStringList expected{a[0], a[1], b, c[0]};
    expected.sort();
    EXPECT_EQ(Left(dir), expected);

    // A cap that cannot be reached leaves the newest of every unit and the protected ones.
    const QStringList more = BackupFolder(temp.path()).Prune({a[1]}, BackupRetention{20, 0});
    EXPECT_TRUE(more.isEmpty());
    const QString newer = PutBackup(dir, QStringLiteral("A1"), 1, 200);
    EXPECT_EQ(BackupFolder(temp.path()).Prune({}, BackupRetention{20, 0}), (QStringList{a[1], a[0]}));
    expected = QStringList{newer, b, c[0]};
    expected.sort();
    EXPECT_EQ(Left(dir), expected);
}

TEST(BackupFolder, ListsTheBackupsByUnitNewestFirst) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString old = PutBackup(dir, QStringLiteral("9810004660"), 60);
    const QString id = PutBackup(dir, QStringLiteral("ID52"), 30);
    const QString recent = PutBackup(dir, QStringLiteral("9810004660"), 0);
    QFile(dir.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    QStringList names;
    for (const BackupEntry& entry : BackupFolder(temp.path()).List())
        names.append(QFileInfo(entry.path).fileName());
    EXPECT_EQ(names, (QStringList{recent, old, id}));
    EXPECT_TRUE(BackupFolder(dir.filePath(QStringLiteral("missing"))).List().isEmpty());
}

TEST(BackupFolder, PrepareCreatesTheFolderOrSaysWhyItCannot) {
    QTemporaryDir dir;
    const BackupFolder nested(dir.filePath(QStringLiteral("a/b/backups")));
    QString reason;
    EXPECT_TRUE(nested.Prepare(&reason)) << reason.toStdString();
    EXPECT_TRUE(QDir(nested.Path()).exists());
    EXPECT_TRUE(QDir(nested.Path()).entryList(QDir::Files).isEmpty());  // the probe is gone

    // A file where a folder should be: refused whoever runs the test.
    Touch(dir.filePath(QStringLiteral("blocker")), kNow);
    const BackupFolder blocked(dir.filePath(QStringLiteral("blocker/backups")));
    EXPECT_FALSE(blocked.Prepare(&reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(BackupFolder, DefaultIsTheApplicationDataFolder) {
    EXPECT_TRUE(BackupFolder().Path().endsWith(QStringLiteral("/Velmora/backups")));
}

}  // namespace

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

TEST(BackupFolder, KeepsTheNewestFifty) {
    QTemporaryDir dir;
    const BackupFolder folder(dir.path());
    // Written out of order: the file time decides, not the name.
    for (int i = 0; i < BackupFolder::kKept + 3; ++i) {
        const int age = (i * 7) % (BackupFolder::kKept + 3);  // every age once
        Touch(dir.filePath(QStringLiteral("Backup_%1.scd").arg(i)), kNow.addSecs(-60 * age));
    }
    Touch(dir.filePath(QStringLiteral("notes.txt")), kNow.addDays(-100));
    folder.Prune();

    const QFileInfoList left = QDir(dir.path()).entryInfoList({QStringLiteral("*.scd")}, QDir::Files);
    EXPECT_EQ(left.size(), BackupFolder::kKept);
    for (const QFileInfo& file : left)
        EXPECT_GT(file.lastModified(), kNow.addSecs(-60 * BackupFolder::kKept));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("notes.txt"))));  // not a backup: left alone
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

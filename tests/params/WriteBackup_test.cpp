// The automatic backup before every write: the device's current values, saved before the first
// Upload, named in the final message, and enough to put the device back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "WriteRig.h"
#include "lang/CaptionTable.h"

namespace {

using P = ParamCatalog::Slot;
constexpr int kPower = 7;  // TransmitPower

// Connected, read at Service level, TransmitPower edited to 20 in the working copy.
struct EditedRig : SimRig {
    EditedRig() {
        Connect();
        logic.level.blnAuthLevel = 40;
        logic.ApplyUserLevel();
        logic.shadow.UpdateParamEnabled();
        logic.cmdRead();
        RunUntilIdle();
        logic.shadow.ShadowValues[kPower] = QStringLiteral("20");
        logic.shadow.ParamModified[kPower] = true;
    }
    QString Folder() const { return settingsDir.filePath(QStringLiteral("backups")); }
    QStringList Backups() const { return QDir(Folder()).entryList({QStringLiteral("*.scd")}, QDir::Files); }
    bool AnythingWritten() const {
        for (const QByteArray& p : port.model().PacketLog())
            if (GetPacketType(p) != PacketType::DownloadRequest) return true;
        return false;
    }
};

TEST(WriteBackup, IsSavedBeforeTheFirstUploadWithTheDevicesCurrentValuesAndRestoresTheDevice) {
    EditedRig rig;
    const qint64 power = *rig.device().Param(kPower);
    ASSERT_NE(power, 20);
    // Changed on the device since the read (another tool, another transmitter of the same type): the
    // backup must hold what the device holds now, not what was read before.
    rig.device().SetParam(P::ShutdownDelay, 77);

    QStringList backupsAtFirstUpload{QStringLiteral("(no Upload)")};
    rig.device().setRequestObserver([&](const QByteArray& packet) {
        if (GetPacketType(packet) == PacketType::Upload &&
            backupsAtFirstUpload.startsWith(QStringLiteral("(no Upload)")))
            backupsAtFirstUpload = rig.Backups();
    });
    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();
    rig.device().setRequestObserver({});

    ASSERT_EQ(rig.device().Param(kPower), 20);
    const QString backup = rig.logic.writer.LastBackup();
    EXPECT_EQ(backupsAtFirstUpload, QStringList{QFileInfo(backup).fileName()});
    EXPECT_TRUE(QFileInfo(backup).fileName().startsWith(QStringLiteral("Backup_")));
    EXPECT_TRUE(QFileInfo(backup).fileName().endsWith(QStringLiteral("_20260517-093000.scd")));
    EXPECT_EQ(rig.dialogs.Texts().last(), FinalMessage(rig.logic));
    // The preview showed the device's values as they are now.
    ASSERT_EQ(rig.dialogs.previews.size(), 1);
    QString shownForDelay;
    for (const WritePreviewRow& row : rig.dialogs.previews[0])
        if (row.name == QLatin1String("ShutdownDelay")) shownForDelay = row.deviceValue;
    EXPECT_EQ(shownForDelay, QStringLiteral("77"));

    // Opened like any configuration file and written, the backup puts the device back.
    rig.dialogs.shown.clear();
    rig.dialogs.openPaths = {backup};
    rig.logic.cmdFileOpen();
    EXPECT_EQ(rig.logic.file.CRC_Failure, 0) << rig.dialogs.Texts().join(QStringLiteral("|")).toStdString();
    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.device().Param(kPower), power);
    EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 77);
    EXPECT_EQ(rig.dialogs.Texts().last(), FinalMessage(rig.logic));
    EXPECT_EQ(rig.Backups().size(), 2);  // the restore kept a backup of its own
}

TEST(WriteBackup, AFolderThatCannotBeWrittenStopsTheWriteBeforeAnythingIsSent) {
    EditedRig rig;
    QFile blocker(rig.Folder());  // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rig.device().ClearLog();
    rig.dialogs.shown.clear();

    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();

    EXPECT_FALSE(rig.AnythingWritten());
    EXPECT_NE(rig.device().Param(kPower), 20);
    ASSERT_FALSE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.dialogs.shown.last().title, CaptionEn(QStringLiteral("msg.backup.title")));
    EXPECT_TRUE(rig.dialogs.shown.last().text.contains(QDir::toNativeSeparators(rig.Folder())));
    EXPECT_TRUE(rig.logic.writer.LastBackup().isEmpty());
    // The edit is still there to be written once the folder is fixed.
    EXPECT_EQ(rig.logic.shadow.ShadowValues[kPower], QStringLiteral("20"));
    EXPECT_TRUE(rig.logic.shadow.ParamModified[kPower]);
}

TEST(WriteBackup, ADeviceThatStopsAnsweringDuringTheBackupReadGetsNothingWritten) {
    EditedRig rig;
    const QString before = rig.logic.shadow.DeviceValues[kPower];
    rig.device().ClearLog();
    rig.dialogs.shown.clear();
    // Detection's two reads, then five of the backup's reads are answered.
    rig.port.faults().stopAnsweringAfter = rig.port.requestsReceived() + 7;

    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();

    EXPECT_FALSE(rig.AnythingWritten());
    QStringList titles;
    for (const auto& shown : rig.dialogs.shown) titles.append(shown.title);
    EXPECT_TRUE(titles.contains(CaptionEn(QStringLiteral("msg.backup.title"))))
        << titles.join('|').toStdString();
    EXPECT_TRUE(rig.Backups().isEmpty());
    EXPECT_TRUE(rig.dialogs.previews.isEmpty());
    // What was read before stays: the device values are not left half-empty.
    EXPECT_EQ(rig.logic.shadow.DeviceValues[kPower], before);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[kPower], QStringLiteral("20"));
}

}  // namespace

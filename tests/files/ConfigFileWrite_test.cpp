/*
 * Drives the logic object's write and open commands through WriteRig. Its dialogs member scripts
 * save and open paths, message-box answers and the identity choice, and records what was shown,
 * proposed and filtered. The tests cover a round trip from one rig's device to another through
 * both a config file and a backup, and refusal without a serial number or on cancel. They also
 * cover a failed write that leaves the old file intact, checksum conversion, a backup typed
 * without extension, and descriptions refused before the save dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/FileChecksum.h"
#include "params/WriteRig.h"
#include "support/FileSizeLimit.h"

namespace {

// Returns an empty array when the file can't be opened, so a missing file never matches expected
// non-empty content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ConfigFileWrite, ConfigFileAndBackupOpenAgainAsWritten) {
    WriteRig source(3, 50);
    source.device().SetParam(7, 19);  // TransmitPower, to tell the devices apart
    source.device().SetParam(ParamCatalog::SystemAddress, 4660);
    source.device().SetParam(ParamCatalog::OemCode, 254);
    source.device().SetParam(ParamCatalog::ProdGrp, 0);
    // The device is read and its shadow copied to the controls before saving, because the backup
    // name is built from the serial number the controls show.
    source.logic.cmdRead();
    source.RunUntilIdle();
    source.logic.ShadowToGui();
    const QString serial = source.logic.controls().Text(QStringLiteral("txtSerialnumber"));
    ASSERT_FALSE(serial.isEmpty());
    QTemporaryDir dir;

    const QString configPath = dir.filePath(QStringLiteral("config.scd"));
    source.dialogs.savePaths = {configPath};
    // The two empty fields are dropped, as FileHeaderText shows when this file is reopened.
    ASSERT_TRUE(source.logic.cmdWriteConfigFile(
        {QStringLiteral("Line 1"), QString(), QStringLiteral("Line 3"), QString(), QString()}));
    const QString backupPath = dir.filePath(QStringLiteral("backup.scd"));
    source.dialogs.savePaths = {backupPath};
    ASSERT_TRUE(source.logic.cmdSicherung());
    // "Backup_" plus the serial is only the name proposed to the dialog; the path actually used
    // comes from savePaths.
    EXPECT_EQ(source.dialogs.proposedNames.last(), QStringLiteral("Backup_") + serial);
    EXPECT_EQ(source.dialogs.filters.last(), QStringLiteral("Velmora files (*.scd)|*.scd"));
    // A successful save shows no message box.
    EXPECT_TRUE(source.dialogs.shown.isEmpty());
    EXPECT_TRUE(ReadAll(configPath).contains("\r\n* generated on 5/17/26\r\n"));

    // A second transmitter of the same type with its own values takes the first one's.
    WriteRig target(3, 50);
    // The target must differ in slot 7 beforehand, or the equality checked after opening would
    // prove nothing.
    ASSERT_NE(target.device().Param(7), 19);
    // Each file must open with a valid checksum and hand over the source's ConfigID and slot 7
    // value.
    for (const QString& path : {configPath, backupPath}) {
        target.dialogs.openPaths = {path};
        target.logic.cmdFileOpen();
        EXPECT_EQ(target.logic.file.CRC_Failure, 0) << path.toStdString();
        EXPECT_EQ(target.logic.controls().Text(QStringLiteral("lblCRC")), QStringLiteral("Checksum valid"));
        EXPECT_EQ(target.logic.shadow.FileConfigID, 3);
        EXPECT_EQ(target.logic.shadow.ShadowValues[7], QStringLiteral("19"));
    }
    // After the loop, the backup is the file loaded last, and the shadow holds its production
    // date.
    EXPECT_EQ(target.logic.shadow.ShadowValues[ParamCatalog::ProductionDate], QStringLiteral("17.05.2026"));
    // The config file is reopened for its description, which the backup does not carry. Each kept
    // line ends in CR LF.
    target.dialogs.openPaths = {configPath};
    target.logic.cmdFileOpen();
    EXPECT_EQ(target.logic.file.FileHeaderText, QStringLiteral("Line 1\r\nLine 3\r\n"));
    // The first one's identity too, as chosen in the preview.
    target.dialogs.cloneIdentity = true;
    // cloneIdentity answers the preview's choice. The loop then expects every parameter from
    // SystemAddress to kLast on the target to match the source, except the three skipped below.
    target.logic.cmdConfigWrite();
    target.RunUntilIdle();
    for (int n = ParamCatalog::SystemAddress; n <= ParamCatalog::kLast; ++n) {
        // FreqComp, GainComp and PhaseComp are left out of the comparison.
        if (n == ParamCatalog::FreqComp || n == ParamCatalog::GainComp || n == ParamCatalog::PhaseComp)
            continue;
        EXPECT_EQ(target.device().Param(n), source.device().Param(n))
            << ParamCatalog::At(n).Name.toStdString();
    }
}

TEST(ConfigFileWrite, NoSerialNumberNoBackupAndCancelWritesNothing) {
    WriteRig rig(3, 50);
    // After ClearFileData there is no serial number, so the backup is refused before any save
    // dialog and nothing is proposed.
    rig.logic.ClearFileData();
    QTemporaryDir dir;
    rig.dialogs.savePaths = {dir.filePath(QStringLiteral("b.scd"))};
    EXPECT_FALSE(rig.logic.cmdSicherung());
    EXPECT_TRUE(rig.dialogs.proposedNames.isEmpty());
    // With no save path scripted, the dialog counts as cancelled and the write returns false.
    rig.dialogs.savePaths.clear();
    EXPECT_FALSE(rig.logic.cmdWriteConfigFile({}));
    // Neither refusal leaves a file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(ConfigFileWrite, FailingWriteLeavesTheOldFileIntact) {
    WriteRig rig(3, 50);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.scd"));
    // The old file carries a valid checksum, so any change to it would show up byte for byte.
    const QByteArray old = FileChecksum::WithChecksum("TransmitPower=1\r\nConfigID=3\r\n");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(old);
    }
    rig.dialogs.savePaths = {path};
    {
        // While diskFull is in scope, the write fails once the file would grow past 64 bytes, well
        // short of a full config file.
        FileSizeLimit diskFull(64);
        EXPECT_FALSE(rig.logic.cmdWriteConfigFile({QStringLiteral("new")}));
    }
    EXPECT_EQ(ReadAll(path), old);
    // No leftover file sits beside keep.scd, so a partial write neither replaces the old file nor
    // remains next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.scd")});
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    // The single message names the path in native separators.
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains(QDir::toNativeSeparators(path)));

    // A folder that does not exist: the same, with a message.
    rig.dialogs.savePaths = {dir.filePath(QStringLiteral("no/such/folder.scd"))};
    // A folder that is missing fails too, and adds a second message.
    EXPECT_FALSE(rig.logic.cmdWriteConfigFile({}));
    EXPECT_EQ(rig.dialogs.shown.size(), 2);
}

TEST(ConfigFileWrite, ConvertAsksThenAddsTheChecksum) {
    WriteRig rig(3, 60);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.scd"));
    const QByteArray text = "TransmitPower=1\r\nConfigID=3\r\n";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    rig.dialogs.openPaths = {path};
    // Cancel leaves the file byte for byte unchanged and shows only the question.
    rig.dialogs.answers = {MsgAnswer::Cancel};
    rig.logic.cmdConvertChecksum();
    EXPECT_EQ(ReadAll(path), text);
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Checksum"));
    EXPECT_EQ(rig.dialogs.shown[0].text,
              QStringLiteral("Convert this File?\r\n\r\n") + QDir::toNativeSeparators(path));

    rig.dialogs.openPaths = {path};
    rig.dialogs.answers = {MsgAnswer::Ok};
    rig.logic.cmdConvertChecksum();
    // Ok appends the checksum and keeps the original text in a .bak beside it, so old.scd gets
    // old.bak.
    EXPECT_EQ(ReadAll(path), FileChecksum::WithChecksum(text));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("old.bak"))), text);
    // Two messages in all, one question per run; no length warning is added.
    EXPECT_EQ(rig.dialogs.shown.size(), 2);  // no warning
}

TEST(ConfigFileWrite, ABackupSavedWithoutExtensionOpensAgain) {
    WriteRig rig(3, 50);
    rig.logic.ShadowToGui();
    const QString serial = rig.logic.controls().Text(QStringLiteral("txtSerialnumber"));
    ASSERT_FALSE(serial.isEmpty());
    QTemporaryDir dir;
    // The dialog returns the path without .scd; the write appends it.
    const QString typed = dir.filePath(QStringLiteral("Backup_") + serial);  // no extension typed
    const QString written = typed + QStringLiteral(".scd");

    rig.dialogs.savePaths = {typed};
    ASSERT_TRUE(rig.logic.cmdSicherung());
    // Nothing is written under the typed name, only under typed + ".scd", which is also what the
    // status message reports.
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    ASSERT_FALSE(rig.view.statusMessages.isEmpty());
    EXPECT_EQ(rig.view.statusMessages.last(), QStringLiteral("Saved: ") + QDir::toNativeSeparators(written));

    WriteRig other(3, 50);
    other.dialogs.openPaths = {written};
    other.logic.cmdFileOpen();
    EXPECT_TRUE(other.dialogs.shown.isEmpty());
    EXPECT_EQ(other.logic.file.CRC_Failure, 0);
    EXPECT_EQ(other.logic.shadow.FileConfigID, 3);
    // The file name label shows the name with the extension that was added.
    EXPECT_EQ(other.logic.controls().Text(QStringLiteral("lblConfigFileName")),
              QStringLiteral("Backup_") + serial + QStringLiteral(".scd"));

    // The dialog asked about the name as typed, which names no file; the file the extension leads to
    // is asked about before it is replaced, No (the default) keeping it.
    const QByteArray first = ReadAll(written);
    // Changing the shadow makes a refused save visible, since the file must still hold the first
    // bytes.
    rig.logic.shadow.ShadowValues[7] = QStringLiteral("5");  // TransmitPower
    rig.dialogs.savePaths = {typed};
    EXPECT_FALSE(rig.logic.cmdSicherung());
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    // The replace question is asked by the write itself, because the dialog saw the typed name,
    // which names no file.
    EXPECT_EQ(rig.dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Replace file?"));
    EXPECT_TRUE(rig.dialogs.shown[0].text.startsWith(QDir::toNativeSeparators(written)));
    EXPECT_EQ(ReadAll(written), first);

    rig.dialogs.savePaths = {typed};
    rig.dialogs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(rig.logic.cmdSicherung());
    EXPECT_TRUE(ReadAll(written).contains("\r\nTransmitPower=5\r\n"));
    // After the replace, only the one .scd file is in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
}

TEST(ConfigFileWrite, ADescriptionThatWouldNotReadBackIsRefusedBeforeTheDialog) {
    WriteRig rig(3, 50);
    QTemporaryDir dir;
    rig.dialogs.savePaths = {dir.filePath(QStringLiteral("made"))};
    const QStringList pasted{QStringLiteral("Bench 3\r\nTransmitPower=1"), QString(), QString(), QString(),
                             QString()};
    // A line break in a field would read back as a separate parameter line, so the write is
    // refused.
    EXPECT_FALSE(rig.logic.cmdWriteConfigFile(pasted));
    // filters stays empty, which shows the save dialog never opened.
    EXPECT_TRUE(rig.dialogs.filters.isEmpty());
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Description not accepted"));
    EXPECT_TRUE(rig.dialogs.shown[0].text.startsWith(QStringLiteral("Description line 1 ")));
    QString reason;
    // WriteConfigFileTo skips the dialog but applies the same check, reporting through reason; a
    // line starting with "[" is refused.
    EXPECT_FALSE(rig.logic.WriteConfigFileTo(dir.filePath(QStringLiteral("direct.scd")),
                                             {QStringLiteral("[notes]")}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    EXPECT_TRUE(rig.logic.cmdWriteConfigFile(
        {QStringLiteral("Bench 3"), QString(), QString(), QString(), QString()}));
    // The typed name "made" gains .scd, and the accepted field becomes the first line, ahead of
    // the ruler.
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("made.scd"))).startsWith("* Bench 3\r\n* ---"));
}

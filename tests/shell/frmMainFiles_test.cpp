/*
 * Drives the main window's file handling through WindowRig: opening a configuration file by button
 * or by drop and checking the checksum label's text and colours, reading and typing the serial
 * number, and writing a configuration file from the description window. Save and DropOnto build
 * the inputs, and rig.dialogs supplies the paths the file dialogs would return and records every
 * message box shown. Each test starts a connected rig. The tests that write a file read the device
 * first, so the working copy has values to write.
 */
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "files/FileChecksum.h"
#include "params/ParamCatalog.h"
#include "shell/frmCfgFileInfo.h"
#include "support/WindowRig.h"

namespace {

// Writes bytes to a file named name inside dir and returns the full path. The QFile closes when
// the function returns, so the bytes are on disk before the caller opens or drops the file.
QString Save(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Sends what a drag from a file manager would send: an enter event, then a drop, both carrying the
// file's URL. The enter must be accepted, because a real drag only delivers the drop after that.
// The ASSERT leaves only this helper, so the caller's later expectations still run.
void DropOnto(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Two comment lines beginning with "*", then two key=value lines, all with CRLF endings. No
// checksum is appended here; FileChecksum::WithChecksum adds one where a test needs it.
const QByteArray kText = "* Demo file\r\n* ----\r\nTransmitPower=4\r\nConfigID=3\r\n";

}  // namespace

TEST(frmMainFiles, OpenByButtonAndByDropWithTheVerdictColours) {
    WindowRig rig;
    rig.logic.level.blnAuthLevel = 60;
    rig.StartConnected();
    QTemporaryDir dir;
    auto* lblCRC = rig.Find<QLabel>(QStringLiteral("lblCRC"));
    auto* open = rig.Find<QPushButton>(QStringLiteral("cmdFileOpen"));

    // Queued as the answer of the next open-file dialog, which the click below consumes.
    rig.dialogs.openPaths = {Save(dir, QStringLiteral("valid.scd"), FileChecksum::WithChecksum(kText))};
    open->click();
    EXPECT_EQ(lblCRC->text(), QStringLiteral("Checksum valid"));
    EXPECT_EQ(lblCRC->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblConfigFileName"))->text(), QStringLiteral("valid.scd"));
    // The info label shows the first comment line with its "* " prefix removed and its CRLF kept.
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblConfigFileInfo"))->text(), QStringLiteral("Demo file\r\n"));
    // Slot 7 takes "4", the value of the file's TransmitPower line; ConfigID has 3.
    EXPECT_EQ(rig.logic.shadow.ShadowValues[7], QStringLiteral("4"));

    // The same text without a checksum, given an old modification time below. Against the newer
    // copy at the drop further down, this shows the verdict depends on the file's age: old gives
    // "No checksum" on orange, new gives "Checksum not valid" in yellow on red.
    const QString old = Save(dir, QStringLiteral("old.scd"), kText);
    {
        QFile f(old);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime(QDate(2007, 6, 13), QTime(12, 0)), QFileDevice::FileModificationTime);
    }
    DropOnto(open, old);
    EXPECT_EQ(lblCRC->text(), QStringLiteral("No checksum"));
    EXPECT_EQ(lblCRC->palette().color(QPalette::Window), QColor(255, 128, 0));

    DropOnto(open, Save(dir, QStringLiteral("new.scd"), kText));
    EXPECT_EQ(lblCRC->text(), QStringLiteral("Checksum not valid"));
    EXPECT_EQ(lblCRC->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(lblCRC->palette().color(QPalette::Window), QColor(Qt::red));
    // The label stays visible for a bad verdict as well as for a good one.
    EXPECT_FALSE(lblCRC->isHidden());
}

TEST(frmMainFiles, SerialNumberAfterAReadAndTypedByHand) {
    WindowRig rig;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    auto* serial = rig.Find<QLineEdit>(QStringLiteral("txtSerialnumber"));
    EXPECT_EQ(serial->text(), QStringLiteral("9810004660"));  // address 4660, OEM code 1
    // Filling the field from a read does not count as an edit.
    EXPECT_FALSE(rig.logic.shadow.ParamModified[ParamCatalog::SystemAddress]);

    serial->clear();
    // Typed key by key, as a user would. The ten digits are split into SystemAddress 1, OemCode
    // 254 and ProdGrp 0. The fields whose values changed are marked modified.
    QTest::keyClicks(serial, QStringLiteral("9836207391"));
    const ShadowMemory& s = rig.logic.shadow;
    EXPECT_EQ(s.ShadowValues[ParamCatalog::SystemAddress], QStringLiteral("1"));
    EXPECT_EQ(s.ShadowValues[ParamCatalog::OemCode], QStringLiteral("254"));
    EXPECT_EQ(s.ShadowValues[ParamCatalog::ProdGrp], QStringLiteral("0"));
    EXPECT_TRUE(s.ParamModified[ParamCatalog::SystemAddress]);
    EXPECT_TRUE(s.ParamModified[ParamCatalog::ProdGrp]);

    // At Level 1 the production number cannot be typed into.
    EXPECT_TRUE(rig.Find<QLineEdit>(QStringLiteral("txtProductionNumber"))->isReadOnly());
}

// CmdCopyToConfig opens the description window. Writing closes it, empties its fields for the next
// use, and saves a file whose checksum verifies. The typed description becomes the file's first
// comment line, followed by the "---" separator line.
TEST(frmMainFiles, DescriptionWindowWritesTheConfigFile) {
    WindowRig rig;
    rig.logic.level.blnAuthLevel = 60;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.scd"));
    // The path the save dialog will return; the test only reads the file after the write.
    rig.dialogs.savePaths = {path};

    rig.Find<QPushButton>(QStringLiteral("CmdCopyToConfig"))->click();
    frmCfgFileInfo* info = rig.window.CfgFileInfoWindow();
    ASSERT_TRUE(info->isVisible());
    QTest::keyClicks(info->findChild<QLineEdit*>(QStringLiteral("txtFD1")), QStringLiteral("Made by hand"));
    info->findChild<QPushButton*>(QStringLiteral("cmdWriteConfigFile"))->click();
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(info->findChild<QLineEdit*>(QStringLiteral("txtFD1"))->text().isEmpty());
    EXPECT_EQ(FileChecksum::VerifyFile(path), FileChecksum::FileVerdict::Valid);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("* Made by hand\r\n* ---"));
}

TEST(frmMainFiles, ADescriptionThatWouldNotReadBackKeepsTheWindowOpen) {
    WindowRig rig;
    rig.logic.level.blnAuthLevel = 60;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    QTemporaryDir dir;
    // The path has no extension. The check below finds the file at "made.scd", so the extension is
    // added when saving.
    rig.dialogs.savePaths = {dir.filePath(QStringLiteral("made"))};

    rig.Find<QPushButton>(QStringLiteral("CmdCopyToConfig"))->click();
    frmCfgFileInfo* info = rig.window.CfgFileInfoWindow();
    auto* second = info->findChild<QLineEdit*>(QStringLiteral("txtFD2"));
    QTest::keyClicks(second, QStringLiteral("[bench 3]"));
    info->findChild<QPushButton*>(QStringLiteral("cmdWriteConfigFile"))->click();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(second->text(), QStringLiteral("[bench 3]"));
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_TRUE(rig.dialogs.shown[0].text.startsWith(QStringLiteral("Description line 2 ")));
    EXPECT_EQ(rig.dialogs.savePaths.size(), 1);  // no file was asked for

    second->setText(QStringLiteral("bench 3"));
    info->findChild<QPushButton*>(QStringLiteral("cmdWriteConfigFile"))->click();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(FileChecksum::VerifyFile(dir.filePath(QStringLiteral("made.scd"))),
              FileChecksum::FileVerdict::Valid);
    EXPECT_TRUE(
        rig.Find<QLabel>(QStringLiteral("lblStatusMessage"))->text().startsWith(QStringLiteral("Saved: ")));
}

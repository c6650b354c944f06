/*
 * Exercises the main window through WindowRig: the status bar panels, the port menu, reads and
 * writes started by buttons and pictures, in-place editing in the overview list, options and the
 * settings file, languages, unlocking levels, window placement, the debug box and the main timer.
 * Most tests call rig.logic.Start() or StartConnected(), click controls found by object name, and
 * then RunUntilIdle so the simulated transfer ends before anything is checked. rig.logic.shadow,
 * the working copy, serves as the reference: ShadowValues, ParamModified, ParamForDevice,
 * ParamEnabled and ParamLevelOK decide what each row should show and allow.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "core/WindowArrangement.h"
#include "files/SettingsFile.h"
#include "link/LinkConstants.h"
#include "link/QtClock.h"
#include "params/ParamShownInfo.h"
#include "shell/frmPwd.h"
#include "shell/frmRedetect.h"
#include "shell/frmWriteInfo.h"
#include "support/WindowRig.h"

namespace {

// Returns the header text of column; the header item belongs to the list, so nothing is freed
// here.
QString Header(const QTreeWidget* list, int column) { return list->headerItem()->text(column); }

TEST(frmMain, WithoutAPortTheStatusBarShowsNoConnectionAndOnlyTheFirstTab) {
    WindowRig rig;
    rig.logic.Start();

    // Without a port, panel 2 is empty, the ID is unknown and the queued-byte count is zero.
    EXPECT_EQ(rig.window.StatusPanelText(1), QStringLiteral("Disconnected"));
    EXPECT_EQ(rig.window.StatusPanelText(2), QString());
    EXPECT_EQ(rig.window.StatusPanelText(3), QStringLiteral("ID=?"));
    EXPECT_EQ(rig.window.StatusPanelText(4), QStringLiteral("Bytes=0"));
    auto* tabs = rig.Find<QTabWidget>(QStringLiteral("SSTab"));
    EXPECT_TRUE(tabs->isTabVisible(0));
    // At the start level only the first tab is offered; tabs 1 to 3 stay hidden.
    for (int tab = 1; tab <= 3; ++tab) EXPECT_FALSE(tabs->isTabVisible(tab)) << tab;

    // The port list offers the simulated transmitter first, nothing checked; the entry that says
    // there are no ports is hidden rather than left as a blank line above it.
    QAction* entry0 = rig.Action(QStringLiteral("mnuCOM(0)"));
    QAction* entry1 = rig.Action(QStringLiteral("mnuCOM(1)"));
    ASSERT_TRUE(entry0 && entry1);
    EXPECT_FALSE(entry0->isVisible());
    EXPECT_FALSE(entry0->isEnabled());
    EXPECT_EQ(entry1->text(), QString::fromLatin1(SimulatedPort::kPortName));
    EXPECT_TRUE(entry1->isEnabled());
    EXPECT_FALSE(entry1->isChecked());

    // Column headers in the language of start-up, sized 18/28/53 % of the list.
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    EXPECT_EQ(Header(list, 0), QStringLiteral("Value"));
    EXPECT_EQ(Header(list, 1), QStringLiteral("Name"));
    EXPECT_EQ(Header(list, 2), QStringLiteral("Description"));
    // The widths are whole-number shares of the viewport. For a 400-pixel viewport, column 1 is
    // 400 * 28 / 100 = 112 pixels.
    const int width = list->viewport()->width();
    EXPECT_EQ(list->columnWidth(1), width * 28 / 100);
}

// With no ports listed, entry 0 turns into a visible but disabled text line and no mnuCOM(1)
// exists. The separator and the redetect entry remain.
TEST(frmMain, WithoutPortsTheMenuSaysSoAndOffersNoEntry) {
    WindowRig rig;
    rig.lister.entries.clear();
    rig.logic.Start();

    QAction* entry0 = rig.Action(QStringLiteral("mnuCOM(0)"));
    EXPECT_FALSE(entry0->isSeparator());
    EXPECT_TRUE(entry0->isVisible());
    EXPECT_EQ(entry0->text(), QStringLiteral("(no ports found)"));
    EXPECT_FALSE(entry0->isEnabled());
    EXPECT_EQ(rig.Action(QStringLiteral("mnuCOM(1)")), nullptr);
    EXPECT_NE(rig.Action(QStringLiteral("mnuSeperator2")), nullptr);
    EXPECT_NE(rig.Action(QStringLiteral("mnuCOMredetect")), nullptr);
}

TEST(frmMain, ChoosingThePortConnectsAndReadShowsTheValuesInTheOverview) {
    WindowRig rig;
    rig.StartConnected();

    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblStatusMessage"))->text(),
              QStringLiteral("Connected to Simulated transmitter"));
    EXPECT_TRUE(rig.Action(QStringLiteral("mnuCOM(1)"))->isChecked());
    EXPECT_EQ(rig.window.StatusPanelText(1), QStringLiteral("Connected"));
    EXPECT_EQ(rig.window.StatusPanelText(2), QStringLiteral("COM=Simulated transmitter"));
    EXPECT_EQ(rig.window.StatusPanelText(3), QStringLiteral("ID=3"));
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblComPort"))->text(),
              QStringLiteral("Simulated transmitter"));

    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();

    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    const ShadowMemory& shadow = rig.logic.shadow;
    QList<int> listed;
    // The overview lists slots 2 to 62 that have ParamForDevice set, in slot order, so row i
    // belongs to listed[i].
    for (int slot = 2; slot <= 62; ++slot)
        if (shadow.ParamForDevice[slot]) listed.append(slot);
    ASSERT_EQ(list->topLevelItemCount(), listed.size());
    int withValue = 0;
    qint64 iconAvailable = 0, iconAbove = 0;
    for (int row = 0; row < listed.size(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        const int slot = listed[row];
        EXPECT_EQ(item->text(0), shadow.ShadowValues[slot]) << slot;
        EXPECT_EQ(item->text(1), shadow.ParamName[slot]) << slot;
        EXPECT_EQ(item->text(2), ShownParamInfo(slot, shadow.ParamInfo[slot], 0)) << slot;
        if (!item->text(0).isEmpty()) ++withValue;
        // The first icon met for each kind, above or within the level, is remembered by its pixmap
        // cacheKey; every later row of that kind must show the same picture. A stored key of 0
        // means that kind has not been met yet.
        const qint64 key = item->icon(0).pixmap(12, 12).cacheKey();
        qint64& expected = shadow.ParamLevelOK[slot] ? iconAvailable : iconAbove;
        if (expected == 0) expected = key;
        EXPECT_EQ(key, expected) << "one picture per kind, slot " << slot;
    }
    // More than half the rows hold a value, so the read really filled the list rather than leaving
    // it empty.
    EXPECT_GT(withValue, listed.size() / 2) << "the read filled the list";
    EXPECT_NE(iconAvailable, iconAbove) << "both kinds occur at level 1 and look different";
    EXPECT_NE(iconAbove, 0);
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblInterpreterImage"))->text(), QStringLiteral("-"));

    // The connected entry chosen again disconnects.
    rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
    EXPECT_FALSE(rig.Action(QStringLiteral("mnuCOM(1)"))->isChecked());
    EXPECT_EQ(rig.window.StatusPanelText(1), QStringLiteral("Disconnected"));
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblComPort"))->text(), QStringLiteral("No port"));
}

// Clicking the picture beside the button leaves the device and the working copy with the same
// non-empty SystemAddress.
TEST(frmMain, PicturesBesideTheButtonsActAsTheButtons) {
    WindowRig rig;
    rig.StartConnected();
    rig.Find<QToolButton>(QStringLiteral("Picture1"))->click();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.logic.shadow.DeviceValues[ParamCatalog::SystemAddress],
              rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress]);
    EXPECT_FALSE(rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress].isEmpty());
}

TEST(frmMain, PictureBesideWriteRunsTheConfigurationWrite) {
    WindowRig rig;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    // Clears the simulated device's packet log, so the log below holds only the write's packets.
    rig.port.model().ClearLog();

    rig.Find<QToolButton>(QStringLiteral("Picture2"))->click();
    rig.RunUntilIdle();

    QList<int> types;
    // The first byte of each logged packet is its type.
    for (const QByteArray& packet : rig.port.model().PacketLog())
        types.append(static_cast<quint8>(packet.at(0)));
    EXPECT_TRUE(types.contains(PacketType::ConfigEnable));
    EXPECT_TRUE(types.contains(PacketType::Upload));
    // FlashConfig ends the write; only the read-back of the values written follows it.
    const qsizetype flash = types.lastIndexOf(PacketType::FlashConfig);
    ASSERT_GE(flash, 0);
    for (qsizetype i = flash + 1; i < types.size(); ++i) EXPECT_EQ(types[i], PacketType::DownloadRequest);
}

// Reads the device, then opens the value column of `slot`'s row for editing; the editor or null.
QLineEdit* EditRow(WindowRig& rig, int slot) {
    // Finds the row whose column 1 holds the slot's name, and returns null unless exactly one row
    // matches. Opening column 0 for editing puts a QLineEdit under the list only when the row
    // allows editing, so the result is null for a parameter above the level.
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    const auto rows = list->findItems(rig.logic.shadow.ParamName[slot], Qt::MatchExactly, 1);
    if (rows.size() != 1) return nullptr;
    list->setCurrentItem(rows.first());
    list->editItem(rows.first(), 0);
    return list->findChild<QLineEdit*>();
}

TEST(frmMain, OverviewValuesAreEditedInPlaceWhereTheLevelAllows) {
    WindowRig rig;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    const ShadowMemory& shadow = rig.logic.shadow;
    int open = -1, above = -1;
    // Picks the first enabled slot and the first slot above the level. OemCode and
    // ProductionNumber are skipped because their edits are checked in ways of their own, as the
    // OemCode test below shows.
    for (int slot = 2; slot <= 62; ++slot) {
        if (!shadow.ParamForDevice[slot] || slot == ParamCatalog::OemCode ||
            slot == ParamCatalog::ProductionNumber)
            continue;
        if (shadow.ParamEnabled[slot] && open < 0) open = slot;
        if (!shadow.ParamLevelOK[slot] && above < 0) above = slot;
    }
    ASSERT_GE(open, 0);
    ASSERT_GE(above, 0);

    EXPECT_EQ(EditRow(rig, above), nullptr) << "a parameter above the level cannot be edited";

    QLineEdit* editor = EditRow(rig, open);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("123"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits an edit ended by Enter from its event queue
    EXPECT_EQ(shadow.ShadowValues[open], QStringLiteral("123"));
    EXPECT_TRUE(shadow.ParamModified[open]);
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    EXPECT_EQ(list->findItems(shadow.ParamName[open], Qt::MatchExactly, 1).first()->text(0),
              QStringLiteral("123"));
}

// The rig's device has configuration ID 1, as the ASSERT checks. Level 60 is then applied, and
// ProdGrp 0 and OemCode 2 are set straight in the working copy and pushed to the list, so OemCode
// starts from a known value.
TEST(frmMain, ARefusedOemCodeShowsTheOldValueAgain) {
    WindowRig rig(1);
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    ShadowMemory& shadow = rig.logic.shadow;
    ASSERT_EQ(shadow.DataConfigID, 1);
    rig.logic.level.blnAuthLevel = 60;
    rig.logic.ApplyUserLevel();
    shadow.UpdateParamEnabled();
    shadow.ShadowValues[ParamCatalog::ProdGrp] = QStringLiteral("0");
    shadow.ShadowValues[ParamCatalog::OemCode] = QStringLiteral("2");
    rig.window.ShadowToTable();
    // Clears earlier messages, so the count below sees only the refusal.
    rig.dialogs.shown.clear();

    QLineEdit* editor = EditRow(rig, ParamCatalog::OemCode);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("100"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Refusing 100 shows one "Checksum Error" message. Both the working copy and the list row keep
    // the previous "2".
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown.first().title, QStringLiteral("Checksum Error"));
    EXPECT_EQ(shadow.ShadowValues[ParamCatalog::OemCode], QStringLiteral("2"));
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    EXPECT_EQ(list->findItems(shadow.ParamName[ParamCatalog::OemCode], Qt::MatchExactly, 1).first()->text(0),
              QStringLiteral("2"));
}

TEST(frmMain, RedetectRebuildsTheEntriesAndLeavesThePortOpen) {
    WindowRig rig;
    rig.StartConnected();
    // Added while connected. COM3 lands at index 2 with the entry text "name description". COM17
    // is listed but disabled.
    rig.lister.entries.append(PortEntry{QStringLiteral("COM3"), QStringLiteral("USB Serial Port (COM3)")});
    rig.lister.entries.append(PortEntry{QStringLiteral("COM17"), QStringLiteral("Bluetooth link")});

    rig.Action(QStringLiteral("mnuCOMredetect"))->trigger();

    EXPECT_FALSE(rig.window.RedetectWindow()->isVisible());
    EXPECT_EQ(rig.Action(QStringLiteral("mnuCOM(2)"))->text(), QStringLiteral("COM3 USB Serial Port (COM3)"));
    EXPECT_TRUE(rig.Action(QStringLiteral("mnuCOM(2)"))->isEnabled());
    EXPECT_FALSE(rig.Action(QStringLiteral("mnuCOM(3)"))->isEnabled()) << "ports above 16 cannot be chosen";
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(rig.Action(QStringLiteral("mnuCOM(%1)").arg(i))->isChecked()) << i;
    // Exactly three port entries, one per listed port.
    EXPECT_EQ(rig.Action(QStringLiteral("mnuCOM(4)")), nullptr);
    EXPECT_TRUE(rig.port.isOpen());
    EXPECT_EQ(rig.window.StatusPanelText(1), QStringLiteral("Connected"));
}

TEST(frmMain, QueuedPacketsShowInTheStatusBarAsEightTimesTheirCharacters) {
    WindowRig rig;
    rig.logic.Start();
    // Two equal packets give Bytes=128. Since 128 / 8 = 16 characters, each queued packet counts 8
    // characters.
    rig.logic.engine.SendPacket(PacketType::DownloadRequest, 0x2000, 0);
    rig.logic.engine.SendPacket(PacketType::DownloadRequest, 0x2001, 0);
    rig.window.UpdateStatusBar();
    EXPECT_EQ(rig.window.StatusPanelText(4), QStringLiteral("Bytes=128"));
}

TEST(frmMain, TheProgressWindowFollowsAReadAndGoesAboutASecondAfterTheLastPacket) {
    WindowRig rig;
    rig.StartConnected();
    frmWriteInfo* progress = rig.window.WriteInfoWindow();
    auto text = [progress] { return progress->findChild<QLabel*>(QStringLiteral("lblText"))->text(); };
    EXPECT_FALSE(progress->isVisible());

    // Watches the window every millisecond, also inside the waits of the transfer itself.
    bool seenRunning = false;
    qint64 readyAt = -1, goneAt = -1;
    int barAtReady = -1;
    // Runs on rig.clock every millisecond. It records that "data transfer..." was seen, then the
    // first tick at which "ready" shows together with the bar's value, then the first tick at
    // which the window is hidden after that.
    rig.clock.StartRepeating("probe", 1, [&] {
        const bool visible = progress->isVisible();
        if (visible && text() == QStringLiteral("data transfer...")) seenRunning = true;
        if (visible && readyAt < 0 && text() == QStringLiteral("data transfer...ready")) {
            readyAt = rig.clock.TickCount();
            barAtReady = progress->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value();
        }
        if (!visible && readyAt >= 0 && goneAt < 0) goneAt = rig.clock.TickCount();
    });
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();

    EXPECT_TRUE(seenRunning);
    ASSERT_GE(readyAt, 0);
    EXPECT_EQ(barAtReady, 100);
    EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("lblHeaderPartial"))->text(),
              QStringLiteral("Actual: "));
    EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("lblHeaderTotal"))->text(),
              QStringLiteral("Total: "));
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Status"));
    // "ready" comes once the automatic reset that the last answer starts is over, and the window
    // stays for the closing second after it.
    ASSERT_GE(goneAt, 0);
    // The window goes between 1000 and 4000 ticks after "ready": the closing second plus some
    // leeway.
    EXPECT_GE(goneAt - readyAt, 1000);
    EXPECT_LE(goneAt - readyAt, 4000);
}

TEST(frmMain, LongDelayField) {
    struct Case {
        const char* typed;
        const char* field;
        bool checked;
        int delay;
    };
    // Each case is typed into a new rig. Spaces and letters are refused and the rest is kept, e.g.
    // "12a" leaves "12". "99999" stays in the field, but the delay is capped at 32767, the largest
    // qint16.
    const Case cases[] = {
        {"12", "12", true, 12},
        {" 7 ", "7", true, 7},
        {"a", "", false, 0},
        // Digits only: other keys are refused, nothing typed is changed afterwards.
        {"12a", "12", true, 12},
        {"2,5", "25", true, 25},
        {"99999", "99999", true, 32767},
    };
    for (const Case& c : cases) {
        WindowRig rig;
        rig.logic.Start();
        auto* field = rig.Find<QLineEdit>(QStringLiteral("txtLongDelay"));
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.field)) << c.typed;
        EXPECT_EQ(rig.Find<QCheckBox>(QStringLiteral("ChkLongDelay"))->isChecked(), c.checked) << c.typed;
        EXPECT_EQ(rig.logic.options.ChkLongDelay, c.checked) << c.typed;
        EXPECT_EQ(rig.logic.options.LongDelayValue, c.delay) << c.typed;
        // A refused key changes nothing, so the seconds label stays as it was.
        EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblSek"))->isHidden(), !c.checked) << c.typed;
    }

    WindowRig rig;
    rig.logic.Start();
    auto* box = rig.Find<QCheckBox>(QStringLiteral("ChkLongDelay"));
    QTest::keyClicks(rig.Find<QLineEdit>(QStringLiteral("txtLongDelay")), QStringLiteral("12"));
    // Unticking hides the field and its label and sets the delay to 0, although the field held 12.
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(rig.Find<QLineEdit>(QStringLiteral("txtLongDelay"))->isHidden());
    EXPECT_TRUE(rig.Find<QLabel>(QStringLiteral("lblSek"))->isHidden());
    EXPECT_EQ(rig.logic.options.LongDelayValue, 0);
    EXPECT_FALSE(rig.logic.options.ChkLongDelay);
}

TEST(frmMain, OptionsShowTheSettingsFileAndClicksGoBackIntoIt) {
    // The settings file is written before Start, so Start reads it. OP1=1 ticks
    // reset-before-transmit, OP2=0 leaves send-new-data-only unticked, OP3=1 ticks erase-strings,
    // and OP4 "5" ticks the long delay with 5 seconds.
    WindowRig rig(3, /*useSettingsFile=*/true);
    SettingsValues stored;
    stored.OP1 = 1;
    stored.OP2 = 0;
    stored.OP3 = 1;
    stored.OP4 = QStringLiteral("5");
    ASSERT_TRUE(EnsureSettingsFolder(rig.settingsDir.path()));
    ASSERT_TRUE(WriteSettingsBytes(rig.logic.SettingsPath(), FormatSettings(stored)));

    rig.logic.Start();

    EXPECT_TRUE(rig.Find<QCheckBox>(QStringLiteral("chkResetBeforeTransmit"))->isChecked());
    EXPECT_FALSE(rig.Find<QCheckBox>(QStringLiteral("ChkSendNewDataOnly"))->isChecked());
    EXPECT_TRUE(rig.Find<QCheckBox>(QStringLiteral("ChkEraseStringsAfterWrite"))->isChecked());
    EXPECT_TRUE(rig.Find<QCheckBox>(QStringLiteral("ChkLongDelay"))->isChecked());
    EXPECT_EQ(rig.Find<QLineEdit>(QStringLiteral("txtLongDelay"))->text(), QStringLiteral("5"));
    EXPECT_FALSE(rig.Find<QLineEdit>(QStringLiteral("txtLongDelay"))->isHidden());

    rig.Find<QCheckBox>(QStringLiteral("ChkSendNewDataOnly"))->click();
    rig.Find<QCheckBox>(QStringLiteral("chkResetBeforeTransmit"))->click();
    // DisAutoRes in the main window and check01 in the contact window follow each other in both
    // directions. Ticking one ticks the other, and unticking check01 unticks DisAutoRes and clears
    // both options.
    rig.Find<QCheckBox>(QStringLiteral("DisAutoRes"))->click();
    EXPECT_TRUE(rig.logic.options.ChkSendNewDataOnly);
    EXPECT_FALSE(rig.logic.options.chkResetBeforeTransmit);
    EXPECT_TRUE(rig.logic.options.DisAutoRes);
    EXPECT_TRUE(rig.logic.options.check01);
    EXPECT_TRUE(rig.window.ContactWindow()->check01->isChecked());
    rig.window.ContactWindow()->check01->click();
    EXPECT_FALSE(rig.Find<QCheckBox>(QStringLiteral("DisAutoRes"))->isChecked());
    EXPECT_FALSE(rig.logic.options.DisAutoRes);
    EXPECT_FALSE(rig.logic.options.check01);

    // The saved file holds the clicks: OP1 becomes 0 after reset-before-transmit was unticked, OP2
    // becomes 1 after send-new-data-only was ticked, and OP3 and OP4 keep their values.
    rig.Find<QPushButton>(QStringLiteral("CmdSaveOptions"))->click();
    const SettingsValues written = ParseSettings(*ReadSettingsBytes(rig.logic.SettingsPath()));
    EXPECT_EQ(written.OP1, 0);
    EXPECT_EQ(written.OP2, 1);
    EXPECT_EQ(written.OP3, 1);
    EXPECT_EQ(written.OP4, QStringLiteral("5"));
}

TEST(frmMain, ClosingClosesThePortAndTheOtherWindowsAndStoresTheSettings) {
    WindowRig rig(3, /*useSettingsFile=*/true);
    rig.window.show();
    rig.StartConnected();
    rig.Find<QCheckBox>(QStringLiteral("ChkSendNewDataOnly"))->click();
    rig.window.ShowDiagnosticWindows(true, true);

    // Closing the main window closes the port, hides both diagnostic windows and stores the port
    // name, the options and the language.
    rig.window.close();

    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.window.TerminalWindow()->isVisible());
    EXPECT_FALSE(rig.window.ContactWindow()->isVisible());
    const SettingsValues written = ParseSettings(*ReadSettingsBytes(rig.logic.SettingsPath()));
    EXPECT_EQ(written.COM, QString::fromLatin1(SimulatedPort::kPortName));
    EXPECT_EQ(written.OP2, 1);
    EXPECT_EQ(written.LNG, QStringLiteral("EN"));
}

TEST(frmMain, LanguageMenuRelabelsTheWindowAndTheColumnHeaders) {
    WindowRig rig;
    rig.logic.Start();
    // The leading spaces are part of the label and are kept by the German text too.
    EXPECT_EQ(rig.Find<QPushButton>(QStringLiteral("cmdRead"))->text(), QStringLiteral("       Read"));
    EXPECT_TRUE(rig.Action(QStringLiteral("mnuEnglish"))->isChecked());

    rig.Action(QStringLiteral("mnuGerman"))->trigger();

    EXPECT_EQ(rig.logic.language.ActLanguage, 1);
    EXPECT_EQ(rig.Find<QPushButton>(QStringLiteral("cmdRead"))->text(), QStringLiteral("       Lesen"));
    EXPECT_EQ(rig.Find<QTabWidget>(QStringLiteral("SSTab"))->tabText(0),
              QStringLiteral("   Konfiguration    "));
    EXPECT_EQ(rig.Find<QMenu>(QStringLiteral("mnuSettings"))->title(), QStringLiteral("&Schnittstelle"));
    // The language switch also relabels the redetect and progress windows, not only the main
    // window.
    EXPECT_EQ(rig.window.RedetectWindow()->findChild<QLabel*>(QStringLiteral("lblRedetect"))->text(),
              QStringLiteral("Bitte warten, während die COM-Ports neu ermittelt werden ..."));
    EXPECT_EQ(rig.window.WriteInfoWindow()->findChild<QLabel*>(QStringLiteral("lblHeaderPartial"))->text(),
              QStringLiteral("Aktuell: "));
    EXPECT_TRUE(rig.Action(QStringLiteral("mnuGerman"))->isChecked());
    EXPECT_FALSE(rig.Action(QStringLiteral("mnuEnglish"))->isChecked());
    EXPECT_EQ(Header(rig.Find<QTreeWidget>(QStringLiteral("lstOverview")), 0), QStringLiteral("Wert"));
}

TEST(frmMain, UnlockingALevelThroughTheMenuShowsItsTabsAndCheckMark) {
    WindowRig rig;
    rig.logic.Start();
    auto* tabs = rig.Find<QTabWidget>(QStringLiteral("SSTab"));
    ASSERT_FALSE(tabs->isTabVisible(1));

    // The password dialog is modal: it is answered from inside its own event loop.
    QTimer::singleShot(0, &rig.window, [&rig] {
        auto* dialog = rig.window.findChild<frmPwd*>();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtPwd")), QStringLiteral("Kordel"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    rig.Action(QStringLiteral("mnuLevel20"))->trigger();
    // Lets the clock run briefly, so anything queued after the dialog closed is handled before the
    // checks.
    rig.clock.WaitMs(10);

    // Level 20 shows tab 1 but not tab 2, and moves the menu's check mark from level 10 to level
    // 20.
    EXPECT_EQ(rig.logic.level.blnAuthLevel, 20);
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_TRUE(rig.Action(QStringLiteral("mnuLevel20"))->isChecked());
    EXPECT_FALSE(rig.Action(QStringLiteral("mnuLevel10"))->isChecked());
}

TEST(frmMain, ArrangeWindowsPlacesEveryWindowOnTheMainWindowsScreen) {
    WindowRig rig;
    rig.logic.Start();
    const QScreen* screen = rig.window.screen();
    for (int level : {10, 20, 30, 40, 50, 60}) {
        rig.logic.level.blnAuthLevel = static_cast<qint16>(level);
        // Placing the windows on the real screen must give exactly the rectangles that
        // ArrangeWindowsGeometry computes from the same screen, DPI and level. Every window must
        // also fit inside the available area.
        rig.window.ArrangeWindows();
        ArrangeInput input;
        input.screen = screen->geometry();
        input.available = screen->availableGeometry();
        input.dpi = screen->logicalDotsPerInchX();
        input.blnAuthLevel = level;
        const WindowArrangement expected = ArrangeWindowsGeometry(input);
        EXPECT_EQ(rig.window.frameGeometry(), expected.main) << level;
        EXPECT_EQ(rig.window.TerminalWindow()->frameGeometry(), expected.terminal) << level;
        EXPECT_EQ(rig.window.ContactWindow()->frameGeometry(), expected.console) << level;
        for (QWidget* window :
             {static_cast<QWidget*>(&rig.window), static_cast<QWidget*>(rig.window.TerminalWindow()),
              static_cast<QWidget*>(rig.window.ContactWindow())})
            EXPECT_TRUE(input.available.contains(window->frameGeometry())) << level;
    }
}

TEST(frmMain, DebugLinesCarryTheTimeAndTheBoxKeepsOnlyTheNewest) {
    WindowRig rig;
    rig.window.SetDebugText(QStringLiteral("TxSend: abc"));
    auto* box = rig.Find<QPlainTextEdit>(QStringLiteral("txtDebug"));
    // Each line starts with the time in the form hh:mm:ss.cc, then " : ", then the text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d : TxSend: abc$"))
                    .match(box->toPlainText())
                    .hasMatch())
        << box->toPlainText().toStdString();
    // After 2500 lines the box keeps at most 2000 blocks, with the newest line last, so the oldest
    // lines are the ones dropped.
    for (int i = 0; i < 2500; ++i) rig.window.SetDebugText(QStringLiteral("line %1").arg(i));
    EXPECT_LE(box->blockCount(), 2000);
    EXPECT_TRUE(box->toPlainText().endsWith(QStringLiteral(" : line 2499")));
}

TEST(frmMain, TheMainTimerIsAQtTimerOnTheWindow) {
    // Built by hand instead of with WindowRig: a QtClock parented to the window makes the main
    // timer a real QTimer child named tmrMain that ticks every 10 ms.
    frmMain window;
    QtClock clock(&window);
    SimulatedPort port(clock);
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic(port, clock, window, dialogs, lister,
                    MainLogic::Environment{QString(), QLocale(), false, {}, {}, {}});
    window.Attach(logic);
    logic.StartMainTimer();

    auto* timer = window.findChild<QTimer*>(QStringLiteral("tmrMain"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10);
}

// The core addresses controls by name; a name the window lacks would silently show nothing.
TEST(frmMain, HasEveryControlTheCoreAddressesByName) {
    WindowRig rig;
    // Every name the core uses must resolve, and HasControl rejects names the window lacks,
    // including the form "SSTab.9".
    EXPECT_EQ(rig.logic.UnknownControls(), QStringList());
    EXPECT_FALSE(rig.window.HasControl(QStringLiteral("lblNoSuchLabel")));
    EXPECT_FALSE(rig.window.HasControl(QStringLiteral("SSTab.9")));
}

}  // namespace

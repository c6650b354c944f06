// The main window's safeguards, offscreen in virtual time: the busy lock, honest ends of reads and
// writes (preview, read-back), unsaved edits, the status bar's level and device.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "consoles/frmContact.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "support/SimRig.h"
#include "support/WindowRig.h"

namespace {

using P = ParamCatalog::Slot;

// Each of these buttons must be disabled while a transfer runs and enabled again once it ends, as
// checked by ControlsNot.
const char* const kLockedButtons[] = {"cmdRead",           "Picture1",     "cmdConfigWrite",
                                      "Picture2",          "cmdInfoRead",  "cmdIR",
                                      "cmdRedetectDevice", "cmdResetMe",   "cmdFileOpen",
                                      "CmdClearFileData",  "cmdSicherung", "cmdCompareFile"};
// A menu is checked through its menuAction, because that action holds the enabled state of the
// menu's entry in the menu bar.
const char* const kLockedMenus[] = {"mnuSettings", "mnuRights", "mnuLanguage"};

// Every control that starts a transfer, enabled (true) or locked (false); names those that are not.
QStringList ControlsNot(WindowRig& rig, bool enabled) {
    // Mismatches are collected rather than asserted one at a time, so a failing test names every
    // control in the wrong state at once, and an empty list means all of them agree.
    QStringList wrong;
    for (const char* name : kLockedButtons)
        if (rig.Find<QWidget>(QString::fromLatin1(name))->isEnabled() != enabled)
            wrong.append(QString::fromLatin1(name));
    for (const char* name : kLockedMenus)
        if (rig.Find<QMenu>(QString::fromLatin1(name))->menuAction()->isEnabled() != enabled)
            wrong.append(QString::fromLatin1(name));
    // cmdSend belongs to the contact window, so it is looked up among that window's children
    // rather than through rig.Find.
    if (rig.window.ContactWindow()->findChild<QPushButton*>(QStringLiteral("cmdSend"))->isEnabled() !=
        enabled)
        wrong.append(QStringLiteral("cmdSend"));
    return wrong;
}

// Lists the first byte of each logged packet, which the tests compare against PacketType values.
// The quint8 cast keeps bytes of 0x80 and above from turning negative when read from the signed
// char that QByteArray::at returns.
QList<int> RequestTypes(WindowRig& rig) {
    QList<int> types;
    for (const QByteArray& packet : rig.port.model().PacketLog()) types.append(quint8(packet.at(0)));
    return types;
}

// Clicks through the widget like a user would, then runs virtual time until idle, so the read has
// fully ended when this returns.
void ReadDevice(WindowRig& rig) {
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
}

// Sets the level directly, without a password. Then it reapplies the level rules, recomputes which
// parameters are enabled, and redraws the table last so the rows reflect the flags just computed.
void RaiseLevel(WindowRig& rig, int level) {
    rig.logic.level.blnAuthLevel = qint16(level);
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    rig.window.ShadowToTable();
}

// Searches column 1 for the parameter's name. It returns null unless exactly one row matches, so a
// duplicated name fails the caller's check instead of picking one row at random.
QTreeWidgetItem* Row(WindowRig& rig, int slot) {
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    const auto rows = list->findItems(rig.logic.shadow.ParamName[slot], Qt::MatchExactly, 1);
    return rows.size() == 1 ? rows.first() : nullptr;
}

// Types `text` into the value column of `slot`'s row and ends the edit with Enter.
void TypeInto(WindowRig& rig, int slot, const QString& text) {
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    QTreeWidgetItem* row = Row(rig, slot);
    // A failed ASSERT only returns from this void helper, so the calling test carries on and fails
    // at its own next check.
    ASSERT_NE(row, nullptr);
    list->setCurrentItem(row);
    list->editItem(row, 0);
    // The open editor is taken to be the only QLineEdit under the list.
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    // Enter commits the edit, and processEvents lets the queued handling run before the caller
    // reads the shadow values.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST(Safety, WriteClickedDuringAReadDoesNothingAndTheReadCompletes) {
    WindowRig rig;
    rig.StartConnected();
    // Everything must start enabled, so the locked check below measures the read's effect alone.
    ASSERT_TRUE(ControlsNot(rig, true).isEmpty());
    // The log and the dialog list are cleared so only what follows is checked.
    rig.port.model().ClearLog();
    rig.dialogs.shown.clear();

    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();  // returns with the read under way
    ASSERT_TRUE(rig.logic.Busy());
    // While the read is busy, every transfer control is locked.
    EXPECT_EQ(ControlsNot(rig, false), QStringList());
    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.logic.cmdConfigWrite();  // a command that gets past the widgets is refused too
    // If the clear ran, it would empty the shadow values that the loop below checks.
    rig.logic.CmdClearFileData();
    rig.RunUntilIdle();

    // A ConfigEnable or Upload packet would show that a write got started in the middle of the
    // read.
    EXPECT_FALSE(RequestTypes(rig).contains(PacketType::ConfigEnable));
    EXPECT_FALSE(RequestTypes(rig).contains(PacketType::Upload));
    const ShadowMemory& shadow = rig.logic.shadow;
    // Each parameter the device holds must have a value, which shows the read finished and the
    // clear did not wipe it.
    for (int slot = 2; slot <= 62; ++slot)
        if (shadow.ParamForDevice[slot]) {
            EXPECT_FALSE(shadow.ShadowValues[slot].isEmpty()) << slot;
        }
    // The refused commands stay silent: no message box is shown.
    EXPECT_TRUE(rig.dialogs.shown.isEmpty()) << rig.dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(ControlsNot(rig, true), QStringList());
}

// The device reset that ends a read waits three seconds inside the handling of the read's last
// answer, and the window keeps taking clicks meanwhile. A write started there would find the pump
// locked and its answers unread ("no backup ... 0 of 36"): the transfer is still ending, so the
// click starts nothing, the buttons say so, and the next click after the reset writes.
TEST(Safety, AClickDuringTheResetThatEndsAReadStartsNothingAndTheNextClickWrites) {
    WindowRig rig;
    rig.StartConnected();
    // The repeating tick does nothing until ResetCount rises above this baseline, which marks the
    // start of the reset that ends the read.
    const int resetsBefore = rig.logic.link.ResetCount();
    bool clickedDuringReset = false;
    bool lockedDuringReset = false;
    quint64 requestsAtClick = 0;
    // The tick fires every 10 ms of virtual time, and clickedDuringReset limits it to a single
    // click.
    rig.clock.StartRepeating("click", 10, [&] {
        if (clickedDuringReset || rig.logic.link.ResetCount() == resetsBefore) return;
        clickedDuringReset = true;
        lockedDuringReset = !rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->isEnabled();
        // This baseline shows whether the click sent anything.
        requestsAtClick = rig.port.requestsReceived();
        rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
        rig.logic.cmdConfigWrite();  // a command that gets past the widgets is refused too
    });
    rig.dialogs.shown.clear();
    rig.logic.cmdRead();
    rig.RunUntilIdle();

    ASSERT_TRUE(clickedDuringReset);
    EXPECT_TRUE(lockedDuringReset);
    // Equal counts mean no request went out between the click and the end of the reset.
    EXPECT_EQ(rig.port.requestsReceived(), requestsAtClick) << "something was sent into the reset";
    EXPECT_TRUE(rig.dialogs.shown.isEmpty()) << rig.dialogs.Texts().join('|').toStdString();

    // Once idle, the same button starts a complete write, which ends with the logic's final
    // message.
    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.RunUntilIdle();
    ASSERT_FALSE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.dialogs.shown.last().text, FinalMessage(rig.logic))
        << rig.dialogs.Texts().join('|').toStdString();
}

TEST(Safety, AReadThatTimesOutSaysHowFarItGotUnlocksAndClearsTheDevice) {
    WindowRig rig;
    rig.StartConnected();
    // Before the fault, the device panel shows the detected ID.
    EXPECT_EQ(rig.window.StatusPanelText(3), QStringLiteral("ID=3"));
    SimFaults faults;
    faults.stopAnsweringAfter = rig.port.model().LogSize() + 6;  // five parameters, then silence
    rig.port.setFaults(faults);
    rig.dialogs.shown.clear();

    ReadDevice(rig);

    const ShadowMemory& shadow = rig.logic.shadow;
    // Counts the parameters the device should send and those that arrived, to rebuild the
    // "received of expected" figure the message must quote.
    int expected = 0, received = 0;
    for (int slot = 0; slot <= 62; ++slot) {
        if (!shadow.ParamForDevice[slot]) continue;
        ++expected;
        if (!shadow.DeviceValues[slot].isEmpty()) ++received;
    }
    // Some values must have arrived, so the count in the message is a partial one rather than
    // zero.
    ASSERT_GT(received, 0);
    ASSERT_EQ(rig.dialogs.shown.size(), 1) << rig.dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Read incomplete"));
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains(
        QStringLiteral("%1 of %2 parameters").arg(received).arg(expected)));
    // After the timeout, the device, its ID and panel 7 are cleared instead of showing stale
    // values.
    EXPECT_EQ(rig.window.StatusPanelText(1), QStringLiteral("No device"));
    EXPECT_EQ(rig.window.StatusPanelText(3), QStringLiteral("ID=?"));
    EXPECT_EQ(rig.window.StatusPanelText(7), QString());
    EXPECT_EQ(ControlsNot(rig, true), QStringList());
}

TEST(Safety, StatusBarShowsLevelDeviceAndTheConnectNote) {
    WindowRig rig;
    rig.StartConnected();
    // The connect note goes to the status bar, so no dialog text may carry it.
    EXPECT_FALSE(rig.dialogs.Texts().join('|').contains(QStringLiteral("verbunden"))) << "no box to close";
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblStatusMessage"))->text(),
              QStringLiteral("Connected to Simulated transmitter"));
    EXPECT_EQ(rig.window.StatusPanelText(6), QStringLiteral("Level: Level 1"));
    EXPECT_TRUE(rig.window.StatusPanelText(7).startsWith(QStringLiteral("ConfigID 3")));

    // At the window's own size every panel shows its whole text, but a long port name: the passing
    // note gives way first, and what is cut is the tooltip.
    rig.window.show();
    QCoreApplication::processEvents();
    // Panel 2 holds the port name, which may be cut, so its full text is checked in the tooltip.
    // Every other panel must be at least as wide as its size hint, meaning its text is not
    // truncated.
    for (int panel = 1; panel <= 7; ++panel) {
        const auto* label = rig.Find<QLabel>(QStringLiteral("Panels(%1)").arg(panel));
        if (panel == 2)
            EXPECT_EQ(label->toolTip().toStdString(), "COM=Simulated transmitter");
        else
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    const auto* note = rig.Find<QLabel>(QStringLiteral("lblStatusMessage"));
    // The tooltip repeats the note, so the note can still be read in full if it is cut.
    EXPECT_EQ(note->toolTip().toStdString(), note->text().toStdString());
}

TEST(Safety, ThePreviewListsExactlyWhatIsSentAndCancelSendsNothing) {
    WindowRig rig;
    rig.StartConnected();
    RaiseLevel(rig, 40);
    ReadDevice(rig);
    // With this option on, the write sends only changed parameters, so the preview stays short and
    // exact.
    rig.logic.options.ChkSendNewDataOnly = true;
    TypeInto(rig, P::ShutdownDelay, QStringLiteral("1234"));
    TypeInto(rig, P::OemCode, QStringLiteral("7"));
    rig.port.model().ClearLog();

    // The scripted preview is declined, so nothing after the detection may be sent.
    rig.dialogs.confirmWrite = false;
    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.RunUntilIdle();
    for (int type : RequestTypes(rig)) EXPECT_EQ(type, PacketType::DownloadRequest) << "only the detection";
    ASSERT_EQ(rig.dialogs.previews.size(), 1);

    rig.dialogs.confirmWrite = true;
    rig.dialogs.previews.clear();
    rig.dialogs.shown.clear();
    rig.port.model().ClearLog();
    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.RunUntilIdle();

    ASSERT_EQ(rig.dialogs.previews.size(), 1);
    QSet<QString> previewed, sent;
    // Every preview row must announce the value now held in the shadow, which is the value that
    // will be sent.
    for (const WritePreviewRow& row : rig.dialogs.previews[0]) {
        previewed.insert(row.name);
        EXPECT_EQ(row.newValue, rig.logic.shadow.ShadowValues[ParamCatalog::ByName(row.name).Nr]);
    }
    // Maps each Upload packet back to its parameter by matching HexAdd and SubAdd over all 63
    // slots.
    for (const QByteArray& packet : rig.port.model().PacketLog()) {
        if (quint8(packet.at(0)) != PacketType::Upload) continue;
        for (int slot = 0; slot <= 62; ++slot)
            if (ParamCatalog::At(slot).HexAdd == GetPacketIndex(packet) &&
                ParamCatalog::At(slot).SubAdd == GetPacketSubindex(packet))
                sent.insert(ParamCatalog::At(slot).Name);
    }
    EXPECT_EQ(previewed, sent);
    // Two parameters were edited, yet four are expected. The write adds SystemAddress and ProdGrp
    // on its own, and the preview must list them too.
    EXPECT_EQ(previewed, (QSet<QString>{"ShutdownDelay", "SystemAddress", "OemCode", "ProdGrp"}));
    EXPECT_EQ(rig.dialogs.Texts().last(), FinalMessage(rig.logic));
}

TEST(Safety, TheReadBackNamesAValueTheDeviceDidNotKeep) {
    WindowRig rig;
    rig.StartConnected();
    RaiseLevel(rig, 40);
    ReadDevice(rig);
    // The value from before the edit, which the device will keep because it ignores the upload
    // below.
    const QString kept = rig.logic.shadow.DeviceValues[P::ShutdownDelay];
    TypeInto(rig, P::ShutdownDelay, QStringLiteral("1234"));
    SimFaults faults;
    // The simulated device drops uploads to this address, so the read-back finds the old value.
    faults.ignoreUploadsTo = {ParamCatalog::At(P::ShutdownDelay).HexAdd};
    rig.port.setFaults(faults);
    rig.dialogs.shown.clear();

    rig.Find<QPushButton>(QStringLiteral("cmdConfigWrite"))->click();
    rig.RunUntilIdle();

    ASSERT_FALSE(rig.dialogs.shown.isEmpty());
    const QString last = rig.dialogs.shown.last().text;
    EXPECT_TRUE(last.contains(QStringLiteral("ShutdownDelay: written 1234, device holds %1").arg(kept)))
        << last.toStdString();
    // A mismatch must not end with the plain success message.
    EXPECT_FALSE(rig.dialogs.Texts().contains(QStringLiteral("        Done!     ")));
    // The parameter stays marked as modified, so the next write sends it again.
    EXPECT_TRUE(rig.logic.shadow.ParamModified[P::ShutdownDelay]) << "sent again by the next write";
}

TEST(Safety, EditedRowsAreMarkedAndCtrlZTakesTheEditBack) {
    WindowRig rig;
    rig.StartConnected();
    RaiseLevel(rig, 40);
    ReadDevice(rig);
    const QString before = rig.logic.shadow.ShadowValues[P::ShutdownDelay];
    TypeInto(rig, P::ShutdownDelay, QStringLiteral("1234"));

    QTreeWidgetItem* row = Row(rig, P::ShutdownDelay);
    EXPECT_TRUE(row->font(0).bold());
    // Column 0 of an edited row carries, in its tooltip, the value still on the device.
    EXPECT_EQ(row->toolTip(0), QStringLiteral("Edited; value on the device: %1").arg(before));
    EXPECT_EQ(row->toolTip(2), rig.logic.shadow.ParamInfo[P::ShutdownDelay]);
    EXPECT_FALSE(Row(rig, P::OemCode)->font(0).bold());

    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    QShortcut* undo = nullptr;
    // Finds the list's undo shortcut by its key sequence.
    for (QShortcut* s : list->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(QKeySequence::Undo)) undo = s;
    ASSERT_NE(undo, nullptr);
    // Emitting activated runs the handler directly, as a key press would, without needing focus or
    // a shown window.
    emit undo->activated();

    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], before);
    EXPECT_FALSE(rig.logic.shadow.ParamModified[P::ShutdownDelay]);
    EXPECT_FALSE(Row(rig, P::ShutdownDelay)->font(0).bold());
}

TEST(Safety, LevelAndLanguageChangesAskBeforeDiscardingEdits) {
    struct Case {
        const char* action;
        MsgAnswer answer;
        bool kept;
    };
    // For each action, No keeps the edit and Yes discards it before the change takes effect.
    const Case cases[] = {{"mnuLevel40", MsgAnswer::No, true},
                          {"mnuLevel40", MsgAnswer::Yes, false},
                          {"mnuGerman", MsgAnswer::No, true},
                          {"mnuGerman", MsgAnswer::Yes, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.answer == MsgAnswer::Yes ? " Yes" : " No"));
        // A fresh rig for each case, so a discard in one case cannot affect the next.
        WindowRig rig;
        rig.StartConnected();
        RaiseLevel(rig, 40);
        ReadDevice(rig);
        TypeInto(rig, P::ShutdownDelay, QStringLiteral("1234"));
        rig.dialogs.shown.clear();
        // The scripted answer to the "Unsaved changes" question.
        rig.dialogs.answers = {c.answer};

        rig.Action(QString::fromLatin1(c.action))->trigger();
        // Lets the triggered action's handling run in virtual time.
        rig.clock.WaitMs(50);

        ASSERT_FALSE(rig.dialogs.shown.isEmpty());
        EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Unsaved changes"));
        EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay] == QStringLiteral("1234"), c.kept);
        // ActLanguage becomes 1 only for the German action answered Yes. Answering No leaves the
        // language as it was.
        EXPECT_EQ(rig.logic.language.ActLanguage == 1, std::string(c.action) == "mnuGerman" && !c.kept);
    }
}

TEST(Safety, KeyboardMnemonicsShortcutsAndToolTips) {
    WindowRig rig;
    // Started without a device, because only captions, shortcuts and tooltips are checked.
    rig.logic.Start();
    // The & marks the mnemonic letter of each menu title.
    EXPECT_EQ(rig.Find<QMenu>(QStringLiteral("mnuSettings"))->title(), QStringLiteral("&Interface"));
    EXPECT_EQ(rig.Find<QMenu>(QStringLiteral("mnuRights"))->title(), QStringLiteral("&Authorization"));
    EXPECT_EQ(rig.Find<QMenu>(QStringLiteral("mnuLanguage"))->title(), QStringLiteral("&Language"));
    QSet<QKeySequence> keys;
    for (QShortcut* s : rig.window.findChildren<QShortcut*>()) keys.insert(s->key());
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::Key_F5)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)));
    // Only named buttons whose top-level window is the main window are checked, so buttons in
    // other windows, such as the contact window, are left out.
    for (QPushButton* button : rig.window.findChildren<QPushButton*>())
        if (!button->objectName().isEmpty() && button->window() == &rig.window) {
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        }
}

}  // namespace

// Unsaved edits are never discarded without a question: closing the window, choosing a port, detecting
// the device again, opening a file and reading ask first, offscreen in virtual time.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFont>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "files/FileChecksum.h"
#include "support/WindowRig.h"

namespace {

using P = ParamCatalog::Slot;

// Connected at Service level, the device read, one value edited in the working copy.
void ReadAndEdit(WindowRig& rig, int slot, const QString& typed) {
    rig.StartConnected();
    rig.logic.level.blnAuthLevel = 40;
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    const QString name = ParamCatalog::At(slot).Name;
    ASSERT_TRUE(rig.logic.overview.BeginEdit(name, rig.logic.shadow.ShadowValues[slot]));
    rig.logic.overview.EndEdit(name, typed);
    rig.window.ShadowToTable();
    ASSERT_EQ(rig.logic.overview.UnsavedEdits(), 1);
}

QString ScdFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("other.scd"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FileChecksum::WithChecksum("* other\r\n* ----\r\nConfigID=3\r\nTransmitPower=4\r\n"));
    return path;
}

void Click(WindowRig& rig, const char* button) {
    rig.Find<QPushButton>(QString::fromLatin1(button))->click();
    rig.RunUntilIdle();
}

struct Command {
    const char* name;
    std::function<void(WindowRig&, const QTemporaryDir&)> run;
    MsgButtons buttons;  // Save is offered where a write can reach the device
};

const Command kCommands[] = {
    {"close",
     [](WindowRig& rig, const QTemporaryDir&) {
         rig.window.show();
         rig.window.close();
     },
     MsgButtons::SaveDiscardCancel},
    {"read", [](WindowRig& rig, const QTemporaryDir&) { Click(rig, "cmdRead"); },
     MsgButtons::SaveDiscardCancel},
    {"detect again", [](WindowRig& rig, const QTemporaryDir&) { Click(rig, "cmdRedetectDevice"); },
     MsgButtons::SaveDiscardCancel},
    {"open file",
     [](WindowRig& rig, const QTemporaryDir& dir) {
         rig.dialogs.openPaths = {ScdFile(dir)};
         Click(rig, "cmdFileOpen");
     },
     MsgButtons::SaveDiscardCancel},
    // Disconnecting keeps the working copy; connecting again would empty it, with no device to save to.
    {"choose the port again",
     [](WindowRig& rig, const QTemporaryDir&) {
         rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
         ASSERT_TRUE(rig.dialogs.shown.isEmpty()) << "disconnecting discards nothing";
         rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
         rig.RunUntilIdle();
     },
     MsgButtons::DiscardCancel},
};

TEST(KeepEdits, EveryCommandThatWouldDiscardEditsAsksAndCancelKeepsThem) {
    for (const Command& command : kCommands) {
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Discard}) {
            SCOPED_TRACE(std::string(command.name) +
                         (answer == MsgAnswer::Cancel ? ", Cancel" : ", Discard"));
            QTemporaryDir dir;
            WindowRig rig;
            ReadAndEdit(rig, P::ShutdownDelay, QStringLiteral("1234"));
            rig.dialogs.shown.clear();
            rig.dialogs.answers = {answer};

            command.run(rig, dir);

            ASSERT_FALSE(rig.dialogs.shown.isEmpty());
            const ScriptedDialogs::Shown& question = rig.dialogs.shown.first();
            EXPECT_EQ(question.title, QStringLiteral("Unsaved changes"));
            EXPECT_EQ(question.buttons, command.buttons);
            EXPECT_TRUE(question.text.startsWith(QStringLiteral("1 edited value(s) have not been written")))
                << question.text.toStdString();
            const bool cancelled = answer == MsgAnswer::Cancel;
            if (std::string(command.name) == "close") {
                EXPECT_EQ(rig.window.isVisible(), cancelled);
                continue;
            }
            EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay] == QStringLiteral("1234"), cancelled);
            EXPECT_EQ(rig.logic.overview.UnsavedEdits(), cancelled ? 1 : 0);
        }
    }
}

TEST(KeepEdits, SaveWritesTheEditsFirstThenTheCommandRuns) {
    WindowRig rig;
    ReadAndEdit(rig, P::ShutdownDelay, QStringLiteral("1234"));
    rig.dialogs.shown.clear();
    rig.dialogs.answers = {MsgAnswer::Save};

    Click(rig, "cmdRead");

    ASSERT_EQ(rig.dialogs.previews.size(), 1) << "the write's own preview";
    EXPECT_EQ(rig.port.model().Param(P::ShutdownDelay), 1234);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], QStringLiteral("1234")) << "read back";
    EXPECT_EQ(rig.logic.overview.UnsavedEdits(), 0);

    // A write that is cancelled at its preview leaves the edit, and the read does not run.
    ASSERT_TRUE(rig.logic.overview.BeginEdit(QStringLiteral("ShutdownDelay"), QStringLiteral("1234")));
    rig.logic.overview.EndEdit(QStringLiteral("ShutdownDelay"), QStringLiteral("777"));
    rig.dialogs.answers = {MsgAnswer::Save};
    rig.dialogs.confirmWrite = false;
    rig.port.model().ClearLog();
    Click(rig, "cmdRead");
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], QStringLiteral("777"));
    EXPECT_EQ(rig.port.model().Param(P::ShutdownDelay), 1234);
}

// A write whose value the device did not keep leaves it marked for sending; a new connection empties
// the working copy but not that mark, and detection reads the device's value of that row again. The
// row then holds no value, which no write sends: it is no edit, neither bold nor asked about.
TEST(KeepEdits, AnEmptiedRowIsNoEditAfterANewConnection) {
    WindowRig rig;
    ReadAndEdit(rig, P::InterpreterSelect, QStringLiteral("7"));
    SimFaults faults;
    faults.ignoreUploadsTo = {ParamCatalog::At(P::InterpreterSelect).HexAdd};
    rig.port.setFaults(faults);
    Click(rig, "cmdConfigWrite");
    ASSERT_TRUE(rig.logic.shadow.ParamModified[P::InterpreterSelect]);

    rig.dialogs.answers = {MsgAnswer::Discard};
    rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
    rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
    rig.RunUntilIdle();

    ASSERT_FALSE(rig.logic.shadow.DeviceValues[P::InterpreterSelect].isEmpty()) << "detection read it";
    EXPECT_EQ(rig.logic.overview.UnsavedEdits(), 0);
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = list->topLevelItem(r);
        EXPECT_FALSE(row->font(0).bold()) << row->text(1).toStdString();
    }
}

}  // namespace

// Every question whose Yes overwrites, discards or sends gives No or Cancel to Enter and Escape: each
// question is brought about the way a user would, then put to the desktop's message box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "files/FileChecksum.h"
#include "shell/QtDialogs.h"
#include "support/SimRig.h"

namespace {

using P = ParamCatalog::Slot;

// The answer the desktop's box gives when the user presses `key` at once.
MsgAnswer PressedAnswer(const ScriptedDialogs::Shown& question, Qt::Key key) {
    // A repeating 0 ms timer waits for a QMessageBox to become the active modal widget, then stops
    // and presses the key. MsgBox runs the box modally, so the timer fires inside that box's event
    // loop.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&press, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        press.stop();
        QTest::keyClick(box, key);
    });
    press.start(0);
    QtDialogs dialogs;
    // A real desktop box is built from the recorded question's text, buttons, icon and title.
    return dialogs.MsgBox(question.text, question.buttons, question.icon, question.title);
}

// Reapplying the user level and parameter enablement lets edits and writes follow the new level.
void AtLevel(SimRig& rig, int level) {
    rig.logic.level.blnAuthLevel = qint16(level);
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
}

// Connects, sets the level and completes a read, so the shadow values hold device data.
void ReadAt(SimRig& rig, int level) {
    rig.Connect();
    AtLevel(rig, level);
    rig.logic.cmdRead();
    rig.RunUntilIdle();
}

void Edit(SimRig& rig, int slot, const QString& typed) {
    const QString name = ParamCatalog::At(slot).Name;
    // The slot must be editable at the current level; the edit starts from its current working
    // value.
    ASSERT_TRUE(rig.logic.overview.BeginEdit(name, rig.logic.shadow.ShadowValues[slot])) << slot;
    rig.logic.overview.EndEdit(name, typed);
}

struct Question {
    const char* what;
    const char* titleKey;  // the title that names the question; empty: the application's title
    MsgButtons buttons;
    // Performs the user's steps that lead to the question; the folder serves the file-based cases.
    std::function<void(SimRig&, const QTemporaryDir&)> bringAbout;
};

const Question kQuestions[] = {
    {"overwrite the frequency compensation", "msg.write.freqComp.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         Edit(rig, P::FreqComp, QStringLiteral("-3"));
         rig.logic.cmdConfigWrite();
     }},
    {"overwrite the gain/phase compensation", "msg.write.gainPhase.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         Edit(rig, P::GainComp, QStringLiteral("-2"));
         rig.logic.cmdConfigWrite();
     }},
    {"write data made for another device type", "msg.write.incompatible.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         // A FileConfigID of 5 is what this entry uses to present data made for another device
         // type.
         rig.logic.shadow.FileConfigID = 5;
         rig.logic.cmdConfigWrite();
     }},
    {"initialise uninitialised values", "", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         // Level 60 is used here and in the range case.
         ReadAt(rig, 60);
         Edit(rig, P::ShutdownDelay, ParamCatalog::At(P::ShutdownDelay).NonInitVal);
         rig.logic.cmdConfigWrite();
     }},
    {"send extended data", "", MsgButtons::YesNoCancel,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         // Eight bytes of extended data, with the lock lifted, let the write offer to send them.
         rig.logic.file.strTextindicesImage = QByteArray(8, '\x01');
         rig.logic.file.ExtDataLocked = false;
         rig.logic.cmdConfigWrite();
     }},
    {"discard edits for another level", "msg.discardEdits.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         Edit(rig, P::ShutdownDelay, QStringLiteral("1234"));
         rig.logic.ConfirmDiscardEdits();
     }},
    {"discard edits by reading", "msg.discardEdits.title", MsgButtons::SaveDiscardCancel,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         Edit(rig, P::ShutdownDelay, QStringLiteral("1234"));
         rig.logic.cmdRead();
         rig.RunUntilIdle();
     }},
    {"discard edits by connecting after the port was lost", "msg.discardEdits.title",
     MsgButtons::DiscardCancel,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         Edit(rig, P::ShutdownDelay, QStringLiteral("1234"));
         // After the port failure, choosing the first port entry starts a new connection while
         // edits are pending.
         rig.logic.PortFailed();
         rig.logic.ChooseComEntry(0);
     }},
    {"write although nothing has changed", "msg.write.nothingChanged.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 40);
         // Clearing the file data before writing leaves nothing changed to send.
         rig.logic.CmdClearFileData();
         rig.logic.cmdConfigWrite();
     }},
    {"take a value outside its range", "msg.outOfRange.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir&) {
         ReadAt(rig, 60);
         Edit(rig, 26, QStringLiteral("15"));  // LedBrightness, "(0..10)"
     }},
    {"replace a file when the extension was added", "msg.overwrite.title", MsgButtons::YesNo,
     [](SimRig& rig, const QTemporaryDir& dir) {
         ReadAt(rig, 40);
         rig.logic.ShadowToGui();  // the backup takes its name from the serial number shown
         const QString typed = dir.filePath(QStringLiteral("backup"));
         // A file already exists under the name with ".scd" added, while the user types the name
         // without the extension.
         QFile existing(typed + QStringLiteral(".scd"));
         ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
         existing.close();
         rig.dialogs.savePaths = {typed};
         rig.logic.cmdSicherung();
     }},
    {"overwrite a file with its checksum appended", "msg.convertChecksum.title", MsgButtons::OkCancel,
     [](SimRig& rig, const QTemporaryDir& dir) {
         const QString path = dir.filePath(QStringLiteral("old.scd"));
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // A settings file with no checksum line is what the conversion offers to overwrite.
         file.write("ConfigID=3\r\n");
         file.close();
         rig.dialogs.openPaths = {path};
         rig.logic.cmdConvertChecksum();
     }},
};

TEST(SafeDefaults, EveryQuestionThatOverwritesDiscardsOrSendsDefaultsToNoOrCancel) {
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(q.what);
        QTemporaryDir dir;
        SimRig rig;
        QList<ScriptedDialogs::Shown> asked;
        // Only questions, meaning boxes that do not offer just Ok, are recorded; each shown box
        // spends the reading time.
        rig.dialogs.onShow = [&](const ScriptedDialogs::Shown& shown) {
            if (shown.buttons != MsgButtons::Ok) asked.append(shown);
            rig.clock.WaitMs(SimRig::kReadingTimeMs);
        };

        q.bringAbout(rig, dir);

        // An empty titleKey is compared against an empty title.
        const QString title = q.titleKey[0] ? Caption(QString::fromLatin1(q.titleKey), 0) : QString();
        // The first recorded question whose title and buttons both match is the one put to the
        // desktop box.
        const auto it = std::find_if(asked.begin(), asked.end(), [&](const ScriptedDialogs::Shown& s) {
            return s.title == title && s.buttons == q.buttons;
        });
        ASSERT_NE(it, asked.end()) << "not asked";
        // Each key is pressed on a freshly built box, and both Enter and Escape must give No or
        // Cancel.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            const MsgAnswer answer = PressedAnswer(*it, key);
            EXPECT_TRUE(answer == MsgAnswer::No || answer == MsgAnswer::Cancel)
                << "key " << key << " gives " << int(answer) << " to: " << it->text.toStdString();
        }
    }
}

}  // namespace

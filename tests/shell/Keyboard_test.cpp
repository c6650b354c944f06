// The window with the keyboard alone: a read, an edit in the overview and a write, and a name for
// every control that a screen reader announces.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "lang/CaptionTable.h"
#include "shell/frmCfgFileInfo.h"
#include "shell/frmPwd.h"
#include "support/WindowRig.h"

namespace {

using P = ParamCatalog::Slot;

void RaiseLevel(WindowRig& rig, int level) {
    rig.logic.level.blnAuthLevel = qint16(level);
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    rig.window.ShadowToTable();
}

// Keys go where the keyboard focus is, as they would for a person.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();  // an editor commits on Enter through a queued call
}

void Type(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString(c));
        QCoreApplication::processEvents();
    }
}

// A transfer to its end. The offscreen platform activates every window it shows, the progress
// window too, and none when that closes; a desktop hands the activation back to the main window,
// as this does.
void RunTransfer(WindowRig& rig) {
    rig.RunUntilIdle();
    QTest::qWait(20);  // the window system's own events: the progress window's hide
    if (QApplication::activeWindow() != &rig.window) QApplication::setActiveWindow(&rig.window);
}

int RowOf(WindowRig& rig, int slot) {
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == rig.logic.shadow.ParamName[slot]) return i;
    return -1;
}

TEST(Keyboard, ReadEditAndWriteWithoutAMouse) {
    WindowRig rig;
    rig.StartConnected();
    rig.RunUntilIdle();
    RaiseLevel(rig, 40);
    rig.window.show();
    rig.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    rig.Find<QWidget>(QStringLiteral("cmdRead"))->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);

    Press(Qt::Key_F5);  // Read
    RunTransfer(rig);
    EXPECT_EQ(QApplication::focusWidget(), rig.Find<QWidget>(QStringLiteral("cmdRead")));
    const QString before = rig.logic.shadow.DeviceValues[P::ShutdownDelay];
    ASSERT_FALSE(before.isEmpty());

    // Ctrl+Tab to the overview, whose list takes the focus; Home, then down to the row.
    auto* tabs = rig.Find<QTabWidget>(QStringLiteral("SSTab"));
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(tabs->currentIndex(), 1);
    for (int i = 0; i < 20 && QApplication::focusWidget() != list; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    Press(Qt::Key_Home);
    const int row = RowOf(rig, P::ShutdownDelay);
    ASSERT_GE(row, 0);
    for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
    ASSERT_EQ(list->currentItem()->text(1), QStringLiteral("ShutdownDelay"));

    // F2 opens the value as it is; Escape leaves it.
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), before);
    Press(Qt::Key_Escape);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], before);

    // A digit starts a new value in place of the old one; Enter stores it.
    Press(Qt::Key_Right);  // the cursor in another column still edits the value
    Type(QStringLiteral("1234"));
    Press(Qt::Key_Return);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], QStringLiteral("1234"));
    EXPECT_TRUE(rig.logic.shadow.ParamModified[P::ShutdownDelay]);

    // A letter searches the list instead of editing.
    Type(QStringLiteral("S"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], QStringLiteral("1234"));

    Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);  // Write
    RunTransfer(rig);
    ASSERT_EQ(rig.dialogs.previews.size(), 1);

    Press(Qt::Key_F5);  // read again: the device holds the typed value
    RunTransfer(rig);
    EXPECT_EQ(rig.logic.shadow.DeviceValues[P::ShutdownDelay], QStringLiteral("1234"));
}

// Every control that takes the keyboard focus, and every window, is named for a screen reader:
// by its caption where it has one, in the language in force.
TEST(Accessibility, EveryControlHasANameInTheLanguageInForce) {
    WindowRig rig;
    rig.StartConnected();
    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang == 1 ? "German" : "English");
        rig.Action(lang == 1 ? QStringLiteral("mnuGerman") : QStringLiteral("mnuEnglish"))->trigger();
        EXPECT_EQ(rig.Find<QWidget>(QStringLiteral("cmdRead"))->accessibleName(),
                  Caption(QStringLiteral("frmMain.cmdRead"), lang).trimmed());
        EXPECT_EQ(rig.Find<QWidget>(QStringLiteral("txtSerialnumber"))->accessibleName(),
                  lang == 1 ? QStringLiteral("Seriennummer") : QStringLiteral("Serial Number"));

        frmPwd password(rig.logic, &rig.window);
        password.show();
        QStringList unnamed;
        for (QWidget* window : std::initializer_list<QWidget*>{&rig.window, rig.window.TerminalWindow(),
                                                               rig.window.ContactWindow(),
                                                               rig.window.CfgFileInfoWindow(), &password}) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const bool input =
                    qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                    qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QAbstractItemView*>(control);
                if (!input || control->objectName().isEmpty() || control->window() != window) continue;
                if (control->objectName().startsWith(QStringLiteral("qt_"))) continue;  // Qt's own parts
                if (control->accessibleName().trimmed().isEmpty())
                    unnamed.append(window->objectName() + QLatin1Char('.') + control->objectName());
            }
        }
        password.reject();
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace

/*
 * Tests the password dialog through its widgets: each test asks the logic for a level, shows the
 * dialog, types or clicks with QTest, then checks the masked text, the authorised level, whether
 * the dialog is still visible with its result, and the messages the rig records. The field shows
 * only asterisks, so what was really kept is judged by the level it unlocks, not by the text. The
 * fixture's dialog works on the rig's logic, so each step's effect is read back from the rig.
 */
#include "shell/frmPwd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/SimRig.h"

namespace {

// The password dialog opened for a level request, the way the level menu opens it (shown, not
// exec'd, so the test can type into it).
struct PwdFixture : ::testing::Test {
    // ASSERT_TRUE in a helper only returns from Open, not from the test, so a refused request or
    // an unshown dialog fails the test while the caller's later steps still run.
    void Open(int requested) {
        ASSERT_TRUE(rig.logic.RequestLevel(requested));
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
    }
    // Looked up by object name on every call; findChild returns null when no child has that name.
    QLineEdit* txtPwd() { return dialog.findChild<QLineEdit*>(QStringLiteral("txtPwd")); }
    QPushButton* Button(const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The authorised level as the logic holds it; the tests read 10 here until a correct entry is
    // confirmed.
    qint16 Level() const { return rig.logic.level.blnAuthLevel; }

    SimRig rig;
    // Declared after rig because members are built in declaration order and the dialog takes the
    // rig's logic.
    frmPwd dialog{rig.logic};
};

TEST_F(PwdFixture, ShowsOneAsteriskPerCharacterAndEnterActsAsOk) {
    Open(40);
    // The mixed-case entry unlocks the same level as the spelling used in later tests, so case is
    // ignored, while the field still shows one asterisk per character.
    QTest::keyClicks(txtPwd(), QStringLiteral("rEiS"));
    EXPECT_EQ(txtPwd()->text(), QStringLiteral("****"));
    EXPECT_EQ(Level(), 10);

    QTest::keyClick(txtPwd(), Qt::Key_Return);

    EXPECT_EQ(Level(), 40);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A correct entry raises no message box; the rig collects shown messages in dialogs.shown.
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
}

TEST_F(PwdFixture, EscapeForgetsWhatWasTypedAndKeepsTheDialogOpen) {
    Open(40);
    QTest::keyClicks(txtPwd(), QStringLiteral("Gurken"));
    QTest::keyClick(txtPwd(), Qt::Key_Escape);
    EXPECT_TRUE(txtPwd()->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(txtPwd(), QStringLiteral("Reis"));
    // Keypad Enter is accepted just like Return.
    QTest::keyClick(txtPwd(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Level(), 40);  // only "Reis" was left to check
}

TEST_F(PwdFixture, BackspaceRemovesTheLastCharacterAndNothingInAnEmptyField) {
    Open(40);
    // Backspace on an empty field does nothing and does not close the dialog.
    QTest::keyClick(txtPwd(), Qt::Key_Backspace);
    QTest::keyClick(txtPwd(), Qt::Key_Backspace);
    EXPECT_TRUE(txtPwd()->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(txtPwd(), QStringLiteral("Reiss"));
    // Only the last character goes, leaving the four that unlock level 40.
    QTest::keyClick(txtPwd(), Qt::Key_Backspace);
    EXPECT_EQ(txtPwd()->text(), QStringLiteral("****"));
    QTest::keyClick(txtPwd(), Qt::Key_Return);
    EXPECT_EQ(Level(), 40);
}

TEST_F(PwdFixture, NoEditingKeyOrPasteGetsPastTheMask) {
    Open(40);
    // The clipboard holds the full entry, so a paste that got through would leave more than the
    // two typed asterisks.
    QGuiApplication::clipboard()->setText(QStringLiteral("Reis"));
    QTest::keyClicks(txtPwd(), QStringLiteral("Re"));
    // Paste by Ctrl+V and Shift+Insert, a cursor move, Delete and undo are each tried; none may
    // change the kept text, and the left move must not make later characters land mid-entry.
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier},
          std::pair{Qt::Key_Left, Qt::NoModifier}, std::pair{Qt::Key_Delete, Qt::NoModifier},
          std::pair{Qt::Key_Z, Qt::ControlModifier}})
        QTest::keyClick(txtPwd(), key, modifiers);
    EXPECT_EQ(txtPwd()->text(), QStringLiteral("**"));

    // Appending completes the entry only if nothing above altered the first two characters.
    QTest::keyClicks(txtPwd(), QStringLiteral("is"));
    QTest::keyClick(txtPwd(), Qt::Key_Return);
    EXPECT_EQ(Level(), 40);
}

TEST_F(PwdFixture, AWrongPasswordIsReportedAndTheDialogCloses) {
    Open(40);
    QTest::keyClicks(txtPwd(), QStringLiteral("Gurken"));
    // Clicking Ok goes the same way as Enter; a wrong entry closes the dialog and leaves the level
    // as it was.
    QTest::mouseClick(Button("cmdOk"), Qt::LeftButton);

    EXPECT_EQ(Level(), 10);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    // The message text is compared together with its surrounding spaces.
    EXPECT_EQ(rig.dialogs.shown.first().text, QStringLiteral("   Wrong Password!    "));
}

TEST_F(PwdFixture, CancelChangesNothingAndReopeningStartsEmpty) {
    Open(50);
    QTest::keyClicks(txtPwd(), QStringLiteral("Gur"));
    // Cancel rejects without checking what was typed, so no message is shown.
    QTest::mouseClick(Button("cmdAbort"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Level(), 10);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());

    // Reopening the same dialog object must start from an empty kept entry, not only an empty
    // display.
    Open(50);
    EXPECT_TRUE(txtPwd()->text().isEmpty());
    QTest::keyClicks(txtPwd(), QStringLiteral("ken"));
    QTest::keyClick(txtPwd(), Qt::Key_Return);
    EXPECT_EQ(Level(), 10);  // "ken" alone, not "Gurken"
}

TEST_F(PwdFixture, OpensCentredOnTheScreenWithItsCaptions) {
    Open(20);
    const QRect screen = dialog.screen()->geometry();
    // Centred by integer halves of the screen and dialog sizes, offset by the screen's origin so
    // it also holds on a screen not placed at 0,0.
    EXPECT_EQ(dialog.x(), screen.x() + screen.width() / 2 - dialog.width() / 2);
    EXPECT_EQ(dialog.y(), screen.y() + screen.height() / 2 - dialog.height() / 2);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Please enter password to unlock:"));
    EXPECT_EQ(Button("cmdOk")->text(), QStringLiteral("Ok"));
    EXPECT_EQ(Button("cmdAbort")->text(), QStringLiteral("Cancel"));
}

}  // namespace

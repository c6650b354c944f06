/*
 * Tests frmTerminal, the window that shows bytes received on the port. Bytes enter through
 * AddToTerminal and collect in a buffer, but the text box is redrawn only when the VirtualClock
 * given by SetClock moves past the update interval. Each test therefore sets the clock before
 * adding and waits before it looks at the box. Typed keys go to the key handler rather than into
 * the box. A rig test checks which frames appear at each authorisation level.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "consoles/frmTerminal.h"
#include "link/VirtualClock.h"
#include "support/WindowRig.h"

namespace {

// Reads the text box, so it shows only what has been drawn, not what is still waiting in the
// buffer.
QString Shown(const frmTerminal& terminal) { return terminal.txtTerminal->toPlainText(); }

// A "\r" ends a shown line, so "@10\r" then "@11\r" gives "@10\n@11\n". The reset and clear
// sequences throw away "old" and leave only what follows them.
TEST(frmTerminal, ThePartsCasesAsShown) {
    const QByteArray esc(1, 27);
    struct Case {
        const char* what;
        QList<QByteArray> received;
        const char* shown;
    };
    const Case cases[] = {
        {"backspace, blank, backspace erases", {"AB\b \b"}, "A"},
        {"colour sequence and lone escape dropped", {"x" + esc + "[31my" + esc}, "xy"},
        {"clear screen leaves what follows",
         {"old\r", esc + "c" + esc + "[40m" + esc + "[2J" + esc + "[fnew"},
         "new"},
        {"frames end in lines", {"@10\r", "@11\r"}, "@10\n@11\n"},
    };
    for (const Case& c : cases) {
        // Each case gets a new clock and terminal, so no text and no pending redraw carries over
        // from the case before.
        VirtualClock clock;
        frmTerminal terminal;
        terminal.SetClock(&clock);
        for (const QByteArray& chunk : c.received) terminal.AddToTerminal(chunk);
        // Waiting one full interval lets the pending redraw run; without it the box would still be
        // empty.
        clock.WaitMs(frmTerminal::kUpdateIntervalMs);
        EXPECT_EQ(Shown(terminal), QString::fromLatin1(c.shown)) << c.what;
    }
}

TEST(frmTerminal, ManyAdditionsWithinFiftyMillisecondsCauseOneRedraw) {
    VirtualClock clock;
    frmTerminal terminal;
    terminal.SetClock(&clock);
    for (int i = 0; i < 200; ++i) terminal.AddToTerminal("@1000002401000000007E\r");
    EXPECT_EQ(terminal.Redraws(), 0);
    EXPECT_EQ(Shown(terminal), QString());
    // At 49 ms nothing is drawn yet; one more millisecond reaches the interval and all 200
    // additions come out in a single redraw.
    clock.WaitMs(49);
    EXPECT_EQ(terminal.Redraws(), 0);
    clock.WaitMs(1);
    EXPECT_EQ(terminal.Redraws(), 1);
    // Each frame ends in one "\r", which gives one line break, so 200 frames give 200 breaks.
    EXPECT_EQ(Shown(terminal).count(QLatin1Char('\n')), 200);
    // With no new additions, later intervals do not redraw.
    clock.WaitMs(500);
    EXPECT_EQ(terminal.Redraws(), 1) << "nothing new, nothing drawn";
    EXPECT_EQ(terminal.txtTerminal->textCursor().position(), Shown(terminal).size()) << "caret at the end";
}

TEST(frmTerminal, DoubleClickEmptiesAndTheNextFrameStartsANewText) {
    VirtualClock clock;
    frmTerminal terminal;
    terminal.SetClock(&clock);
    terminal.AddToTerminal("first\r");
    clock.WaitMs(60);
    // A double click on the viewport empties the box, and the next addition starts a new text
    // instead of following "first".
    QTest::mouseDClick(terminal.txtTerminal->viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(terminal), QString());
    terminal.AddToTerminal("second");
    clock.WaitMs(60);
    EXPECT_EQ(Shown(terminal), QStringLiteral("second"));
}

TEST(frmTerminal, AnyBytesFromThePortAreShownWithoutACrash) {
    VirtualClock clock;
    frmTerminal terminal;
    terminal.SetClock(&clock);
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    // The chunks split an escape sequence across additions, and the backspaces come before any
    // text exists to erase.
    for (const QByteArray& chunk : {QByteArray("\b"), all, QByteArray("\x1b"), QByteArray("[2J\b\b\b"), all})
        terminal.AddToTerminal(chunk);
    for (int i = 0; i < 3000; ++i) terminal.AddToTerminal(all.mid(i % 256, 40));
    clock.WaitMs(60);
    // characterCount includes the document's closing paragraph separator, hence the minus one.
    EXPECT_EQ(terminal.txtTerminal->document()->characterCount() - 1, terminal.Buffer().Text().size());
}

TEST(frmTerminal, TypedCharactersGoToTheKeyHandler) {
    // No clock is set because only key handling is checked. The handler receives 'a', '1' and '\r'
    // for Return.
    frmTerminal terminal;
    QByteArray typed;
    terminal.SetKeyHandler([&typed](char ch) { typed.append(ch); });
    QTest::keyClicks(terminal.txtTerminal, QStringLiteral("a1"));
    QTest::keyClick(terminal.txtTerminal, Qt::Key_Return);
    EXPECT_EQ(typed, QByteArray("a1\r"));
    EXPECT_EQ(Shown(terminal), QString()) << "the box shows what the line carries, not the keys";
}

TEST(frmTerminal, ShowsSentFramesAndAtProductionLevelTheAnswers) {
    for (int level : {40, 50}) {
        WindowRig rig;
        rig.StartConnected();
        rig.RunUntilIdle();
        // The terminal is cleared after connecting, so only the traffic of the info read remains
        // to check.
        rig.window.ClearTerminal();
        rig.logic.level.blnAuthLevel = static_cast<qint16>(level);
        rig.Find<QPushButton>(QStringLiteral("cmdInfoRead"))->click();
        rig.RunUntilIdle();
        const QByteArray text = rig.window.TerminalWindow()->Buffer().Text();
        EXPECT_TRUE(text.startsWith("@10")) << level;
        // Requests start "@10" (DownloadRequest), answers "@11" (DownloadResponse).
        EXPECT_EQ(text.contains("@11"), level >= 50) << level;
    }
}

}  // namespace

/*
 * Tests TerminalBuffer. Add filters received bytes, handling backspace erasing, escape sequences,
 * NUL characters and clear sequences. Text returns the kept text, which is bounded by kLimit.
 * TakeChange describes how a view should change since the last take: either replace everything
 * with the tail, or drop bytes from the front, keep a count and append the tail.
 */
#include "core/TerminalBuffer.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Each call starts a new buffer, so cases do not share text.
QByteArray Shown(const QList<QByteArray>& additions) {
    TerminalBuffer buffer;
    for (const QByteArray& text : additions) buffer.Add(text);
    return buffer.Text();
}

// Not every backspace is applied at once. In "ABC\b \b\b \b" the first erase removes 'C', and the
// second takes effect at the next addition, removing 'B' before 'x' is added. An escape cut
// between additions drops only the escape character, keeping "[3" and "1m".
TEST(TerminalBuffer, TextRules) {
    struct Case {
        const char* what;
        QList<QByteArray> additions;
        QByteArray expected;
    };
    const QByteArray esc(1, 27);
    const Case cases[] = {
        {"backspace erases the character before it", {"AB\b \b"}, "A"},
        {"colour sequences and lone escapes go",
         {"a" + esc + "[31mb" + esc + "c" + esc + "[4md" + esc + "[24m"},
         "abcd"},
        {"NUL characters go", {QByteArray("x\0y", 3)}, "xy"},
        {"after reset and clear only what follows stays",
         {"old text", esc + "c" + esc + "[37m" + esc + "[40m" + esc + "[2J" + esc + "[fnew"},
         "new"},
        {"the short clear sequence too",
         {"old", esc + "c" + esc + "[40m" + esc + "[2J" + esc + "[fnew"},
         "new"},
        {"a clear sequence cut between two additions",
         {"old" + esc + "c" + esc + "[40m", esc + "[2J" + esc + "[fnew"},
         "new"},
        {"an escape sequence cut in half keeps its printable part", {"a" + esc + "[3", "1mb"}, "a[31mb"},
        {"a backspace as the very first character erases nothing before it", {"\b \bAB"}, "AB"},
        {"a lone backspace at the start", {"\b"}, ""},
        {"only the first backspace per addition, the next at the next addition",
         {"ABC\b \b\b \b", "x"},
         "Ax"},
        {"8-bit characters pass", {"\xe4\xff"}, "\xe4\xff"},
        {"a backspace erases across additions", {"AB", "\b \bC"}, "AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.additions), c.expected) << c.what;
}

TEST(TerminalBuffer, KeepsTheNewestCharactersOnly) {
    TerminalBuffer buffer;
    const QByteArray frame = "@1000002401000000007E\r";
    // 20000 frames of 22 bytes give 440000 bytes. The text stays between kLimit and twice kLimit
    // and still ends with a whole frame.
    for (int i = 0; i < 20000; ++i) buffer.Add(frame);
    EXPECT_LE(buffer.Text().size(), 2 * TerminalBuffer::kLimit);
    EXPECT_GE(buffer.Text().size(), TerminalBuffer::kLimit);
    EXPECT_TRUE(buffer.Text().endsWith(frame));
}

// A view that applies the changes the buffer reports shows exactly the buffer's text.
TEST(TerminalBuffer, ChangesRebuildTheTextAtEveryStep) {
    TerminalBuffer buffer;
    QByteArray view;
    auto apply = [&] {
        const TerminalBuffer::Change change = buffer.TakeChange();
        // Replaces means the tail is the whole new text. Otherwise the old view loses dropFront
        // bytes, is cut to keep bytes, and then gets the tail appended.
        if (change.Replaces()) {
            view = change.tail;
        } else {
            view = view.mid(change.dropFront).left(change.keep) + change.tail;
        }
        ASSERT_EQ(view, buffer.Text());
    };
    const QByteArray esc(1, 27);
    const QList<QByteArray> steps = {
        "hello\r", "AB", "\b \b", "C\r", esc + "c" + esc + "[40m" + esc + "[2J" + esc + "[f", "after\r"};
    for (const QByteArray& step : steps) {
        buffer.Add(step);
        apply();
    }
    buffer.Add("more");
    buffer.Add("\b \b");
    apply();
    // Applying only every 777 additions makes each change span many trims of the buffer.
    for (int i = 0; i < 30000; ++i) {
        buffer.Add("@0123456789ABCDEF01\r");
        if (i % 777 == 0) apply();
    }
    apply();
    // After Clear, the change must give just the new text, so no part of the old view survives.
    buffer.Clear();
    buffer.Add("fresh");
    apply();
    EXPECT_EQ(view, QByteArray("fresh"));
}

}  // namespace

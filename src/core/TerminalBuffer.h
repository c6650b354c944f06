#pragma once

#include <QByteArray>

// The terminal text: what the serial line carried, oldest first, with the terminal's escape,
// NUL, backspace and clear-screen rules applied. It keeps the newest kLimit characters at most
// (trimmed in steps, so an addition costs the same at any length), and it tells its view what
// changed since the view last looked, so a redraw touches only the changed end.
class TerminalBuffer {
  public:
    static constexpr qsizetype kLimit = 100000;  // about 5,000 frames

    // `AddToTerminal`'s text rules.
    void Add(const QByteArray& text);
    void Clear();
    const QByteArray& Text() const { return text_; }

    // What a view showing the text as of the last TakeChange() must do: drop `dropFront` characters
    // from its front, keep the next `keep` characters, and append `tail`. keep == 0 with
    // dropFront == -1 means: replace everything by `tail`.
    struct Change {
        qsizetype dropFront = 0;
        qsizetype keep = 0;
        QByteArray tail;
        bool Replaces() const { return dropFront < 0; }
    };
    Change TakeChange();
    bool HasChange() const { return changed_; }

    // The incoming text with the escape sequences, every other ESC and every NUL removed.
    static QByteArray StripControls(const QByteArray& text);

  private:
    void DropFront(qsizetype count);
    // Returns where text was removed (the text's length when nothing was).
    qsizetype HandleBackspace();
    void HandleClearScreen(qsizetype searchFrom);

    QByteArray text_;
    // Characters before this position contain no backspace.
    qsizetype backspaceFree_ = 0;
    // No clear-screen sequence starts before this position.
    qsizetype clearScanFrom_ = 0;
    // The text shown by the view: text_'s first `shared_` characters are the view's characters
    // from `dropped_` on; everything else is new to it. dropped_ < 0: nothing is shared.
    qsizetype dropped_ = 0;
    qsizetype shared_ = 0;
    bool changed_ = false;
};

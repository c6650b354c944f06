/*
 * Shows the serial line's raw traffic in a read-only box that mirrors a TerminalBuffer character
 * for character. AddToTerminal appends to the buffer and arms one redraw per interval, or draws at
 * once when there is no clock. tmrUpdate_Timer applies the buffer's change either as a full
 * replacement, or as a cut at the front, a cut at the end and an appended tail. Key presses in the
 * box go to the key handler, and a double click empties both the buffer and the box.
 */
#include "consoles/frmTerminal.h"

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "consoles/CaptionApplier.h"
#include "link/Clock.h"

namespace {

// One shown character per text character, so the box and the text stay position for position: a
// carriage return (the end of every frame) starts a new line.
QString Shown(const QByteArray& text) {
    // Latin-1 turns each byte into exactly one character, and swapping CR for LF keeps the length.
    // So "AB\rC" becomes the 4 characters "AB\nC", and box positions equal buffer offsets.
    QString shown = QString::fromLatin1(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

frmTerminal::frmTerminal(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTerminal"));
    resize(520, 360);

    txtTerminal = new QPlainTextEdit(this);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    txtTerminal->setUndoRedoEnabled(false);
    txtTerminal->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The filter on the box catches key presses, and the filter on its viewport catches double
    // clicks.
    txtTerminal->installEventFilter(this);
    txtTerminal->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtTerminal);
    ApplyCaptions(this, QStringLiteral("frmTerminal"), 0);  // until the main window applies the language
}

void frmTerminal::AddToTerminal(const QByteArray& text) {
    buffer_.Add(text);
    ArmUpdate();
}

void frmTerminal::txtTerminal_DblClick() {
    buffer_.Clear();
    // Drops the pending change, so an armed redraw leaves the emptied box alone.
    buffer_.TakeChange();
    txtTerminal->clear();
}

void frmTerminal::ArmUpdate() {
    if (!clock_) {
        tmrUpdate_Timer();
        return;
    }
    // While a redraw is pending, additions only collect in the buffer.
    if (tmrUpdateEnabled_) return;
    tmrUpdateEnabled_ = true;
    // The QPointer makes the callback do nothing if the window is gone before it fires.
    clock_->CallLater(kUpdateIntervalMs, [self = QPointer<frmTerminal>(this)] {
        if (self) self->tmrUpdate_Timer();
    });
}

void frmTerminal::tmrUpdate_Timer() {
    tmrUpdateEnabled_ = false;
    if (!buffer_.HasChange()) return;
    ++redraws_;
    const TerminalBuffer::Change change = buffer_.TakeChange();
    QTextDocument* document = txtTerminal->document();
    if (change.Replaces()) {
        txtTerminal->setPlainText(Shown(change.tail));
    } else {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        if (change.dropFront > 0) {
            cursor.setPosition(0);
            // Removes the first dropFront characters; a dropFront of 10 removes positions 0..9.
            cursor.setPosition(int(change.dropFront), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        // characterCount includes a final paragraph separator, hence the -1. A box of 100
        // characters with keep 90 loses its last 10 before the tail is appended.
        if (change.keep < document->characterCount() - 1) {
            cursor.setPosition(int(change.keep));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(Shown(change.tail));
        cursor.endEditBlock();
        // Should the box ever count characters differently, it gets the whole text again.
        if (document->characterCount() - 1 != buffer_.Text().size())
            txtTerminal->setPlainText(Shown(buffer_.Text()));
    }
    // Every redraw scrolls to the end, so the newest traffic stays in view.
    txtTerminal->moveCursor(QTextCursor::End);
    txtTerminal->ensureCursorVisible();
}

bool frmTerminal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTerminal->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        txtTerminal_DblClick();
        return true;
    }
    if (watched == txtTerminal && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only the first character of the typed text is sent, and only if it fits one byte. Keys
        // without text, or presses with no handler set, fall through to the box.
        if (!typed.isEmpty() && typed[0].unicode() <= 0xFF && keyHandler_) {
            keyHandler_(static_cast<char>(typed[0].unicode()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "core/TerminalBuffer.h"

#include <algorithm>

namespace {

constexpr char kEsc = 27;
constexpr char kBackspace = 8;
// The reset-and-clear sequences as they read once the escape characters are gone.
constexpr char kResetAndClear[] = "c[37m[40m[2J[f";
constexpr char kClear[] = "c[40m[2J[f";
constexpr qsizetype kLongestSequence = sizeof(kResetAndClear) - 1;

}  // namespace

QByteArray TerminalBuffer::StripControls(const QByteArray& text) {
    QByteArray result = text;
    for (const char* sequence : {"\x1b[4m", "\x1b[24m", "\x1b[31m", "\x1b[37m"}) result.replace(sequence, "");
    result.removeIf([](char ch) { return ch == kEsc || ch == 0; });
    return result;
}

void TerminalBuffer::Add(const QByteArray& text) {
    const qsizetype oldLength = text_.size();
    text_ += StripControls(text);
    changed_ = true;
    const qsizetype removedAt = HandleBackspace();
    // A new sequence can only have formed where text was added or removed.
    const qsizetype editedFrom = std::min({oldLength, removedAt, clearScanFrom_});
    HandleClearScreen(std::max<qsizetype>(0, editedFrom - kLongestSequence));
    // Trim in steps of half the limit: the cost of the copy is spread over as many additions.
    if (text_.size() > 2 * kLimit) DropFront(text_.size() - kLimit);
}

qsizetype TerminalBuffer::HandleBackspace() {
    const qsizetype p = text_.indexOf(kBackspace, backspaceFree_);
    if (p < 0) {
        backspaceFree_ = text_.size();
        return text_.size();
    }
    // The character before the backspace and the backspace, blank, backspace from it on. A
    // backspace at the very start has nothing before it to erase.
    const qsizetype from = std::max<qsizetype>(0, p - 1);
    const qsizetype to = std::min(text_.size(), p + 3);
    text_.remove(from, to - from);
    shared_ = std::min(shared_, from);
    // Only the first backspace is handled per addition; a later one waits for the next.
    const qsizetype next = text_.indexOf(kBackspace, from);
    backspaceFree_ = next < 0 ? text_.size() : next;
    return from;
}

void TerminalBuffer::HandleClearScreen(qsizetype searchFrom) {
    bool cleared = false;
    for (const char* sequence : {kResetAndClear, kClear}) {
        const qsizetype p = text_.indexOf(sequence, searchFrom);
        if (p < 0) continue;
        DropFront(p + qsizetype(qstrlen(sequence)));
        searchFrom = 0;
        cleared = true;
    }
    // One sequence is handled per addition; a second one in the same text waits for the next.
    clearScanFrom_ = text_.size();
    if (!cleared) return;
    for (const char* sequence : {kResetAndClear, kClear}) {
        const qsizetype p = text_.indexOf(sequence);
        if (p >= 0) clearScanFrom_ = std::min(clearScanFrom_, p);
    }
}

void TerminalBuffer::DropFront(qsizetype count) {
    count = std::min(count, text_.size());
    text_.remove(0, count);
    backspaceFree_ = std::max<qsizetype>(0, backspaceFree_ - count);
    clearScanFrom_ = std::max<qsizetype>(0, clearScanFrom_ - count);
    if (dropped_ >= 0 && count <= shared_) {
        dropped_ += count;
        shared_ -= count;
    } else {
        dropped_ = -1;
        shared_ = 0;
    }
}

void TerminalBuffer::Clear() {
    text_.clear();
    backspaceFree_ = 0;
    clearScanFrom_ = 0;
    dropped_ = -1;
    shared_ = 0;
    changed_ = true;
}

TerminalBuffer::Change TerminalBuffer::TakeChange() {
    Change change{dropped_, shared_, text_.mid(shared_)};
    if (dropped_ < 0) change.keep = 0;
    dropped_ = 0;
    shared_ = text_.size();
    changed_ = false;
    return change;
}

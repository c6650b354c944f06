/*
 * Answers a slot's dialogs without asking anyone and keeps the messages raised, up to 200, oldest
 * dropped first. For yes/no questions MsgBox picks by caption title: nothing-changed gets Yes, the
 * two calibration titles follow the calibration flag, and others get No. Any choice offering
 * Cancel gets Cancel. ConfirmWrite gives one fixed answer.
 */
#include "station/StationDialogs.h"

#include "lang/CaptionTable.h"

namespace {
// A slot waiting for its adapter keeps trying; its messages must not pile up.
constexpr qsizetype kKeptMessages = 200;
}  // namespace

MsgAnswer StationDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString& title) {
    if (shown_.size() >= kKeptMessages) shown_.removeFirst();
    shown_.append({text, title});
    // Titles are compared as translated captions, so they match only in the language the slot runs
    // in.
    const auto is = [&](const char* key) { return title == Caption(QString::fromLatin1(key), language_); };
    switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            if (is("msg.write.nothingChanged.title")) return MsgAnswer::Yes;
            if (is("msg.write.freqComp.title") || is("msg.write.gainPhase.title"))
                return calibration_ ? MsgAnswer::Yes : MsgAnswer::No;
            return MsgAnswer::No;
        case MsgButtons::YesNoCancel:
        case MsgButtons::OkCancel:
        case MsgButtons::SaveDiscardCancel:
        case MsgButtons::DiscardCancel:
            return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

WriteConfirmation StationDialogs::ConfirmWrite(const WritePreview&, int) { return {true, false}; }

bool StationDialogs::ShownTitle(const char* captionKey) const {
    const QString title = Caption(QString::fromLatin1(captionKey), language_);
    for (const Shown& s : shown_)
        if (s.title == title) return true;
    return false;
}

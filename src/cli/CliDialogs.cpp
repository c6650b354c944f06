/*
 * Answers the core's dialogs without asking anyone. MsgBox chooses each answer from flags set
 * beforehand, telling questions apart by their caption titles in `language_`, records it in
 * `shown_` and prints it to standard error unless quiet. ConfirmWrite prints the write preview to
 * the dry-run stream or to standard error. PrintKept replays a quiet attempt, and
 * OutOfRangeRefusedSince searches the record. The setters must run before the core asks anything.
 */
#include "cli/CliDialogs.h"

#include <QRegularExpression>

#include "cli/CliTexts.h"
#include "core/ProgramIdentity.h"
#include "lang/CaptionTable.h"
#include "params/OutOfRange.h"

CliDialogs::CliDialogs(QTextStream& err, int ActLanguage, bool answerYes)
    : err_(err), language_(ActLanguage), answerYes_(answerYes) {}

// The text is split on any of the three line-break forms, each line is trimmed and empty lines are
// dropped. For example, title "Write" and text "a\r\n\r\n b" give "velmora-cli: Write: a\n  b". An
// empty title falls back to `MetaInfo1`.
QString CliDialogs::Format(const QString& title, const QString& text) {
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : text.split(kLineBreak)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines.append(trimmed);
    }
    const QString shownTitle = title.isEmpty() ? ProgramIdentity().MetaInfo1 : title.trimmed();
    return QStringLiteral("velmora-cli: ") + shownTitle + QStringLiteral(": ") +
           lines.join(QStringLiteral("\n  "));
}

MsgAnswer CliDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString& title) {
    MsgAnswer answer = MsgAnswer::Ok;
    if (buttons == MsgButtons::YesNo) {
        // Questions are recognised only by comparing titles with captions in `language_`. If a
        // caption changes, that question falls back to `answerYes_`.
        const bool calibration = title == Caption(QStringLiteral("msg.write.freqComp.title"), language_) ||
                                 title == Caption(QStringLiteral("msg.write.gainPhase.title"), language_);
        const bool outOfRange = title == OutOfRangeTitle(language_);
        const bool yes = calibration ? overwriteCalibration_ : outOfRange ? allowOutOfRange_ : answerYes_;
        answer = yes ? MsgAnswer::Yes : MsgAnswer::No;
        // A dry run sends nothing, not even a write that only its frame would make.
        if (dryRunOut_ && title == Caption(QStringLiteral("msg.write.nothingChanged.title"), language_)) {
            *dryRunOut_ << text << Qt::endl;
            answer = MsgAnswer::No;
        }
    } else if (buttons == MsgButtons::YesNoCancel) {
        // Without --yes these button sets get Cancel, not No. Ok-only messages keep Ok.
        answer = answerYes_ ? MsgAnswer::Yes : MsgAnswer::Cancel;
    } else if (buttons == MsgButtons::OkCancel) {
        answer = answerYes_ ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
    // Each message is recorded even while quiet, so PrintKept and OutOfRangeRefusedSince can still
    // see it.
    shown_.append({text, title, buttons, answer});
    if (!quiet_) Print(shown_.last());
    return answer;
}

void CliDialogs::Print(const Shown& shown) {
    err_ << Format(shown.title, shown.text);
    // Ok-only messages are printed without an answer suffix.
    if (shown.buttons != MsgButtons::Ok) {
        const char* key = shown.answer == MsgAnswer::Yes  ? "answer.yes"
                          : shown.answer == MsgAnswer::No ? "answer.no"
                          : shown.answer == MsgAnswer::Ok ? "answer.ok"
                                                          : "answer.cancel";
        err_ << QStringLiteral(" -> ") << CliText(key, language_);
    }
    err_ << Qt::endl;
}

void CliDialogs::PrintKept(qsizetype from) {
    for (qsizetype i = from; i < shown_.size(); ++i) Print(shown_[i]);
}

WriteConfirmation CliDialogs::ConfirmWrite(const WritePreview& preview, int ActLanguage) {
    // Cloning needs both --clone-identity and a preview that offers identity fields.
    const bool clone = cloneIdentity_ && preview.identityOffered;
    const QString heading =
        Caption(QStringLiteral("msg.preview.text"), ActLanguage).arg(WrittenCount(preview.rows, clone));
    const QString list =
        PreviewText(preview.rows, ActLanguage, clone).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextStream& to = dryRunOut_ ? *dryRunOut_ : err_;
    to << heading << Qt::endl;
    if (!list.isEmpty()) to << list << Qt::endl;
    QStringList kept;
    for (const WritePreviewRow& row : preview.rows)
        if (row.identity && !clone) kept.append(row.name);
    if (!kept.isEmpty())
        err_ << Format(CliText("identityKept.title", ActLanguage),
                       CliText("identityKept.text", ActLanguage).arg(kept.join(QStringLiteral(", "))))
             << Qt::endl;
    // The write proceeds only when there is no dry-run stream; the second value is the clone
    // choice.
    return {dryRunOut_ == nullptr, clone};
}

// Any range message at index `from` or later that was not answered Yes counts. For example, from=3
// checks entries 3 onward.
bool CliDialogs::OutOfRangeRefusedSince(qsizetype from) const {
    const QString title = OutOfRangeTitle(language_);
    for (qsizetype i = from; i < shown_.size(); ++i)
        if (shown_[i].title == title && shown_[i].answer != MsgAnswer::Yes) return true;
    return false;
}

#pragma once

#include <QList>
#include <QString>
#include <QTextStream>

#include "params/Dialogs.h"

// Messages go to standard error, title first; questions are answered without asking: No (Cancel
// where Cancel is offered) by default, Yes with --yes. Every message is kept so the commands can
// tell what the core reported.
class CliDialogs : public Dialogs {
  public:
    struct Shown {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgAnswer answer;
    };

    CliDialogs(QTextStream& err, int ActLanguage, bool answerYes);

    // The adjusted calibration values are overwritten only when asked for on their own
    // (--overwrite-calibration): --yes does not answer those questions.
    void SetOverwriteCalibration(bool overwrite) { overwriteCalibration_ = overwrite; }
    // Values outside the ranges their descriptions state are taken at Development level only when
    // asked for on their own (--allow-out-of-range): --yes does not answer that question either.
    void SetAllowOutOfRange(bool allow) { allowOutOfRange_ = allow; }
    // Whether a range message since the `from`-th shown one kept a value out (a refusal, or No).
    bool OutOfRangeRefusedSince(qsizetype from) const;
    // --dry-run: the write's preview goes to `out` and the write is declined, so nothing is sent.
    void SetDryRun(QTextStream* out) { dryRunOut_ = out; }
    // The unit takes the file's identity only when asked for on its own (--clone-identity, checked
    // against the level before the device is touched).
    void SetCloneIdentity(bool clone) { cloneIdentity_ = clone; }
    // The command line is the user's go-ahead: the preview is printed and the write goes on. Identity
    // fields the unit keeps are named on standard error.
    WriteConfirmation ConfirmWrite(const WritePreview& preview, int ActLanguage) override;

    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;

    // While quiet, messages are answered and kept but not printed (an attempt that may be repeated).
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // Prints the messages kept from `from` on: a quiet attempt that turned out to be the last.
    void PrintKept(qsizetype from);

    const QList<Shown>& shown() const { return shown_; }

    // "velmora-cli: title: line 1" and every further line of the text indented; blanks around lines dropped.
    static QString Format(const QString& title, const QString& text);

  private:
    void Print(const Shown& shown);

    QTextStream& err_;
    int language_;
    bool answerYes_;
    bool overwriteCalibration_ = false;
    bool allowOutOfRange_ = false;
    bool cloneIdentity_ = false;
    QTextStream* dryRunOut_ = nullptr;
    bool quiet_ = false;
    QList<Shown> shown_;
};

#pragma once

#include <QList>
#include <QString>

#include "params/ConfigComparison.h"

// SaveDiscardCancel and DiscardCancel ask before unsaved edits are lost: Save keeps them by writing
// them first, Discard lets them go.
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel, SaveDiscardCancel, DiscardCancel };
enum class MsgIcon { None, Critical, Warning, Question, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel, Save, Discard };

// One parameter that a write is about to send, or an identity field that it keeps.
struct WritePreviewRow {
    QString name;
    QString deviceValue;  // empty when the device's value is not known
    QString newValue;
    bool uninitialised = false;  // the value is the device's marker for "not initialised"
    // An identity field whose value came from a file or a backup and differs from the unit's own:
    // newValue is the file's; the unit keeps deviceValue unless the user gives it the file's identity.
    bool identity = false;
};

// What the write preview shows and offers.
struct WritePreview {
    QList<WritePreviewRow> rows;
    // The user may give the unit the file's identity (identity rows present, Production level on).
    bool identityOffered = false;
};

// The answer to the write preview.
struct WriteConfirmation {
    bool write = false;
    bool cloneIdentity = false;  // the identity rows are written too; only when offered
};

// Questions and messages to the user. The desktop shows message boxes; tests script the answers
// and record every message; the command-line tool prints them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // An empty title means the application's own title.
    virtual MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
    // Before a write: shows what will be sent and asks whether to write it. By default a question
    // box with one line per parameter, which never gives the unit the file's identity.
    virtual WriteConfirmation ConfirmWrite(const WritePreview& preview, int ActLanguage);
    // The preview as lines of text: "Name: device value -> new value", uninitialised ones marked; an
    // identity row "Name: kept 6, file 5", or written like the others when `cloneIdentity`.
    static QString PreviewText(const QList<WritePreviewRow>& rows, int ActLanguage,
                               bool cloneIdentity = false);
    // The rows the write sends: identity rows only when they are written.
    static qsizetype WrittenCount(const QList<WritePreviewRow>& rows, bool cloneIdentity);
    // Only the identity rows, one "Name: kept 6, file 5" each.
    static QStringList IdentityLines(const QList<WritePreviewRow>& rows, int ActLanguage);

    // File dialogs; an empty path means cancelled. `filter` is written "Description (*.ext)|*.ext".
    // The save dialog asks before an existing file is overwritten.
    virtual QString OpenFileName(const QString& /*filter*/) { return {}; }
    virtual QString SaveFileName(const QString& /*filter*/, const QString& /*proposedName*/) { return {}; }

    // "Compare with file...": every row of the device's values (A) against the file's (B), the
    // differing ones shown first. Nothing is asked.
    virtual void ShowComparison(const QList<ComparisonRow>& /*rows*/, const QString& /*fileName*/,
                                int /*ActLanguage*/) {}
};

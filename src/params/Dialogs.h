#pragma once

#include <QList>
#include <QString>

#include "params/ConfigComparison.h"

// SaveDiscardCancel and DiscardCancel ask before unsaved edits are lost: Save keeps them by writing
// them first, Discard lets them go.
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel, SaveDiscardCancel, DiscardCancel };
enum class MsgIcon { None, Critical, Warning, Question, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel, Save, Discard };

// One parameter that a write is about to send.
struct WritePreviewRow {
    QString name;
    QString deviceValue;  // empty when the device's value is not known
    QString newValue;
    bool uninitialised = false;  // the value is the device's marker for "not initialised"
};

// Questions and messages to the user. The desktop shows message boxes; tests script the answers
// and record every message; the command-line tool prints them.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // An empty title means the application's own title.
    virtual MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
    // Before a write: shows what will be sent and asks whether to write it. By default a question
    // box with one line per parameter.
    virtual bool ConfirmWrite(const QList<WritePreviewRow>& rows, int ActLanguage);
    // The preview as lines of text: "Name: device value -> new value", uninitialised ones marked.
    static QString PreviewText(const QList<WritePreviewRow>& rows, int ActLanguage);

    // File dialogs; an empty path means cancelled. `filter` is written "Description (*.ext)|*.ext".
    // The save dialog asks before an existing file is overwritten.
    virtual QString OpenFileName(const QString& /*filter*/) { return {}; }
    virtual QString SaveFileName(const QString& /*filter*/, const QString& /*proposedName*/) { return {}; }

    // "Compare with file...": every row of the device's values (A) against the file's (B), the
    // differing ones shown first. Nothing is asked.
    virtual void ShowComparison(const QList<ComparisonRow>& /*rows*/, const QString& /*fileName*/,
                                int /*ActLanguage*/) {}
};

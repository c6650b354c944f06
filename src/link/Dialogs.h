#pragma once

#include <QString>

enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MsgIcon { None, Critical, Warning, Question, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Questions and messages to the user. The desktop shows message boxes; tests script the answers
// and record every message; the command-line tool prints them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title means the application's own title.
    virtual MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;

    // File dialogs; an empty path means cancelled. `filter` is written "Description (*.ext)|*.ext".
    // The save dialog asks before an existing file is overwritten.
    virtual QString OpenFileName(const QString& /*filter*/) { return {}; }
    virtual QString SaveFileName(const QString& /*filter*/, const QString& /*proposedName*/) { return {}; }
};

#pragma once

#include <QString>

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical, Warning, Question, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Questions and messages to the user. The desktop shows message boxes; tests script the answers
// and record every message; the command-line tool prints them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title means the application's own title.
    virtual MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
};

#pragma once

#include <QString>

class QWidget;

// Sets the captions of one window from the caption table, in the language `ActLanguage`
// (1 = German, anything else English). `windowName` is the window's name in the table ("frmMain",
// "frmPwd", "frmContact", ...). Controls are found by object name inside `window` only: other
// windows parented to it (dialogs, consoles) keep their own captions even where names repeat.
// Controls the window does not have are skipped.
void ApplyCaptions(QWidget* window, const QString& windowName, int ActLanguage);

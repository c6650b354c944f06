#pragma once

#include <QString>

// Messages of the command-line tool itself, kept under "cli." in the caption table like every other
// text.
// Keys: "unknownParameter" (%1 name), "notEditable" (%1 name), "needsYes" (%1 name), "notAccepted" (%1 name,
// %2 value), "readFailed", "writeFailed", "writeNotRun", "answer.yes", "answer.no", "answer.cancel",
// "answer.ok".
QString CliText(const char* key, int ActLanguage);

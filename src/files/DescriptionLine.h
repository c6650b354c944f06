#pragma once

#include <QString>
#include <QStringList>

// A description line of a config file is written as "* " and the text. It must read back as that
// same description line: a line break would start a key line of its own, and a text that the loader
// takes for a section marker or for the end of the description would change what the file holds.
enum class DescriptionFault {
    None,
    LineBreak,      // CR or LF
    ReadsAsMarker,  // begins with "[" or "---", or holds a section marker such as INTERPRETER_START
};

DescriptionFault CheckDescriptionLine(const QString& line);

// The first field of `lines` with a fault (0-based) and its fault; {-1, None} when all are fine.
struct DescriptionCheck {
    int field = -1;
    DescriptionFault fault = DescriptionFault::None;
};
DescriptionCheck CheckDescription(const QStringList& lines);

// The message for a refused field, in `ActLanguage`; `field` is 0-based, the text counts from 1.
QString DescriptionFaultText(const DescriptionCheck& check, const QStringList& lines, int ActLanguage);

#pragma once

#include <QString>

#include "params/ConfigComparison.h"

// A configuration file read as one side of a comparison, under the rule that shows a file: a file
// whose checksum is not valid is used only at Production level and above.
struct ComparedFile {
    enum class Status { Ok, Unreadable, ChecksumRefused };
    Status status = Status::Unreadable;
    QString reason;   // why it cannot be read, in the language given
    int verdict = 2;  // the checksum verdict: 0 valid, 1 no checksum, 2 not valid
    ConfigSide values;
};

ComparedFile ReadComparedFile(const QString& path, int blnAuthLevel, int ActLanguage);

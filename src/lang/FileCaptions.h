#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of saving and opening files: the saved-file note, the overwrite question for a name that
// gained its extension, names and files that are not opened, description lines that are refused.
QList<CaptionEntry> FileCaptionEntries();

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the safeguards around transfers: value ranges, the busy lock, the read and write
// checks, the status bar's device panel, tool tips. Kept apart so they stay one block of the table.
QList<CaptionEntry> SafetyCaptionEntries();

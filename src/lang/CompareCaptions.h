#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the comparison of two configurations ("Compare with file...", its dialog) and of the
// command-line tool's list of automatic backups.
QList<CaptionEntry> CompareCaptionEntries();

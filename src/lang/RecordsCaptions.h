#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the records kept of every write: the History and Records buttons, their windows, and
// the messages when the records file cannot be used.
QList<CaptionEntry> RecordsCaptionEntries();

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the write journal and of a write that stops before FlashConfig: an unfinished write
// named at the unit's next detection, the choices offered then, a journal that cannot be stored or
// read.
QList<CaptionEntry> JournalCaptionEntries();

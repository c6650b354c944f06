#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the station's operator window: its buttons, the tiles' lines, the level and the
// password prompt, and the questions it asks.
QList<CaptionEntry> StationWindowCaptionEntries();

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the production station: the states and steps of a slot, the verdicts and their
// reasons, and why a station profile is refused.
QList<CaptionEntry> StationCaptionEntries();

#pragma once

#include <QString>

#include "station/SlotStatus.h"

// The station's words in the language given (0 English, 1 German), all from the caption table.
namespace StationTexts {
QString State(SlotState state, int language);
QString Phase(SlotPhase phase, int language);
// "PASS" / "FAIL".
QString Outcome(SlotOutcome outcome, int language);
// The reason of a failed unit, in plain words, with the step it happened in.
QString Reason(const SlotResult& result, int language);
// The status note (no adapter on port X, ...), empty when there is none.
QString Note(const SlotStatus& status, int language);
}  // namespace StationTexts

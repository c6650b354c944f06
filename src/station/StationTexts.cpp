#include "station/StationTexts.h"

namespace StationTexts {
QString State(SlotState, int) { return {}; }
QString Phase(SlotPhase, int) { return {}; }
QString Outcome(SlotOutcome outcome, int) {
    return outcome == SlotOutcome::Pass   ? QStringLiteral("PASS")
           : outcome == SlotOutcome::Fail ? QStringLiteral("FAIL")
                                          : QString();
}
QString Reason(const SlotResult&, int) { return {}; }
QString Note(const SlotStatus&, int) { return {}; }
}  // namespace StationTexts

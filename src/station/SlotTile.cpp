/*
 * Turns a slot's status into its tile's tone and texts in one language. TileFor starts from the
 * state's tone, headline and note, adds the serial and the label in force, and then adjusts by
 * state. A running slot shows its phase, bounded progress and time left. A passed slot asks for
 * the unit to be taken out. A failed slot, or a stopped slot with a verdict, gets that verdict
 * through ShowVerdict.
 */
#include "station/SlotTile.h"

#include "lang/CaptionTable.h"
#include "station/StationTexts.h"

namespace {

QString Text(const char* key, int language) { return Caption(QString::fromLatin1(key), language); }

// Each arg call fills the lowest-numbered marker still left, so args[0] goes to %1, args[1] to %2,
// and so on.
QString Filled(const QString& key, const QStringList& args, int language) {
    QString text = Caption(key, language);
    for (const QString& arg : args) text = text.arg(arg);
    return text;
}

// The reason alone; the step has a line of its own on the tile.
QString Reason(const SlotResult& result, int language) {
    return result.reasonKey.isEmpty() ? QString() : Filled(result.reasonKey, result.reasonArgs, language);
}

void ShowVerdict(const SlotResult& result, int language, SlotTile* tile) {
    // Any outcome but Pass is shown as a failure; a pass gets only its tone and headline, with no
    // step or reason.
    tile->tone = result.outcome == SlotOutcome::Pass ? TileTone::Pass : TileTone::Fail;
    tile->headline = StationTexts::Outcome(result.outcome, language);
    if (result.outcome == SlotOutcome::Pass) return;
    if (result.phase != SlotPhase::None)
        tile->step =
            Text("stationWindow.tile.step", language).arg(StationTexts::Phase(result.phase, language));
    tile->detail = Reason(result, language);
}

TileTone ToneOf(SlotState state) {
    switch (state) {
        case SlotState::Stopped:
            return TileTone::Idle;
        case SlotState::WaitingForUnit:
            return TileTone::Waiting;
        case SlotState::NoAdapter:
        case SlotState::WaitingForLabel:
            return TileTone::Attention;
        case SlotState::Running:
            return TileTone::Busy;
        case SlotState::Passed:
            return TileTone::Pass;
        case SlotState::Failed:
            return TileTone::Fail;
    }
    // Reached only for a value outside the listed states.
    return TileTone::Idle;
}

}  // namespace

SlotTile TileFor(const SlotStatus& status, int language) {
    SlotTile tile;
    tile.tone = ToneOf(status.state);
    tile.headline = StationTexts::State(status.state, language);
    tile.detail = StationTexts::Note(status, language);
    // The serial of the unit now in the slot, or else the last finished unit's, so the tile keeps
    // it while that unit waits to be taken out.
    const QString serial = status.serial.isEmpty() ? status.last.serial : status.serial;
    if (!serial.isEmpty()) tile.serial = Text("stationWindow.tile.serial", language).arg(serial);
    if (!status.label.isEmpty()) tile.label = Text("stationWindow.tile.label", language).arg(status.label);

    switch (status.state) {
        case SlotState::Running:
            if (status.phase != SlotPhase::None) tile.headline = StationTexts::Phase(status.phase, language);
            // Clamped, so an out-of-range report still draws a bar between 0 and 100.
            tile.progress = qBound(0, status.progress, 100);
            // Whole seconds, rounded up: 1 ms left shows 1, 4300 shows 5, and 0 shows 0.
            if (status.timeLeftMs >= 0)
                tile.timeLeft =
                    Text("stationWindow.tile.timeLeft", language).arg((status.timeLeftMs + 999) / 1000);
            break;
        case SlotState::Passed:
            tile.headline = StationTexts::Outcome(SlotOutcome::Pass, language);
            tile.detail = Text("stationWindow.tile.takeOut", language);
            break;
        case SlotState::Failed:
            ShowVerdict(status.last, language, &tile);
            break;
        case SlotState::Stopped:
            // The last verdict stays in sight when the slot is stopped after it.
            if (status.last.outcome != SlotOutcome::None) {
                // The state headline moves to its own line before ShowVerdict puts the verdict in
                // the headline.
                tile.state = tile.headline;
                ShowVerdict(status.last, language, &tile);
            }
            break;
        default:
            break;
    }
    return tile;
}

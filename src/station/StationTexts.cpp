/*
 * Turns the station's slot states, phases, outcomes, failure reasons and status notes into
 * captions from the caption table, in the language given. State, Phase and Outcome each map an
 * enum value to a fixed caption key. Reason and Note instead carry a key of their own and fill
 * that caption's placeholders from their stored arguments. Reason builds on Phase, so a failure
 * reads together with the step it happened in.
 */
#include "station/StationTexts.h"

#include "lang/CaptionTable.h"

namespace {
QString Text(const char* key, int language) { return Caption(QString::fromLatin1(key), language); }

// Each arg() replaces the lowest-numbered placeholder still left, so the arguments fill %1, %2,
// ... in list order. For example, a caption with %1 and the list ["/dev/ttyUSB0"] gets the path in
// place of %1.
QString Filled(const QString& key, const QStringList& args, int language) {
    QString text = Caption(key, language);
    for (const QString& arg : args) text = text.arg(arg);
    return text;
}
}  // namespace

namespace StationTexts {

QString State(SlotState state, int language) {
    switch (state) {
        case SlotState::Stopped:
            return Text("station.state.stopped", language);
        case SlotState::NoAdapter:
            return Text("station.state.noAdapter", language);
        case SlotState::WaitingForUnit:
            return Text("station.state.waitingForUnit", language);
        case SlotState::WaitingForLabel:
            return Text("station.state.waitingForLabel", language);
        case SlotState::Running:
            return Text("station.state.running", language);
        case SlotState::Passed:
            return Text("station.state.passed", language);
        case SlotState::Failed:
            return Text("station.state.failed", language);
    }
    // A value outside the listed enumerators falls through to an empty text.
    return {};
}

QString Phase(SlotPhase phase, int language) {
    switch (phase) {
        case SlotPhase::None:
            // None has no caption; Reason tests for None itself and leaves the phase out for it.
            return {};
        case SlotPhase::Detect:
            return Text("station.phase.detect", language);
        case SlotPhase::Read:
            return Text("station.phase.read", language);
        case SlotPhase::Backup:
            return Text("station.phase.backup", language);
        case SlotPhase::Write:
            return Text("station.phase.write", language);
        case SlotPhase::ReadBack:
            return Text("station.phase.readBack", language);
        case SlotPhase::Record:
            return Text("station.phase.record", language);
    }
    return {};
}

// Any outcome other than Pass and Fail gives empty text.
QString Outcome(SlotOutcome outcome, int language) {
    if (outcome == SlotOutcome::Pass) return Text("station.outcome.pass", language);
    if (outcome == SlotOutcome::Fail) return Text("station.outcome.fail", language);
    return {};
}

QString Reason(const SlotResult& result, int language) {
    // A result without a reason key has nothing to explain, so the text stays empty.
    if (result.reasonKey.isEmpty()) return {};
    const QString reason = Filled(result.reasonKey, result.reasonArgs, language);
    if (result.phase == SlotPhase::None) return reason;
    // The two-argument arg() fills %1 with the phase's words and %2 with the reason in one pass,
    // so a % inside the reason is not taken for a placeholder.
    return Text("station.reason.inPhase", language).arg(Phase(result.phase, language), reason);
}

// Filled the same way as Reason, but with no phase added.
QString Note(const SlotStatus& status, int language) {
    return status.noteKey.isEmpty() ? QString() : Filled(status.noteKey, status.noteArgs, language);
}

}  // namespace StationTexts

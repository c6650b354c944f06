#include "core/WriteSinkFanOut.h"

// Passes every write event to the sinks in order. At the start it stops at the first sink that
// refuses and tells only the sinks that had accepted that the write did not start.
bool WriteSinkFanOut::WriteStarting(const WritePlan& plan) {
    for (qsizetype i = 0; i < sinks_.size(); ++i) {
        if (sinks_[i]->WriteStarting(plan)) continue;
        // With three sinks whose second refuses, the first gets WriteNotStarted, and the third is
        // never asked.
        for (qsizetype j = 0; j < i; ++j) sinks_[j]->WriteNotStarted();
        return false;
    }
    return true;
}

void WriteSinkFanOut::PhaseReached(const QString& phase) {
    for (WriteJournalSink* sink : sinks_) sink->PhaseReached(phase);
}

void WriteSinkFanOut::BlockCompleted(const QString& block) {
    for (WriteJournalSink* sink : sinks_) sink->BlockCompleted(block);
}

void WriteSinkFanOut::WriteEnded(bool complete, const QString& outcome) {
    for (WriteJournalSink* sink : sinks_) sink->WriteEnded(complete, outcome);
}

void WriteSinkFanOut::WriteEndedAs(WriteEnd end, const QString& outcome) {
    for (WriteJournalSink* sink : sinks_) sink->WriteEndedAs(end, outcome);
}

void WriteSinkFanOut::WriteNotStarted() {
    for (WriteJournalSink* sink : sinks_) sink->WriteNotStarted();
}

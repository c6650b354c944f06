#pragma once

#include <QMutex>
#include <QSet>
#include <QString>

#include "core/WriteJournalRecorder.h"
#include "params/WriteJournalSink.h"

// The one write journal that every slot of a station writes to. Entries are created one at a time,
// so two slots never pick the same entry name; and an entry whose write is still under way in some
// slot is no unfinished write for the others (fresh units off a line may share one serial number).
class SharedJournal {
  public:
    // Creates the entry through `recorder` and marks it under way, in one step.
    bool Start(WriteJournalRecorder& recorder, const WritePlan& plan);
    void Ended(const QString& id);
    bool UnderWay(const QString& id) const;

  private:
    mutable QMutex mutex_;
    QSet<QString> underWay_;
};

// One slot's journal sink: the slot's recorder, with entries created and marked through the shared journal.
class SlotJournalSink : public WriteJournalSink {
  public:
    SlotJournalSink(WriteJournalRecorder& recorder, SharedJournal& shared)
        : recorder_(recorder), shared_(shared) {}

    bool WriteStarting(const WritePlan& plan) override { return shared_.Start(recorder_, plan); }
    void PhaseReached(const QString& phase) override { recorder_.PhaseReached(phase); }
    void BlockCompleted(const QString& block) override { recorder_.BlockCompleted(block); }
    void WriteEnded(bool complete, const QString& outcome) override {
        recorder_.WriteEnded(complete, outcome);
        shared_.Ended(recorder_.Current().id);
    }

  private:
    WriteJournalRecorder& recorder_;
    SharedJournal& shared_;
};

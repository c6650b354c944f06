#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>

#include "core/WriteJournalRecorder.h"
#include "params/WriteJournalSink.h"

// The backup folder and the write journal that every slot of a station writes to. Backups and
// entries are created one at a time, so two slots never pick the same name (fresh units off a line
// may share one serial number, and their names are made of it and the second); and an entry whose
// write is still under way in some slot is no unfinished write for the others.
class SharedFolders {
  public:
    // Runs `save`, which picks a free name and writes the backup, while no other slot does.
    QString SaveBackup(const std::function<QString()>& save);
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
    SlotJournalSink(WriteJournalRecorder& recorder, SharedFolders& shared)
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
    SharedFolders& shared_;
};

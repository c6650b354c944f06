#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "params/Dialogs.h"
#include "params/WriteJournalSink.h"
#include "records/RecordKeeper.h"
#include "records/UnitRecord.h"

// Keeps the record of the write under way: its pending entry stored before the first packet, the
// record itself when the write ends, however it ends.
class WriteRecordRecorder : public WriteJournalSink {
  public:
    // What the write procedure does not know, asked for at each write.
    struct Sources {
        // The opened keeper, or nullptr with `error` saying why.
        std::function<RecordKeeper*(QString* error)> keeper;
        // The local file, for the message when it cannot be used.
        std::function<QString()> path;
        // The record's frame: kind, station, data folder, tool version, OS user and source.
        std::function<UnitRecord()> frame;
        // The journal entry of the same write, once it is stored.
        std::function<QString()> journalId;
        std::function<QDateTime()> now;
        // A central database that could not be reached, or a record that could not be stored after
        // the write: said in passing, never as a failure of the write.
        std::function<void(const QString&)> note;
    };

    WriteRecordRecorder(Dialogs& dialogs, const LanguageState& language, Clock& clock, Sources sources);

    bool WriteStarting(const WritePlan& plan) override;
    void PhaseReached(const QString& /*phase*/) override {}
    void BlockCompleted(const QString& block) override;
    void WriteEnded(bool complete, const QString& outcome) override;
    void WriteEndedAs(WriteEnd end, const QString& outcome) override;
    void WriteNotStarted() override;

    // The record of the last write (its id empty when none was begun).
    const UnitRecord& Current() const { return record_; }

  private:
    void Finish(const char* outcome, const QString& detail);

    Dialogs& dialogs_;
    const LanguageState& language_;
    Clock& clock_;
    Sources sources_;
    UnitRecord record_;
    QList<RecordBlock> planned_;
    RecordKeeper* keeper_ = nullptr;  // while a write is under way
    qint64 startedTick_ = 0;
};

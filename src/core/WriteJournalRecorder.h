#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "files/WriteJournal.h"
#include "lang/LanguageState.h"
#include "params/Dialogs.h"
#include "params/WriteJournalSink.h"

// Keeps the journal entry of the write under way: stored before its first packet, updated at every
// phase, closed when the write completed and left open otherwise.
class WriteJournalRecorder : public WriteJournalSink {
  public:
    WriteJournalRecorder(Dialogs& dialogs, const LanguageState& language, QString toolVersion,
                         std::function<QString()> folder, std::function<QDateTime()> now);

    bool WriteStarting(const WritePlan& plan) override;
    void PhaseReached(const QString& phase) override;
    void BlockCompleted(const QString& block) override;
    void WriteEnded(bool complete, const QString& outcome) override;

    // The entry of the last write (its id empty when none was stored).
    const JournalEntry& Current() const { return entry_; }

    // The serial number as the field shows it, from the unit's decimal texts; empty when one is missing.
    static QString SerialOf(const QString& systemAddress, const QString& oemCode, const QString& prodGrp,
                            int configId);

  private:
    void Update();

    Dialogs& dialogs_;
    const LanguageState& language_;
    QString toolVersion_;
    std::function<QString()> folder_;
    std::function<QDateTime()> now_;
    JournalEntry entry_;
};

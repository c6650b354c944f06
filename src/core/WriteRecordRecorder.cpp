/*
 * Keeps a unit record for each write. At the start it builds the record from the frame that the
 * sources supply and from the write plan, and begins it with a keeper that the sources open anew
 * for each write. Completed blocks are added from the planned list, and the first end finishes the
 * record with its outcome, detail, journal id and duration. keeper_ is set only from a successful
 * Begin until Finish, which takes it with exchange, so each write stores at most one finished
 * record and any later end does nothing. The start time is kept in UTC, and the duration comes
 * from clock ticks.
 */
#include "core/WriteRecordRecorder.h"

#include <QDir>
#include <QUuid>
#include <utility>

#include "core/WriteJournalRecorder.h"
#include "files/ZrtUtils.h"
#include "lang/CaptionTable.h"

WriteRecordRecorder::WriteRecordRecorder(Dialogs& dialogs, const LanguageState& language, Clock& clock,
                                         Sources sources)
    : dialogs_(dialogs), language_(language), clock_(clock), sources_(std::move(sources)) {}

bool WriteRecordRecorder::WriteStarting(const WritePlan& plan) {
    record_ = sources_.frame();
    record_.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record_.level = plan.level;
    record_.serial =
        WriteJournalRecorder::SerialOf(plan.systemAddress, plan.oemCode, plan.prodGrp, plan.configId);
    record_.systemAddress = plan.systemAddress;
    record_.oemCode = plan.oemCode;
    record_.prodGrp = plan.prodGrp;
    record_.productionNumber = ZrtUtils::ProductionNumberForField(plan.productionNumber);
    record_.configId = plan.configId;
    // Only values that the write changes are recorded; a change whose device and new values are
    // equal is left out.
    for (const WritePlan::Change& change : plan.changes)
        if (change.deviceValue != change.newValue)
            record_.changes.append({change.name, change.deviceValue, change.newValue});
    planned_.clear();
    // Sizes pair with blocks by index: blocks A, B, C with sizes 10, 20 give C a size of 0.
    for (qsizetype i = 0; i < plan.blocks.size(); ++i)
        planned_.append({plan.blocks[i], i < plan.blockSizes.size() ? plan.blockSizes[i] : 0});
    record_.backup = plan.backup;
    record_.started = (sources_.now ? sources_.now() : QDateTime::currentDateTime()).toUTC();
    startedTick_ = clock_.TickCount();

    QString reason;
    // The error comes either from opening the keeper or from Begin, whichever failed.
    keeper_ = sources_.keeper(&reason);
    if (keeper_ && keeper_->Begin(record_, &reason)) return true;
    keeper_ = nullptr;
    // An empty id is how Current shows that no record was begun.
    record_.id.clear();
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.records.file"), lang)
                        .arg(QDir::toNativeSeparators(sources_.path()), reason),
                    MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.records.file.title"), lang));
    return false;
}

void WriteRecordRecorder::BlockCompleted(const QString& block) {
    // Each planned entry with the same name is added, so a block that was planned twice is added
    // twice and an unplanned name adds nothing.
    for (const RecordBlock& planned : planned_)
        if (planned.name == block) record_.blocks.append(planned);
}

void WriteRecordRecorder::WriteEnded(bool complete, const QString& outcome) {
    WriteEndedAs(complete ? WriteEnd::Done : WriteEnd::Failed, outcome);
}

void WriteRecordRecorder::WriteEndedAs(WriteEnd end, const QString& outcome) {
    switch (end) {
        case WriteEnd::Done:
            // A completed write carries no detail; the other ends keep the outcome text as their
            // detail.
            Finish(UnitRecord::kDone, QString());
            return;
        case WriteEnd::ReadBackDifferences:
            Finish(UnitRecord::kReadBackDifferences, outcome);
            return;
        case WriteEnd::Failed:
            Finish(UnitRecord::kFailed, outcome);
            return;
    }
}

void WriteRecordRecorder::WriteNotStarted() {
    // No value was written, so the record lists no changes; Finish stores it only if this
    // recorder's own start succeeded.
    record_.changes.clear();
    Finish(UnitRecord::kFailed, Caption(QStringLiteral("records.notStarted"), language_.ActLanguage));
}

void WriteRecordRecorder::Finish(const char* outcome, const QString& detail) {
    if (!keeper_) return;
    // The keeper is taken before it is used, so a second end finds keeper_ null.
    RecordKeeper* keeper = std::exchange(keeper_, nullptr);
    record_.outcome = QString::fromLatin1(outcome);
    record_.outcomeDetail = detail;
    if (sources_.journalId) record_.journal = sources_.journalId();
    // The duration is the tick difference: a start at tick 1000 and an end at 4500 give 3500.
    record_.durationMs = clock_.TickCount() - startedTick_;
    QString error;
    QString central;
    const int lang = language_.ActLanguage;
    // The write is over: a record that cannot be stored now stays pending and is closed as
    // interrupted at the next start; the user hears of it in passing.
    if (!keeper->Finish(record_, &error, &central))
        sources_.note(Caption(QStringLiteral("records.notStored"), lang).arg(error));
    else if (!central.isEmpty())
        sources_.note(Caption(QStringLiteral("records.centralWaiting"), lang).arg(central));
}

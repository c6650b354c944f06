// Slots configured in parallel, each in its own thread: verdicts, isolation, the label check.

#include <gtest/gtest.h>

#include "StationRig.h"
#include "files/WriteJournal.h"
#include "records/RecordKeeper.h"
#include "station/StationTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using P = ParamCatalog::Slot;

// Four slots with no faults: every slot passes, each unit keeps its own address and production
// number, and each is stored once as a finished station record.
TEST(Station, FourSlotsPassEachUnitKeepsItsIdentityAndIsRecorded) {
    StationRig rig;
    const std::map<int, SlotResult> results = rig.Run();

    ASSERT_EQ(results.size(), 4u);
    for (const auto& [slot, result] : results) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(result.outcome, SlotOutcome::Pass) << StationTexts::Reason(result, 0).toStdString();
        EXPECT_EQ(result.serial, StationRig::SerialOf(slot));
        EXPECT_FALSE(result.backup.isEmpty());
        EXPECT_GT(result.lineTimeMs, 0);
        // The file's value is what the unit holds after its reset, and it kept its own identity.
        const TransmitterModel& unit = rig.units[slot];
        // ShutdownDelay comes from the file, while SystemAddress and ProductionNumber keep the
        // rig's per-slot values; slot 2, for example, keeps 103 and 5003.
        EXPECT_EQ(unit.Param(P::ShutdownDelay), StationRig::kShutdownDelay);
        EXPECT_EQ(unit.Param(P::SystemAddress), 101 + slot);
        EXPECT_EQ(unit.Param(P::ProductionNumber), 5001 + slot);
        // Read back after the write's reset.
        EXPECT_GT(unit.LogSize(), StationRig::FirstOf(unit, PacketType::FlashConfig) + 1);
    }

    // A fresh keeper opened on the rig's folder sees what the slot threads stored, and the empty
    // filter is expected to return all four records.
    RecordKeeper records(rig.dir.path(), QString());
    QString error;
    ASSERT_TRUE(records.Open(&error)) << error.toStdString();
    const QList<UnitRecord> stored = records.Search({}, &error);
    ASSERT_EQ(stored.size(), 4) << error.toStdString();
    QStringList serials;
    for (const UnitRecord& record : stored) {
        EXPECT_EQ(record.kind, QLatin1String(UnitRecord::kStation));
        EXPECT_EQ(record.outcome, QLatin1String(UnitRecord::kDone));
        EXPECT_EQ(record.sourceFile, QStringLiteral("line7.scd"));
        EXPECT_FALSE(record.journal.isEmpty());
        serials.append(record.serial);
    }
    // Record order isn't relied on: once sorted, the serials must equal those of slots 0 to 3.
    serials.sort();
    EXPECT_EQ(serials, (QStringList{StationRig::SerialOf(0), StationRig::SerialOf(1), StationRig::SerialOf(2),
                                    StationRig::SerialOf(3)}));
    // Every finished write closed its journal entry, so the journal reopened from the folder lists
    // none as open.
    EXPECT_TRUE(WriteJournal(rig.dir.filePath(QStringLiteral("journal"))).OpenEntries().open.isEmpty());
}

// A unit that goes silent during the upload in slot 1 must not disturb slots 0, 2 and 3, and its
// journal entry stays open.
TEST(Station, AUnitLostInTheMiddleFailsItsSlotOnlyAndLeavesItsJournalEntryOpen) {
    // Where the parameters start going out, taken from a unit configured alone.
    std::size_t firstUpload = 0;
    {
        // A fault-free one-slot run finds where the first Upload packet sits in the log, so the
        // fault below lands a few packets into the parameter upload.
        StationRig probe(1);
        ASSERT_EQ(probe.Run()[0].outcome, SlotOutcome::Pass);
        firstUpload = StationRig::FirstOf(probe.units[0], PacketType::Upload);
    }
    StationRig rig;
    rig.faults[1].stopAnsweringAfter = firstUpload + 3;
    const std::map<int, SlotResult> results = rig.Run();

    ASSERT_EQ(results.size(), 4u);
    for (int slot : {0, 2, 3}) EXPECT_EQ(results.at(slot).outcome, SlotOutcome::Pass) << slot;
    const SlotResult& lost = results.at(1);
    EXPECT_EQ(lost.outcome, SlotOutcome::Fail);
    EXPECT_EQ(lost.phase, SlotPhase::Write);
    EXPECT_EQ(lost.reasonKey, QStringLiteral("station.reason.lost"));
    EXPECT_TRUE(StationTexts::Reason(lost, 0).startsWith(QStringLiteral("Writing: ")))
        << StationTexts::Reason(lost, 0).toStdString();

    // The journal is reopened from disk: only slot 1's entry is open, and its id is the one the
    // failed slot reported.
    const QList<JournalEntry> open =
        WriteJournal(rig.dir.filePath(QStringLiteral("journal"))).OpenEntries().open;
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].serial, StationRig::SerialOf(1));
    EXPECT_EQ(open[0].id, lost.journal);
}

// A label naming another unit fails its slot in the read phase, before ConfigEnable or Upload
// reach that unit and before any backup is taken.
TEST(Station, ALabelMismatchFailsBeforeAnythingIsSentToThatUnit) {
    StationRig rig;
    rig.labels[2] = StationRig::SerialOf(3);  // the unit of slot D in the place of slot C
    rig.labels[1] = StationRig::SerialOf(1);
    const std::map<int, SlotResult> results = rig.Run();

    ASSERT_EQ(results.size(), 4u);
    const SlotResult& mismatch = results.at(2);
    EXPECT_EQ(mismatch.outcome, SlotOutcome::Fail);
    EXPECT_EQ(mismatch.phase, SlotPhase::Read);
    // The label's serial comes first, then the serial read from the unit.
    EXPECT_EQ(mismatch.reasonArgs, (QStringList{StationRig::SerialOf(3), StationRig::SerialOf(2)}));
    EXPECT_FALSE(StationRig::Received(rig.units[2], PacketType::ConfigEnable));
    EXPECT_FALSE(StationRig::Received(rig.units[2], PacketType::Upload));
    EXPECT_TRUE(mismatch.backup.isEmpty());
    EXPECT_EQ(results.at(1).outcome, SlotOutcome::Pass);  // a matching label passes
}

// Once a run leaves a journal entry open for the unit, a second run on the same rig refuses that
// unit before sending any Upload.
TEST(Station, AUnitWithAnOpenJournalEntryFailsWithNothingWritten) {
    StationRig rig(1);
    rig.faults[0].stopAnsweringAfter = 1000;  // far enough for the write to start
    {
        StationRig probe(1);
        ASSERT_EQ(probe.Run()[0].outcome, SlotOutcome::Pass);
        rig.faults[0].stopAnsweringAfter = StationRig::FirstOf(probe.units[0], PacketType::Upload) + 3;
    }
    ASSERT_EQ(rig.Run()[0].outcome, SlotOutcome::Fail);
    rig.faults[0] = SimFaults{};
    // Only packets logged by the second run are checked, from this index on.
    const std::size_t before = rig.units[0].LogSize();

    const SlotResult again = rig.Run()[0];
    EXPECT_EQ(again.outcome, SlotOutcome::Fail);
    EXPECT_EQ(again.reasonKey, QStringLiteral("station.reason.journalOpen"));
    for (std::size_t i = before; i < rig.units[0].LogSize(); ++i)
        EXPECT_NE(GetPacketType(rig.units[0].LoggedPacket(i)), PacketType::Upload);
}

// Slot 1's port fails to open: slots 0 and 2 finish, while slot 1 keeps running in NoAdapter and
// sends nothing until it is stopped.
TEST(Station, ASlotWithoutItsAdapterWaitsWhileTheOthersRun) {
    StationRig rig(3);
    rig.faults[1].failOpen = true;
    QString error;
    const std::optional<StationProfile> profile =
        StationProfile::Parse(QJsonDocument(rig.Profile()).toJson(), rig.dir.path(), &error);
    ASSERT_TRUE(profile) << error.toStdString();
    // The station is built directly, not through Run(), so the test can watch its signals and a
    // slot that never finishes.
    Station station(*profile, rig.Setup());
    QSignalSpy finished(&station, &Station::unitFinished);
    QSignalSpy stopped(&station, &Station::slotStopped);
    station.StartAll();
    // Guards against a hang only: the slots run in virtual time.
    while (stopped.size() < 2 && stopped.wait(60000)) {
    }
    ASSERT_EQ(stopped.size(), 2);
    EXPECT_EQ(finished.size(), 2);
    EXPECT_TRUE(station.Running(1));
    const SlotStatus waiting = station.Status(1);
    EXPECT_EQ(waiting.state, SlotState::NoAdapter);
    EXPECT_EQ(StationTexts::Note(waiting, 0), u"Port sim-slot-1 is missing; waiting for it."_s);
    EXPECT_EQ(StationTexts::State(waiting.state, 1), u"Kein Adapter"_s);

    QSignalSpy all(&station, &Station::allStopped);
    // Only stopping the waiting slot lets allStopped fire.
    station.Stop(1);
    ASSERT_TRUE(all.wait(60000));
    EXPECT_EQ(station.Status(1).state, SlotState::Stopped);
    EXPECT_EQ(rig.units[1].LogSize(), 0u);
}

TEST(Station, AdjustedValuesOfTheFileAreWrittenOnlyWhenTheProfileSaysSo) {
    for (const bool calibration : {false, true}) {
        SCOPED_TRACE(calibration);
        StationRig rig(1);
        // The unit's own FreqComp must differ from the file's, or the two cases couldn't be told
        // apart.
        const qint64 own = *rig.units[0].Param(P::FreqComp);
        ASSERT_NE(own, StationRig::kFreqComp);
        rig.calibration = calibration;
        EXPECT_EQ(rig.Run()[0].outcome, SlotOutcome::Pass);
        EXPECT_EQ(rig.units[0].Param(P::FreqComp), calibration ? StationRig::kFreqComp : own);
        EXPECT_EQ(rig.units[0].Param(P::ShutdownDelay), StationRig::kShutdownDelay);
    }
}

TEST(Station, UnitsThatShareASerialNumberPassSideBySide) {
    // Fresh units off a line may all carry one identity: one slot's write under way is no open
    // journal entry for the unit in the next slot, and neither overwrites the other's entry or backup.
    StationRig rig;
    // All four units get the identity of slot 0, 101 and 5001.
    for (TransmitterModel& unit : rig.units) {
        unit.SetParam(P::SystemAddress, 101);
        unit.SetParam(P::ProductionNumber, 5001);
    }
    const std::map<int, SlotResult> results = rig.Run();
    ASSERT_EQ(results.size(), 4u);
    QSet<QString> journals;
    QSet<QString> backups;
    for (const auto& [slot, result] : results) {
        EXPECT_EQ(result.outcome, SlotOutcome::Pass) << slot << StationTexts::Reason(result, 0).toStdString();
        journals.insert(result.journal);
        backups.insert(result.backup);
    }
    // Four distinct journal ids and four distinct backup paths show that no slot reused another's.
    EXPECT_EQ(journals.size(), 4);
    EXPECT_EQ(backups.size(), 4);
}

}  // namespace

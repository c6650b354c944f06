#include <gtest/gtest.h>

#include <functional>

#include "files/WriteJournal.h"
#include "lang/CaptionTable.h"
#include "params/WriteRig.h"

namespace {

using P = ParamCatalog::Slot;

// A write with an interpreter image and a display table, then the parameters: every phase puts
// packets on the wire.
void PrepareWrite(WriteRig& rig) {
    rig.LoadValues({{P::ShutdownDelay, "800"}}, 3);
    rig.logic.file.strInterperterImage = QByteArray(40, 'I');
    rig.logic.file.strDisplay_tableImage = QByteArray(12, 'e');
    rig.logic.file.ExtDataLocked = false;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
}

// Request number, as the transmitter counts them, of the first packet of the write that `first`
// picks out, found by running the same write without faults.
quint64 RequestOf(const std::function<bool(const QByteArray&, bool flashed)>& first) {
    WriteRig probe(3, 40);
    PrepareWrite(probe);
    const quint64 before = probe.port.requestsReceived();
    probe.logic.cmdConfigWrite();
    const std::vector<QByteArray> log = probe.device().PacketLog();
    bool flashed = false;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (first(log[i], flashed)) return before + i + 1;
        if (GetPacketType(log[i]) == PacketType::FlashConfig) flashed = true;
    }
    ADD_FAILURE() << "no such packet";
    return 0;
}

struct CutCase {
    const char* name;
    std::function<bool(const QByteArray&, bool)> at;
    const char* phase;
    const char* lastBlock;
};

// The link is cut (the adapter pulled out) in each phase of a write in turn: the journal keeps the
// entry open at that phase, the next detection of the unit names it before anything else, and
// restoring the entry's backup leaves the unit with the values it had before the write.
TEST(JournalPhases, ALinkCutInEachPhaseLeavesAnOpenEntryThatRestoringResolves) {
    const CutCase cases[] = {
        {"block",
         [](const QByteArray& p, bool) { return GetPacketIndex(p) == 0x4200 && GetPacketSubindex(p) == 1; },
         "block DISPLAY_TABLE", "INTERPRETER"},
        {"parameters",
         [](const QByteArray& p, bool) {
             return GetPacketType(p) == PacketType::Upload &&
                    GetPacketIndex(p) == ParamCatalog::At(P::ShutdownDelay).HexAdd;
         },
         "parameters", "DISPLAY_TABLE"},
        {"flash", [](const QByteArray& p, bool) { return GetPacketType(p) == PacketType::FlashConfig; },
         "flash", "DISPLAY_TABLE"},
        {"readback",
         [](const QByteArray& p, bool flashed) {
             return flashed && GetPacketType(p) == PacketType::DownloadRequest;
         },
         "readback", "DISPLAY_TABLE"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 cut = RequestOf(c.at);
        WriteRig rig(3, 40);
        const SlotTable<QString> before = rig.logic.shadow.DeviceValues;
        PrepareWrite(rig);
        rig.port.faults().portLostAt = cut;
        rig.logic.cmdConfigWrite();

        const WriteJournal journal(rig.logic.JournalFolder());
        const QList<JournalEntry> open = journal.OpenEntries().open;
        ASSERT_EQ(open.size(), 1);
        const JournalEntry entry = open.first();
        EXPECT_EQ(entry.phase, c.phase);
        EXPECT_EQ(entry.lastBlock, c.lastBlock);
        EXPECT_EQ(entry.blocks, (QStringList{"INTERPRETER", "DISPLAY_TABLE"}));
        EXPECT_EQ(entry.configId, 3);
        EXPECT_FALSE(entry.serial.isEmpty());
        EXPECT_EQ(entry.backup, rig.logic.writer.LastBackup());
        EXPECT_TRUE(entry.values.contains({QStringLiteral("ShutdownDelay"), QStringLiteral("800")}));

        // Plugged back in: the first thing said is the open entry; "write the plan again" No,
        // "restore the backup" Yes.
        rig.port.setFaults(SimFaults{});
        rig.logic.ClearFileData();
        rig.Forget();
        rig.dialogs.defaultAnswer = MsgAnswer::No;
        rig.dialogs.answers = {MsgAnswer::No, MsgAnswer::Yes};
        rig.Connect();
        ASSERT_FALSE(rig.dialogs.shown.empty());
        EXPECT_TRUE(rig.dialogs.shown.front().text.startsWith(
            Caption("msg.journal.open", 0).arg(entry.id).section(',', 0, 0)))
            << rig.dialogs.shown.front().text.toStdString();
        EXPECT_TRUE(rig.dialogs.shown.front().text.contains(entry.id));
        EXPECT_TRUE(journal.OpenEntries().open.isEmpty()) << rig.dialogs.Texts().join("|").toStdString();
        EXPECT_EQ(journal.Find(entry.id)->outcome, "restored");

        rig.logic.cmdRead();
        rig.RunUntilIdle();
        for (int slot = P::SystemAddress; slot <= ParamCatalog::kLast; ++slot)
            EXPECT_EQ(rig.logic.shadow.DeviceValues[slot], before[slot])
                << ParamCatalog::At(slot).Name.toStdString();
    }
}

// A refused write leaves its entry open; at the next detection Yes to "write the plan again" sends
// the plan and closes the entry.
TEST(JournalPhases, WritingThePlanAgainClosesTheEntry) {
    WriteRig rig(3, 40);
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.port.faults().answerTypeFor[rig.port.requestsReceived() + 2 + 5] = PacketType::OperationFailed;
    rig.logic.cmdConfigWrite();
    ASSERT_TRUE(rig.logic.writer.StoppedBeforeFlash());
    const WriteJournal journal(rig.logic.JournalFolder());
    ASSERT_EQ(journal.OpenEntries().open.size(), 1);
    const QString id = journal.OpenEntries().open.first().id;
    ASSERT_NE(rig.device().Param(P::ShutdownDelay), 900);

    rig.port.setFaults(SimFaults{});
    rig.logic.ClearFileData();
    rig.dialogs.answers = {MsgAnswer::Yes};
    rig.Connect();
    EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 900);
    EXPECT_TRUE(journal.OpenEntries().open.isEmpty());
    EXPECT_EQ(journal.Find(id)->outcome, "rewritten");
}

TEST(JournalPhases, ACompletedWriteClosesItsEntryAndAnUnwritableJournalSendsNothing) {
    WriteRig rig(3, 40);
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.cmdConfigWrite();
    const WriteJournal journal(rig.logic.JournalFolder());
    const JournalEntry& written = rig.logic.journalRecorder.Current();
    ASSERT_FALSE(written.id.isEmpty());
    EXPECT_FALSE(journal.Find(written.id)->open);
    EXPECT_EQ(journal.Find(written.id)->phase, "readback");
    EXPECT_TRUE(journal.OpenEntries().open.isEmpty());

    // A file where the folder should be: the entry cannot be stored, and the write stops before
    // its first packet.
    QDir(journal.Path()).removeRecursively();
    QFile blocker(journal.Path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    rig.Forget();
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "700";
    rig.logic.cmdConfigWrite();
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_TRUE(rig.Titles().contains(Caption("msg.journal.folder.title", 0)));
    EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 900);
}

}  // namespace

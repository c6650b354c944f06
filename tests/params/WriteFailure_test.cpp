#include <gtest/gtest.h>

#include "WriteRig.h"
#include "lang/CaptionTable.h"

namespace {

using P = ParamCatalog::Slot;

const QString kDone = "        Done!     ";
constexpr int kTransmitPower = 7;

// Request number (as the transmitter counts them) of the k-th packet of the next write: after
// detection's two reads, k = 1 is the write's first packet.
quint64 NthWritePacket(WriteRig& rig, int k) { return rig.port.requestsReceived() + 2 + k; }

const ScriptedDialogs::Shown* FailureMessage(const WriteRig& rig) {
    for (const auto& shown : rig.dialogs.shown)
        if (shown.title == "Write incomplete") return &shown;
    return nullptr;
}

TEST(WriteFailure, TimeOutDuringTheParametersIsReportedAndTheToolStaysUsable) {
    WriteRig rig(3, 40);
    rig.port.faults().stopAnsweringAfter = NthWritePacket(rig, 5);  // ConfigEnable and 4 values get through
    rig.logic.cmdConfigWrite();

    const auto* failure = FailureMessage(rig);
    ASSERT_NE(failure, nullptr) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(failure->icon, MsgIcon::Critical);
    EXPECT_TRUE(rig.dialogs.Texts().contains(Caption("msg.timeout.text", 0)));
    EXPECT_FALSE(rig.dialogs.Texts().contains(kDone));
    // Type 3 sends OptMantisse, ConfigID, the shared address packet, ShutdownDelay, then AutoPowerdown.
    EXPECT_FALSE(failure->text.contains("ShutdownDelay"));
    EXPECT_TRUE(failure->text.contains("AutoPowerdown, TransmitPower, ")) << failure->text.toStdString();
    // A failed write names its backup too: that is when it is needed.
    EXPECT_TRUE(failure->text.endsWith(
        "FlashConfig\r\nPlease check the connection, read the device and write again.\r\n\r\n"
        "Backup of the values before this write: " +
        rig.logic.writer.LastBackup()))
        << failure->text.toStdString();
    EXPECT_FALSE(rig.logic.writer.LastBackup().isEmpty());
    EXPECT_TRUE(rig.logic.shadow.ParamModified[7]);  // TransmitPower: still to be sent
    EXPECT_FALSE(rig.logic.shadow.ParamModified[P::ShutdownDelay]);
    EXPECT_FALSE(rig.logic.engine.Running());
    EXPECT_TRUE(rig.logic.engine.QueueEmpty());
    EXPECT_FALSE(rig.logic.progress.visible);

    // The transmitter answers again: reading and writing work as before.
    rig.port.setFaults(SimFaults{});
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], "500");
    rig.Forget();
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.cmdConfigWrite();
    EXPECT_EQ(FailureMessage(rig), nullptr) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 900);
}

TEST(WriteFailure, TimeOutInAnExtendedDataBlockStopsTheWrite) {
    WriteRig rig(3, 40);
    rig.LoadValues({{P::ShutdownDelay, "800"}}, 3);
    rig.logic.file.strInterperterImage = QByteArray(40, 'I');
    rig.logic.file.strDisplay_tableImage = QByteArray(12, 'e');
    rig.logic.file.ExtDataLocked = false;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.port.faults().stopAnsweringAfter = NthWritePacket(rig, 3);
    rig.logic.cmdConfigWrite();

    const auto* failure = FailureMessage(rig);
    ASSERT_NE(failure, nullptr) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_TRUE(failure->text.contains("INTERPRETER, DISPLAY_TABLE, ConfigID, ShutdownDelay"))
        << failure->text.toStdString();
    EXPECT_FALSE(rig.dialogs.Texts().contains(kDone));
    // One time-out message only: nothing was queued behind the dead block.
    EXPECT_EQ(rig.dialogs.Texts().count(Caption("msg.timeout.text", 0)), 1);
    EXPECT_FALSE(rig.WasWritten(ConfigEnablePacket()));
    EXPECT_EQ(rig.device().LogSize(), 2u + 3u);
}

struct RefusalCase {
    const char* name;
    bool extended;
    int refusedPacket;  // of the write, counted from 1; 0 for FlashConfig
    const char* affected;
    bool flashSent;  // only a refused FlashConfig itself went out: anything refused before it stops the write
};

class WriteRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WriteRefusal, ARefusedPacketIsNamedInsteadOfDone) {
    const RefusalCase c = GetParam();
    WriteRig rig(3, 40);
    if (c.extended) {
        rig.LoadValues({{P::ShutdownDelay, "800"}}, 3);
        rig.logic.file.strDisplay_tableImage = QByteArray(12, 'e');
        rig.logic.file.ExtDataLocked = false;
    }
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    const int packet = c.refusedPacket > 0 ? c.refusedPacket : int(EveryValue(rig.logic.shadow).size());
    rig.port.faults().answerTypeFor[NthWritePacket(rig, packet)] = PacketType::OperationFailed;
    rig.logic.cmdConfigWrite();

    const auto* failure = FailureMessage(rig);
    ASSERT_NE(failure, nullptr) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(failure->text.split("\r\n").at(2), c.affected);
    EXPECT_FALSE(rig.dialogs.Texts().contains(kDone));
    EXPECT_EQ(rig.WasWritten(FlashConfigPacket()), c.flashSent);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, WriteRefusal,
    ::testing::Values(RefusalCase{"OptMantisse", false, 2, "OptMantisse", false},
                      RefusalCase{"SharedAddress", false, 4, "SystemAddress, OemCode, ProdGrp", false},
                      RefusalCase{"Flash", false, 0, "FlashConfig", true},
                      RefusalCase{"DisplayTable", true, 5, "DISPLAY_TABLE, ConfigID, ShutdownDelay", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What the device took between ConfigEnable and FlashConfig is all or nothing: a refusal (one
// OperationFailed, or a ChkError to every try) stops the write before FlashConfig and the reset drops
// what was taken, so the device keeps its old values and none of the new ones.
TEST(WriteFailure, ARefusedUploadSendsNoFlashConfigAndTheDeviceKeepsItsOldValues) {
    struct Case {
        const char* name;
        std::vector<quint8> answers;  // to the TransmitPower Upload and its repeats
    };
    for (const Case& c :
         {Case{"OperationFailed", {PacketType::OperationFailed}},
          Case{"ChkError thrice", {PacketType::ChkError, PacketType::ChkError, PacketType::ChkError}}}) {
        SCOPED_TRACE(c.name);
        WriteRig rig(3, 40);
        const auto shutdownBefore = rig.device().Param(P::ShutdownDelay);
        const auto powerBefore = rig.device().Param(kTransmitPower);
        rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "600";  // sent before TransmitPower
        rig.logic.shadow.ShadowValues[kTransmitPower] = "20";
        const quint64 transmitPower = NthWritePacket(rig, 7);
        for (std::size_t k = 0; k < c.answers.size(); ++k)
            rig.port.faults().answerTypeFor[transmitPower + k] = c.answers[k];
        rig.logic.cmdConfigWrite();

        EXPECT_FALSE(rig.WasWritten(FlashConfigPacket()));
        EXPECT_TRUE(rig.device().Pending().empty());  // reset: nothing unflashed stays in use
        const auto* failure = FailureMessage(rig);
        ASSERT_NE(failure, nullptr) << rig.dialogs.Texts().join("|").toStdString();
        EXPECT_EQ(failure->text.split("\r\n").at(2), "TransmitPower");
        EXPECT_TRUE(failure->text.contains(Caption("msg.write.stoppedBeforeFlash", 0)));
        EXPECT_TRUE(rig.logic.writer.StoppedBeforeFlash());
        // Nothing of the write is kept: every value stays marked for the next one.
        EXPECT_TRUE(rig.logic.shadow.ParamModified[P::ShutdownDelay]);

        rig.port.setFaults(SimFaults{});
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        EXPECT_EQ(rig.logic.shadow.DeviceValues[P::ShutdownDelay], QString::number(*shutdownBefore));
        EXPECT_EQ(rig.logic.shadow.DeviceValues[kTransmitPower], QString::number(*powerBefore));
    }
}

// Extended data take effect block by block: a refused block stops the write before the parameters,
// and the message names the last block completed.
TEST(WriteFailure, ARefusedBlockStopsBeforeTheParametersAndNamesTheLastBlockDone) {
    WriteRig rig(3, 40);
    rig.LoadValues({{P::ShutdownDelay, "800"}}, 3);
    rig.logic.file.strInterperterImage = QByteArray(40, 'I');  // EraseIL2 and 10 Uploads
    rig.logic.file.strDisplay_tableImage = QByteArray(12, 'e');
    rig.logic.file.ExtDataLocked = false;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.port.faults().answerTypeFor[NthWritePacket(rig, 13)] =
        PacketType::OperationFailed;  // 2nd table packet
    rig.logic.cmdConfigWrite();

    EXPECT_FALSE(rig.WasWritten(ConfigEnablePacket()));
    EXPECT_EQ(rig.logic.writer.LastBlockDone(), "INTERPRETER");
    const auto* failure = FailureMessage(rig);
    ASSERT_NE(failure, nullptr) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_TRUE(failure->text.contains(Caption("msg.write.lastBlockDone", 0).arg("INTERPRETER")))
        << failure->text.toStdString();
    EXPECT_NE(rig.device().Param(P::ShutdownDelay), 800);
}

TEST(WriteFailure, ARefusedParameterStaysMarkedForTheNextWrite) {
    WriteRig rig(3, 40);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
    rig.port.faults().answerTypeFor[NthWritePacket(rig, 2)] = PacketType::OperationFailed;
    rig.logic.cmdConfigWrite();
    ASSERT_NE(FailureMessage(rig), nullptr);
    EXPECT_TRUE(rig.logic.shadow.ParamModified[P::ShutdownDelay]);

    rig.port.setFaults(SimFaults{});
    rig.Forget();
    rig.logic.cmdConfigWrite();
    EXPECT_EQ(rig.Written(),
              (std::vector<Sent>{ConfigEnablePacket(), UploadOf(P::ShutdownDelay), FlashConfigPacket()}));
    EXPECT_EQ(FailureMessage(rig), nullptr);
    EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 900);
}

}  // namespace

namespace {

TEST(WriteFailure, WaitingForATransferThatNeverEndsGivesUpAndCancelsIt) {
    // No main timer: nothing ever sends, as if the pump had stopped.
    QTemporaryDir settingsDir;
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic(port, clock, view, dialogs, lister,
                    MainLogic::Environment{settingsDir.path(), QLocale(QLocale::English), false, {}, {}, {}});
    for (int sub = 0; sub < 3; ++sub) logic.engine.SendPacket(PacketType::Upload, 0x4000, sub);
    logic.engine.Start();

    EXPECT_FALSE(logic.writer.WaitTransferDone());
    EXPECT_EQ(clock.TickCount(), WriteProcedure::kWaitMarginMs + 4 * WriteProcedure::kWaitPerPacketMs);
    EXPECT_FALSE(logic.engine.Running());
    EXPECT_TRUE(logic.engine.QueueEmpty());
}

}  // namespace

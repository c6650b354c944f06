// Retries that rescue a transfer, information reads that leave the working copy alone, and a port
// that the operating system gives up on in the middle of a transfer.

#include <gtest/gtest.h>

#include "lang/CaptionTable.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "params/WriteRig.h"

namespace {

constexpr int kPower = 7;  // TransmitPower

TEST(Retries, ALostAnswerIsAskedForAgainAndTheReadCompletes) {
    SimRig rig;
    rig.Connect();
    rig.view.debugLines.clear();
    const quint64 first = rig.port.requestsReceived();
    rig.port.faults().dropAnswerTo = {first + 6};
    rig.port.faults().corruptAnswerTo = {first + 12};
    rig.logic.cmdRead();
    rig.RunUntilIdle();

    EXPECT_TRUE(rig.logic.engine.Complete());
    EXPECT_EQ(rig.logic.shadow.ShadowValues[kPower], QString::number(*rig.device().Param(kPower)));
    const QStringList retries = rig.view.debugLines.filter(QStringLiteral("TxRetry 1: "));
    ASSERT_EQ(retries.size(), 2);
    // The repeated request is the one whose answer was lost.
    const QByteArray lost = rig.device().LoggedPacket(std::size_t(first + 5));
    EXPECT_EQ(rig.device().LoggedPacket(std::size_t(first + 6)), lost);
    EXPECT_TRUE(retries[0].endsWith(QString::fromLatin1(lost.toHex().toUpper())));
}

TEST(Retries, ALostAnswerDuringAWriteCostsOneRepeatedPacketAndTheWriteSucceeds) {
    WriteRig rig(3, 60);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.logic.shadow.ShadowValues[kPower] = QStringLiteral("20");
    rig.logic.shadow.ParamModified[kPower] = true;
    // Detection's two reads, ConfigEnable, then the Upload whose completion is lost.
    rig.port.faults().dropAnswerTo = {rig.port.requestsReceived() + 4};
    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();

    EXPECT_FALSE(rig.logic.writer.Failed());
    EXPECT_EQ(rig.device().Param(kPower), 20);
    EXPECT_EQ(rig.Written(), (std::vector<Sent>{ConfigEnablePacket(), UploadOf(kPower), UploadOf(kPower),
                                                FlashConfigPacket()}));
    EXPECT_FALSE(rig.Titles().contains(CaptionEn(QStringLiteral("msg.write.failed.title"))));
}

TEST(InformationRead, ShowsTheDevicesInterpreterNumberWithoutAReadBefore) {
    for (bool interpreterOnly : {false, true}) {
        SCOPED_TRACE(interpreterOnly ? "cmdIR" : "cmdInfoRead");
        SimRig rig;
        rig.Connect();
        if (interpreterOnly)
            rig.logic.cmdIR();
        else
            rig.logic.cmdInfoRead();
        rig.RunUntilIdle();
        EXPECT_EQ(rig.view.texts.value(QStringLiteral("lblInfo(5)")),
                  QString::number(*rig.device().Param(ParamCatalog::InterpreterSelect)));
        EXPECT_TRUE(rig.logic.engine.Complete());
    }
}

TEST(InformationRead, AnEditSurvivesInfoAndInterpreterReads) {
    SimRig rig;
    rig.Connect();
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    rig.logic.shadow.ShadowValues[kPower] = QStringLiteral("12");
    rig.logic.shadow.ParamModified[kPower] = true;

    rig.logic.cmdInfoRead();
    rig.RunUntilIdle();
    rig.logic.cmdIR();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.logic.shadow.ShadowValues[kPower], QStringLiteral("12"));
    EXPECT_TRUE(rig.logic.shadow.ParamModified[kPower]);
}

TEST(InformationRead, ARepeatedNameSliceCannotGarbleTheInterpreterName) {
    SimRig rig;
    rig.Connect();
    SimInterpreterInfo info;
    info.name = "CRANE-LOE-LOGIC-V2";
    info.day = 3;
    rig.device().SetInterpreterInfo(int(*rig.device().Param(ParamCatalog::InterpreterSelect)), info);
    rig.port.faults().repeatEveryAnswer = true;
    rig.logic.cmdInfoRead();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.view.texts.value(QStringLiteral("lblInfo(6)")), QStringLiteral("CRANE-LOE-LOGIC-V2"));
    EXPECT_GT(rig.logic.engine.StrayCount(), 0);
}

// The adapter pulled out in the middle of a read and of a write: one message, the port marked
// unusable, the transfer ended, and choosing the port again works.
TEST(PortFailure, AnUnpluggedAdapterEndsTheTransferWithOneMessageAndTheToolReconnects) {
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "write" : "read");
        WriteRig rig(3, 60);
        rig.logic.shadow.ShadowValues[kPower] = QStringLiteral("20");
        rig.logic.shadow.ParamModified[kPower] = true;
        const auto storedBefore = rig.device().Stored().Entries();
        rig.port.faults().portLostAt = rig.port.requestsReceived() + 6;
        // Reading over the edit, or connecting again while the failed write left it, asks first.
        if (writing) {
            rig.logic.cmdConfigWrite();
        } else {
            rig.dialogs.answers = {MsgAnswer::Discard};
            rig.logic.cmdRead();
        }
        rig.RunUntilIdle(600'000);

        EXPECT_TRUE(rig.logic.engine.Idle());
        EXPECT_FALSE(rig.logic.portState.ZRTPortFound);
        EXPECT_FALSE(rig.logic.portState.intComPort.IsSet());
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_EQ(rig.Titles().count(CaptionEn(QStringLiteral("msg.portLost.title"))), 1);
        EXPECT_FALSE(rig.logic.engine.Complete());
        EXPECT_EQ(rig.device().Stored().Entries(), storedBefore);
        // Nothing keeps writing into the dead port.
        const quint64 requests = rig.port.requestsReceived();
        rig.Run(10'000);
        EXPECT_EQ(rig.port.requestsReceived(), requests);

        rig.dialogs.shown.clear();
        if (writing) rig.dialogs.answers = {MsgAnswer::Discard};
        rig.logic.ChooseComEntry(0);
        EXPECT_TRUE(rig.logic.portState.ZRTPortFound);
        EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 3);
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        EXPECT_TRUE(rig.logic.engine.Complete());
    }
}

}  // namespace

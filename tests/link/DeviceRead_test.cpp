/*
 * Drives the main logic against a simulated transmitter through SimRig. It compares the requests
 * the device model logged with the sequence the parameter catalogue implies, and the shown values
 * with what the model holds. Most tests connect first and clear the log, so only the operation's
 * own requests are counted. The tests cover the full read for each ConfigID, the information read
 * by access level, and the choice of interpreter object. They also cover detection failures, a
 * missing port, and received frames that are split, noisy, doubled or damaged.
 */
#include <gtest/gtest.h>

#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "sim/TransmitterDictionary.h"
#include "support/ExpectedDeviceText.h"
#include "support/SimRig.h"

namespace {

// The defaulted equality (C++20) lets EXPECT_EQ compare whole request vectors.
struct Request {
    int type;
    int index;
    int sub;
    bool operator==(const Request&) const = default;
};

// Prints failing requests in hex, matching how the indices are written in the tests.
std::ostream& operator<<(std::ostream& os, const Request& r) {
    return os << std::hex << "{" << r.type << "," << r.index << "," << r.sub << "}";
}

// Decodes each logged packet from position `from` onwards into type, index and subindex.
std::vector<Request> Requests(const TransmitterModel& model, std::size_t from = 0) {
    std::vector<Request> requests;
    for (std::size_t i = from; i < model.LogSize(); ++i) {
        const QByteArray p = model.LoggedPacket(i);
        requests.push_back({GetPacketType(p), GetPacketIndex(p), GetPacketSubindex(p)});
    }
    return requests;
}

// Every expected request in these tests is built here with packet type 0x10.
Request Read(int index, int sub) { return {0x10, index, sub}; }

struct ConnectedRig : SimRig {
    // Connecting runs detection, so the log is cleared afterwards. Without that, the detection
    // requests would head every expected list.
    explicit ConnectedRig(int configId) : SimRig(configId) {
        Connect();
        device().ClearLog();
    }
};

class ReadEveryType : public ::testing::TestWithParam<int> {};

TEST_P(ReadEveryType, QueuesTheApplicableReadsInOrderAndShowsTheDevicesValues) {
    const int configId = GetParam();
    ConnectedRig rig(configId);
    // Guards the rest: if detection had not found this ConfigID, the read would not be the one
    // being tested.
    ASSERT_EQ(rig.logic.shadow.DeviceConfigID, configId);

    rig.logic.cmdRead();
    rig.RunUntilIdle();

    // Expected order: object 0x2401 first, then each catalogue parameter 0 to 62 that applies to
    // this ConfigID in catalogue order, then 0x1004 subindices 0 to 3, then 0x1101, then 0x6000
    // subindices 2 to 7 only.
    std::vector<Request> expected{Read(0x2401, 0)};
    for (int n = 0; n <= 62; ++n) {
        const ParamDef& def = ParamCatalog::At(n);
        if (ParamCatalog::AppliesTo(def, configId)) expected.push_back(Read(def.HexAdd, def.SubAdd));
    }
    for (int sub = 0; sub <= 3; ++sub) expected.push_back(Read(0x1004, sub));
    expected.push_back(Read(0x1101, 0));
    for (int sub = 2; sub <= 7; ++sub) expected.push_back(Read(0x6000, sub));
    EXPECT_EQ(Requests(rig.device()), expected);

    for (int n = 0; n <= 62; ++n) {
        if (!ParamCatalog::AppliesTo(ParamCatalog::At(n), configId)) {
            // Parameters that do not apply are never requested, so their shown text must stay
            // empty.
            EXPECT_EQ(rig.logic.shadow.ShadowValues[n], "") << n;
            continue;
        }
        EXPECT_EQ(rig.logic.shadow.ShadowValues[n], ExpectedDeviceText(rig.device(), n))
            << ParamCatalog::At(n).Name.toStdString();
    }
    EXPECT_EQ(rig.logic.shadow.DataConfigID, configId);
    EXPECT_TRUE(rig.dialogs.Texts().filter("T I M E O U T").isEmpty());
}

// One run per ConfigID the tests expect to be read.
INSTANTIATE_TEST_SUITE_P(AllConfigIds, ReadEveryType, ::testing::Values(1, 2, 3, 4, 5, 10, 50, 51, 52, 53));

TEST(DeviceRead, ShowsInformationTextsOperatingTimeAndInterpreter) {
    ConnectedRig rig(3);
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    const ControlTexts& c = rig.logic.controls();
    EXPECT_EQ(c.Text("lblInfo(3)"), "VT-3 Handheld");
    // The operating time shows both as "hours:minutes:seconds" and as the hours and minutes label.
    EXPECT_EQ(c.Text("lblInfo(4)"), "1234:05:09");
    EXPECT_EQ(c.Text("lblOpHours"), "1234 h 05 min");
    EXPECT_EQ(c.Text("lblInfo(5)"), "1");
    EXPECT_EQ(c.Text("lblInfo(6)"), "CraneControlStd");  // pairs of characters, each trimmed
    // The full read asks for the name only; the time stamp comes with the information read.
    rig.logic.cmdInfoRead();
    rig.RunUntilIdle();
    EXPECT_EQ(c.Text("lblInfo(7)"), "7.3.2021  14:25:36");
    // The stored date uses a slash between date and time, while the label shows two spaces.
    EXPECT_EQ(rig.logic.info.ActualInterpreterDate, "7.3.2021/14:25:36");
}

TEST(DeviceRead, ImplausibleInterpreterTimeStampShowsQuestionMarks) {
    ConnectedRig rig(3);
    rig.device().SetInterpreterInfo(1, SimInterpreterInfo{0, 0, 25, 1, 1, 2021, "X"});
    rig.logic.cmdInfoRead();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.logic.controls().Text("lblInfo(6)"), "???");
    EXPECT_EQ(rig.logic.controls().Text("lblInfo(7)"), "???");
}

// Selections 1, 2 and 3 pick objects 0x6000, 0x7100 and 0x7101. Selection 0 reads no interpreter
// information.
TEST(DeviceRead, InterpreterSelectionChoosesTheInformationObject) {
    struct Case {
        int selected;
        int index;  // 0: no interpreter information is read
    } cases[] = {{1, 0x6000}, {2, 0x7100}, {3, 0x7101}, {0, 0}};
    for (const Case& c : cases) {
        ConnectedRig rig(3);
        rig.device().SetParam(ParamCatalog::InterpreterSelect, c.selected);
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        int interpreterReads = 0;
        for (const Request& r : Requests(rig.device()))
            if (r.index >= 0x6000) {
                EXPECT_EQ(r.index, c.index);
                ++interpreterReads;
            }
        EXPECT_EQ(interpreterReads, c.index ? 6 : 0) << c.selected;
    }
}

TEST(DeviceRead, InfoReadAddsTheLongTextFromService) {
    // Only level 40 and above adds the 65 long-text reads (0x1001 subindices 0 to 64), and these
    // come before everything else. The information read then takes 0x6000 subindices 0 to 7, not
    // just the name.
    for (const int level : {30, 40}) {
        ConnectedRig rig(3);
        rig.logic.level.blnAuthLevel = static_cast<qint16>(level);
        rig.logic.cmdInfoRead();
        rig.RunUntilIdle();
        std::vector<Request> expected;
        if (level >= 40)
            for (int sub = 0; sub <= 64; ++sub) expected.push_back(Read(0x1001, sub));
        expected.push_back(Read(0x2401, 0));
        for (int sub = 0; sub <= 1; ++sub) expected.push_back(Read(0x1002, sub));
        for (int sub = 0; sub <= 4; ++sub) expected.push_back(Read(0x1003, sub));
        for (int sub = 0; sub <= 3; ++sub) expected.push_back(Read(0x1004, sub));
        expected.push_back(Read(0x1101, 0));
        for (int sub = 0; sub <= 7; ++sub) expected.push_back(Read(0x6000, sub));
        EXPECT_EQ(Requests(rig.device()), expected) << level;
    }
}

TEST(DeviceRead, InfoReadAtServiceFillsTheLongText) {
    ConnectedRig rig(3);
    rig.logic.level.blnAuthLevel = 40;
    rig.logic.cmdInfoRead();
    rig.RunUntilIdle();
    // The source box shows the first 260 characters of the long text.
    EXPECT_EQ(rig.logic.controls().Text("txtSource").toLatin1(), rig.device().InfoText(0x1001).left(260));
}

TEST(DeviceRead, WithoutDeviceTheReadRedetects) {
    SimRig rig(3);
    // Without a connection, no packet reaches the device and the time-out message stays
    // suppressed. The enable log starts by disabling cmdRead and ends by enabling cmdResetMe.
    rig.logic.cmdRead();  // no port: only the redetection's clearing and buttons
    rig.RunUntilIdle();
    EXPECT_EQ(rig.device().LogSize(), 0u);
    EXPECT_TRUE(rig.logic.engine.TimeoutMessageSuppressed());
    ASSERT_GE(rig.view.enabledLog.size(), 12);
    EXPECT_EQ(rig.view.enabledLog.first(), qMakePair(QString("cmdRead"), false));
    EXPECT_EQ(rig.view.enabledLog.last(), qMakePair(QString("cmdResetMe"), true));
}

TEST(DeviceRead, ADeviceThatStopsAnsweringKeepsWhatWasReadSilently) {
    ConnectedRig rig(3);
    // Once answers stop, the value read early (the system address) is kept and the last parameter
    // stays empty, with no time-out dialog shown.
    rig.port.faults().stopAnsweringAfter = 8;
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    EXPECT_TRUE(rig.dialogs.Texts().filter("T I M E O U T").isEmpty());
    EXPECT_EQ(rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress],
              ExpectedDeviceText(rig.device(), ParamCatalog::SystemAddress));
    EXPECT_EQ(rig.logic.shadow.ShadowValues[62], "");
}

// DetectDevice without a port sends nothing, shows no dialog and leaves ConfigID 0.
TEST(Detection, NoPortQueuesNothingAndSaysNothing) {
    SimRig rig(3);
    rig.logic.detection.DetectDevice();
    EXPECT_EQ(rig.device().LogSize(), 0u);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 0);
    EXPECT_TRUE(rig.logic.engine.TimeoutMessageSuppressed());
}

TEST(Detection, ADeadOrZeroDeviceIsNotDetected) {
    // Two variants: no answers at all, and an answer reporting ConfigID 0. Both must end in "not
    // detected", but only the silent device also produces a time-out.
    for (const bool zero : {false, true}) {
        SimRig rig(3);
        rig.port.faults().noAnswers = !zero;
        rig.port.faults().reportConfigIdZero = zero;
        rig.Connect();
        EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 0);
        const QStringList texts = rig.dialogs.Texts();
        EXPECT_TRUE(texts.contains("Device not detected.\r\nPlease check your serial connection! ")) << zero;
        EXPECT_EQ(rig.dialogs.shown.last().title, "Error");
        // The first request's time-out is the only other message.
        EXPECT_EQ(texts.filter("T I M E O U T").size(), zero ? 0 : 1);
    }
}

// With language index 1, the same failure shows the German text and title.
TEST(Detection, GermanMessage) {
    SimRig rig(3);
    rig.logic.language.ActLanguage = 1;
    rig.port.faults().reportConfigIdZero = true;
    rig.Connect();
    EXPECT_EQ(rig.dialogs.shown.last().text, "Gerät nicht gefunden.\r\nBitte serielle Verbindung prüfen! ");
    EXPECT_EQ(rig.dialogs.shown.last().title, "Fehler");
}

// The noise is built with an explicit length of 8 because it holds a NUL byte, which would end a
// plain C-string copy early. Each variant checks the first and the last catalogue values to show
// the whole read survived.
TEST(Receive, FramesSurviveAnyChunkingAndNoise) {
    struct Case {
        const char* name;
        std::function<void(SimFaults&)> fault;
    } cases[] = {
        {"three chunks",
         [](SimFaults& f) {
             // Splits each answer at offsets 2 and 17, which makes three chunks.
             f.splitAnswerAt = {2, 17};
         }},
        {"noise before @", [](SimFaults& f) { f.noiseBeforeFrame = QByteArray("\x00\xFFzz@@1\r", 8); }},
        {"two frames in one chunk", [](SimFaults& f) { f.twoFramesInOneChunk = true; }},
    };
    for (const Case& c : cases) {
        ConnectedRig rig(5);
        c.fault(rig.port.faults());
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        EXPECT_EQ(rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress],
                  ExpectedDeviceText(rig.device(), ParamCatalog::SystemAddress))
            << c.name;
        EXPECT_EQ(rig.logic.shadow.ShadowValues[62], ExpectedDeviceText(rig.device(), 62)) << c.name;
    }
}

TEST(Receive, AFrameWithAWrongCheckByteIsNotProcessed) {
    ConnectedRig rig(3);
    rig.port.faults().corruptCheckByte = true;
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    // With every check byte wrong, none of the catalogue values 2 to 62 is filled.
    for (int n = 2; n <= 62; ++n) EXPECT_EQ(rig.logic.shadow.ShadowValues[n], "") << n;
    // The damaged answer is asked for twice more; then the wait ends by time-out.
    EXPECT_EQ(rig.device().LogSize(), std::size_t(TransferEngine::kMaxTries));
}

TEST(Receive, SignedBytesFreqCompAndDates) {
    ConnectedRig rig(3);
    // The test expects the byte 0xFF in this signed parameter to show as -1, FreqComp 7 to show as
    // -3, and the date in day.month.year form.
    rig.device().SetParam(30, 0xFF);  // MinRSSI, signed
    rig.device().SetParam(ParamCatalog::FreqComp, 7);
    rig.device().SetParam(ParamCatalog::ProductionDate, TransmitterDictionary::DateValue(24, 12, 2019));
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.logic.shadow.ShadowValues[30], "-1");
    EXPECT_EQ(rig.logic.shadow.ShadowValues[ParamCatalog::FreqComp], "-3");
    EXPECT_EQ(rig.logic.shadow.ShadowValues[ParamCatalog::ProductionDate], "24.12.2019");
}

}  // namespace

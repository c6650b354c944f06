// The pump at the pace of the line, in virtual time: the next packet leaves in the event that brought
// the answer; the 10 ms tick still counts the time-out; detection waits its full time for late answers.

#include <gtest/gtest.h>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "support/SimRig.h"

namespace {

// Remembers when frames were written and when answers arrived, to the virtual nanosecond.
class TimedPort : public SimulatedPort {
  public:
    explicit TimedPort(VirtualClock& clock) : SimulatedPort(clock, 3), clock_(clock) {}
    bool write(const QByteArray& bytes) override {
        writesNs.push_back(clock_.NowNs());
        return SimulatedPort::write(bytes);
    }
    void setEventHandler(EventHandler handler) override {
        SimulatedPort::setEventHandler([this, handler = std::move(handler)](CommEvent event) {
            if (event == CommEvent::Receive) answersNs.push_back(clock_.NowNs());
            handler(event);
        });
    }
    std::vector<qint64> writesNs;
    std::vector<qint64> answersNs;

  private:
    VirtualClock& clock_;
};

struct TimedRig {
    TimedRig()
        : port(clock),
          logic(port, clock, view, dialogs, lister,
                MainLogic::Environment{dir.path(), QLocale(QLocale::English), false, {}, {}, {}}) {
        lister.entries = {PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()}};
        logic.level.blnAuthLevel = 10;
        // Reading the "connected" message gives the transmitter time to boot.
        dialogs.onShow = [this](const ScriptedDialogs::Shown&) { clock.WaitMs(SimRig::kReadingTimeMs); };
        logic.InitParamTables();
        logic.StartMainTimer();
        logic.BuildComMenu();
        logic.ChooseComEntry(0);
    }
    QTemporaryDir dir;
    VirtualClock clock;
    TimedPort port;
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic;
};

constexpr qint64 kCharNs = 260'417;  // 10 bits at 38400 baud
constexpr qint64 kDeviceNs = 1'000'000;

TEST(WireSpeed, TheNextPacketLeavesInTheEventThatBroughtTheAnswer) {
    TimedRig rig;
    ASSERT_EQ(rig.logic.shadow.DeviceConfigID, 3);
    rig.port.writesNs.clear();
    rig.port.answersNs.clear();

    rig.logic.cmdRead();
    rig.clock.WaitFor([&] { return rig.logic.engine.AllAnswered(); }, 10'000);
    ASSERT_TRUE(rig.logic.engine.Complete());

    const auto& writes = rig.port.writesNs;
    const auto& answers = rig.port.answersNs;
    ASSERT_GT(writes.size(), 40u);
    ASSERT_EQ(answers.size(), writes.size());
    for (std::size_t k = 0; k < writes.size(); ++k) {
        // Exactly a frame each way plus the device's time: no rounding to whole milliseconds.
        EXPECT_EQ(answers[k] - writes[k], 40 * kCharNs + kDeviceNs) << k;
        // Nothing is left waiting for a tick.
        if (k + 1 < writes.size()) {
            EXPECT_EQ(writes[k + 1], answers[k]) << k;
        }
    }
}

TEST(WireSpeed, ALostAnswerTimesOutAtTheFortiethTickAndTheMessageComesOnceAfterTheLastTry) {
    SimRig rig;
    rig.Connect();
    rig.dialogs.shown.clear();
    rig.port.faults().noAnswers = true;
    rig.view.debugLines.clear();

    rig.logic.engine.SendPacket(PacketType::DownloadRequest, 0x2203, 0);
    rig.logic.engine.Start();
    rig.clock.WaitFor(
        [&] { return rig.logic.engine.TryCount() == 1 && rig.logic.engine.TimeoutCounter() > 0; }, 100);
    const qint64 sent = rig.clock.TickCount();
    // 39 ticks of waiting: still the first try.
    rig.Run(39 * Link::kTickMs);
    EXPECT_EQ(rig.logic.engine.TryCount(), 1);
    rig.Run(Link::kTickMs);
    EXPECT_EQ(rig.logic.engine.TryCount(), 2) << "at " << rig.clock.TickCount() - sent << " ms";
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());

    rig.RunUntilIdle(5000);
    EXPECT_EQ(rig.logic.engine.TryCount(), TransferEngine::kMaxTries);
    EXPECT_EQ(rig.dialogs.Texts(), QStringList{CaptionEn(QStringLiteral("msg.timeout.text"))});
    EXPECT_EQ(rig.view.debugLines.filter(QStringLiteral("TxRetry")).size(), 2);
    EXPECT_EQ(rig.logic.engine.MissingCount(), 1);
}

struct LateCase {
    qint64 lateMs;
    bool detected;
};

TEST(WireSpeed, DetectionCountsAnswersThatComeLateWithinItsWait) {
    for (const LateCase c : {LateCase{700, true}, LateCase{1400, true}, LateCase{1600, false}}) {
        SCOPED_TRACE(c.lateMs);
        SimRig rig;
        rig.logic.engine.SetTimeoutMessageSuppressed(true);
        // The first request goes out at the first tick; its answer then needs 11.4 ms on its own.
        rig.port.faults().lateAnswerTo = {{1, c.lateMs - 21}};
        rig.Connect();
        EXPECT_EQ(rig.logic.shadow.DeviceConfigID, c.detected ? 3 : 0);
        EXPECT_EQ(rig.dialogs.Texts().contains(CaptionEn(QStringLiteral("msg.deviceNotDetected.text"))),
                  !c.detected);
        // Whatever comes after the verdict does not change it.
        rig.Run(3000);
        EXPECT_EQ(rig.logic.shadow.DeviceConfigID, c.detected ? 3 : 0);
    }
}

TEST(WireSpeed, DetectionEndsEarlyOnlyOnceBothAnswersAreIn) {
    SimRig rig;
    // No progress window to keep up and no automatic reset, as in velmora-cli: only the answers count.
    rig.logic.progress.ClosingPauseSeconds = 0;
    rig.logic.options.check01 = rig.logic.options.DisAutoRes = true;
    rig.Connect();
    rig.logic.engine.SetTimeoutMessageSuppressed(true);
    rig.port.faults().dropAnswerTo = {rig.port.requestsReceived() + 2};
    const qint64 start = rig.clock.TickCount();
    rig.logic.detection.DetectDevice();
    EXPECT_GE(rig.clock.TickCount() - start, 1500);
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 3);

    const qint64 second = rig.clock.TickCount();
    rig.logic.detection.DetectDevice();
    EXPECT_LT(rig.clock.TickCount() - second, 50);
}

}  // namespace

/*
 * Drives the transfer pump and the serial link against the simulated transmitter in virtual time,
 * so every wait and time-out is exact. PumpRig joins the pump, the link and a DTR-recording
 * wrapper around the simulated port through one LinkContext. Each Step calls TransmitStep once and
 * then advances the clock one tick, and answers arrive within that tick. The port's event handler
 * stands in for the receive side: each complete frame zeroes the time-out counter and performs any
 * pending automatic reset. The tests cover sending packet by packet, retries and the time-out,
 * closing the transfer and progress, the reset after the last answer, and the waits and messages
 * of opening and resetting the port.
 */
#include "link/TransferPump.h"

#include <gtest/gtest.h>

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/LinkContext.h"
#include "link/SerialLink.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

namespace {

// Records when DTR was switched, and passes everything on to the simulated transmitter.
class DtrRecordingPort : public SerialPort {
  public:
    // Every call is forwarded to the wrapped port unchanged. Only setDtr also logs the virtual
    // time and the new state, so a reset shows up as an off/on pair whose spacing can be checked.
    DtrRecordingPort(SerialPort& inner, Clock& clock) : inner_(inner), clock_(clock) {}
    void setPortName(const QString& name) override { inner_.setPortName(name); }
    QString portName() const override { return inner_.portName(); }
    void setSettings(const QString& settings) override { inner_.setSettings(settings); }
    bool open() override { return inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    QString errorString() const override { return inner_.errorString(); }
    bool write(const QByteArray& bytes) override { return inner_.write(bytes); }
    QByteArray readAll() override { return inner_.readAll(); }
    void setDtr(bool on) override {
        dtrLog.append({clock_.TickCount(), on});
        inner_.setDtr(on);
    }
    void setRts(bool on) override { inner_.setRts(on); }
    void setEventHandler(EventHandler handler) override { inner_.setEventHandler(std::move(handler)); }

    // Each entry is the tick count when DTR was set, paired with the state it was set to.
    QList<QPair<qint64, bool>> dtrLog;

  private:
    SerialPort& inner_;
    Clock& clock_;
};

// The pump, the serial link and the simulated transmitter, stepped by hand: one TransmitStep per tick.
struct PumpRig {
    // Members are built in declaration order: the clock first, then the port and its wrapper, then
    // the states the link reads, then the link, the context and the pump. Each constructor
    // therefore receives objects that already exist.
    PumpRig()
        : port(clock),
          recording(port, clock),
          link(recording, clock, ports, options, view, dialogs, language),
          context{transfer, progress, ports, options,  language, level,  shadow,
                  info,     link,     clock, controls, view,     dialogs},
          pump(context) {
        // Points the link at the simulated port and marks it found. A failing port is expected to
        // clear both of these again.
        ports.intComPort = PortId(QString::fromLatin1(SimulatedPort::kPortName));
        ports.ZRTPortFound = true;
        port.open();
        // The receive side, reduced to what the pump relies on: any complete frame ends the wait.
        port.setEventHandler([this](CommEvent) {
            received += port.readAll();
            while (received.size() >= Link::kFrameLength) {
                received.remove(0, Link::kFrameLength);
                transfer.TimeoutCounter = 0;
                ++answers;
                if (transfer.AutoResetPending) {
                    transfer.AutoResetPending = false;
                    link.ResetDevice();
                }
            }
        });
    }

    // One tick of tmrMain: the pump's step, then 10 ms in which answers arrive.
    void Step() {
        pump.TransmitStep();
        clock.WaitMs(Link::kTickMs);
    }
    // TransferActive is set only after the whole queue is filled, so the next TransmitStep starts
    // on a complete queue.
    void Queue(int packets) {
        for (int i = 0; i < packets; ++i) SendPacket(transfer, 0x10, 0x2000, 0);
        transfer.TransferActive = true;
    }

    VirtualClock clock;
    SimulatedPort port;
    DtrRecordingPort recording;
    PortState ports;
    Options options;
    LanguageState language;
    RecordingView view;
    ScriptedDialogs dialogs;
    TransferState transfer;
    ProgressState progress;
    UserLevelState level;
    ShadowMemory shadow;
    DeviceInfo info;
    ControlTexts controls{view};
    SerialLink link;
    LinkContext context;
    TransferPump pump;
    QByteArray received;
    int answers = 0;
};

// The loop stops as soon as the transfer closes, with at most 12 steps for three packets. The
// extra 1100 ms lets the last answer and the closing wait inside the step finish before the
// checks.
TEST(TransferPump, AnswersKeepTheTransferGoingPacketByPacket) {
    PumpRig rig;
    rig.Queue(3);
    for (int i = 0; i < 12 && rig.transfer.TransferActive; ++i) rig.Step();
    rig.clock.WaitMs(1100);
    EXPECT_FALSE(rig.transfer.TransferActive);
    EXPECT_EQ(rig.port.model().RequestCount(), 3u);
    EXPECT_EQ(rig.answers, 3);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.view.debugLines.size(), 3);
    EXPECT_EQ(rig.view.debugLines[0], "TxSend: 1000200000000000");
}

// TransmitStep is called directly, without advancing the clock, and no answer ever resets the
// counter. The first call sends and sets the counter to 1, and each later call adds 10: step 39
// reads 391 and step 40 reads 401. At 401 the same packet is sent again, or after kMaxTries the
// transfer times out. That gives one send and two retries in the log.
TEST(TransferPump, TimesOutOnTheFortiethStepOfTheLastTryWithTheMessage) {
    PumpRig rig;
    rig.port.faults().noAnswers = true;
    rig.Queue(2);
    rig.pump.TransmitStep();  // sends, counter 1
    for (int attempt = 1; attempt <= TransferState::kMaxTries; ++attempt) {
        for (int step = 1; step < 40; ++step) {
            rig.pump.TransmitStep();
            ASSERT_EQ(rig.transfer.TimeoutCounter, 1 + 10 * step) << attempt << "/" << step;
        }
        EXPECT_TRUE(rig.dialogs.shown.isEmpty());
        rig.pump.TransmitStep();  // counter 401: the same packet again, or the time-out after the last try
    }
    EXPECT_EQ(rig.view.debugLines, (QStringList{"TxSend: 1000200000000000", "TxRetry 1: 1000200000000000",
                                                "TxRetry 2: 1000200000000000"}));
    EXPECT_EQ(rig.transfer.TimeoutCounter, 0);
    EXPECT_TRUE(rig.transfer.TxQueue.IsEmpty());
    EXPECT_TRUE(rig.transfer.TimeoutOccurred);
    // The whole rest of the queue is counted as missing, not only the packet that timed out.
    EXPECT_EQ(rig.transfer.MissingCount, 2);  // the packet given up and the one behind it
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].text, "T I M E O U T  !\r\ninterface or device not reacting!");
    EXPECT_EQ(rig.dialogs.shown[0].title, "Error");
    EXPECT_EQ(rig.dialogs.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(rig.ports.SerialTimeout);
}

// The answer to request 1 is delayed 370 ms. It lands within the 40-tick budget, so the counter is
// zeroed before any retry, and exactly two requests are ever sent.
TEST(TransferPump, AnAnswerOnTheThirtyNinthStepStillCounts) {
    PumpRig rig;
    rig.port.faults().lateAnswerTo[1] = 370;  // arrives just before the budget runs out
    rig.Queue(2);
    for (int i = 0; i < 80 && rig.transfer.TransferActive; ++i) rig.Step();
    EXPECT_EQ(rig.port.model().RequestCount(), 2u);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    EXPECT_FALSE(rig.transfer.TimeoutOccurred);
}

// Three tries of 40 steps each, plus five more, reach the time-out and the step after it. The four
// packets still queued are dropped without a frame being written.
TEST(TransferPump, SuppressedTimeoutIsSilentAndTheLeftoverTransferClosesWithoutSending) {
    PumpRig rig;
    rig.port.faults().noAnswers = true;
    rig.transfer.SuppressTimeoutMessage = true;
    rig.Queue(5);
    for (int i = 0; i < 3 * 40 + 5; ++i) rig.Step();
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    EXPECT_TRUE(rig.transfer.TimeoutOccurred);
    EXPECT_FALSE(rig.transfer.TransferActive);  // closed on the step after the time-out
    // Three tries of the first packet; no frame built from an empty packet.
    EXPECT_EQ(rig.port.requestsReceived(), quint64(TransferState::kMaxTries));
}

// With a single packet, the step that sends it also closes the transfer. Closing fills the bar,
// shows the German text for language 1, waits one virtual second and hides the progress window,
// all within that one call.
TEST(TransferPump, OnePacketSendsAndClosesInTheSameStep) {
    PumpRig rig;
    rig.language.ActLanguage = 1;
    rig.progress.visible = true;
    rig.Queue(1);
    rig.pump.TransmitStep();
    EXPECT_FALSE(rig.transfer.TransferActive);
    EXPECT_TRUE(rig.transfer.TxQueue.IsEmpty());
    EXPECT_EQ(rig.progress.lblText, "Datenübertragung...beendet");
    EXPECT_EQ(rig.progress.ProgressBar1, 100);
    EXPECT_FALSE(rig.progress.visible);  // hidden after the one-second wait inside the step
    EXPECT_GE(rig.clock.TickCount(), 1000);
}

// The 400 steps run far beyond the three answers. The DTR log must hold exactly one off/on pair,
// set by the handler after the final answer.
TEST(TransferPump, TheLastAnswerResetsTheDeviceExactlyOnce) {
    PumpRig rig;
    rig.Queue(3);
    for (int i = 0; i < 400; ++i) rig.Step();
    // DTR off then on once: one reset after the transfer's last answer, none before.
    ASSERT_EQ(rig.recording.dtrLog.size(), 2);
    EXPECT_FALSE(rig.recording.dtrLog[0].second);
    EXPECT_TRUE(rig.recording.dtrLog[1].second);
    EXPECT_FALSE(rig.transfer.AutoResetPending);
}

// After the first answer, the second packet gets none. The time-out has to clear AutoResetPending,
// or a later command's answer would trigger a reset through the handler.
TEST(TransferPump, ATimedOutTransferLeavesNoResetForTheNextCommandsAnswers) {
    PumpRig rig;
    rig.port.faults().stopAnsweringAfter = 1;  // the transfer's last packet gets no answer
    rig.transfer.SuppressTimeoutMessage = true;
    rig.Queue(2);
    for (int i = 0; i < 3 * 40 + 20; ++i) rig.Step();
    EXPECT_TRUE(rig.transfer.TimeoutOccurred);
    EXPECT_FALSE(rig.transfer.AutoResetPending);
    EXPECT_TRUE(rig.recording.dtrLog.isEmpty());
}

// Both option flags are set. The transfer completes without touching DTR, and the contact label is
// shown instead.
TEST(TransferPump, DisabledAutomaticResetLeavesTheDeviceAlone) {
    PumpRig rig;
    rig.options.check01 = rig.options.DisAutoRes = true;
    rig.Queue(2);
    for (int i = 0; i < 200; ++i) rig.Step();
    EXPECT_TRUE(rig.recording.dtrLog.isEmpty());
    EXPECT_EQ(rig.view.Visible("frmContact.Label1"), true);
}

// Failed writes clear the port id and its found flag. The transfer still ends as a time-out, with
// no dialog even though the message was not suppressed.
TEST(TransferPump, AVanishedPortEndsInASilentTimeout) {
    PumpRig rig;
    rig.port.faults().failWrites = true;
    rig.Queue(2);
    for (int i = 0; i < 45; ++i) rig.Step();
    EXPECT_FALSE(rig.ports.intComPort.IsSet());
    EXPECT_FALSE(rig.ports.ZRTPortFound);
    EXPECT_TRUE(rig.transfer.TimeoutOccurred);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
}

// The expected 32 matches four queued packets times the SendLength of 8 checked at the end. After
// the second send, one of four packets is done, which gives 25 percent.
TEST(TransferPump, PartialProgressFollowsTheQueue) {
    PumpRig rig;
    rig.Queue(4);
    rig.progress.blnInitProgressBar = true;
    rig.pump.TransmitStep();
    EXPECT_EQ(rig.progress.intProgDiv1, 32);
    EXPECT_EQ(rig.progress.ProgressBar1, 0);
    for (int i = 0; i < 5; ++i) rig.clock.WaitMs(10);
    rig.pump.TransmitStep();
    EXPECT_EQ(rig.progress.ProgressBar1, 25);
    EXPECT_EQ(rig.progress.SendLength, 8);
}

// The DTR off-to-on gap is always 200 ms. A long delay of zero seconds gives the same 2950 ms
// total as no long delay.
TEST(SerialLink, ResetWaitsDependOnTheLongDelay) {
    struct Case {
        bool longDelay;
        qint16 seconds;
        qint64 total;
    } cases[] = {{false, 0, 2950}, {true, 0, 2950}, {true, 3, 5200}};
    for (const Case& c : cases) {
        PumpRig rig;
        rig.options.ChkLongDelay = c.longDelay;
        rig.options.LongDelayValue = c.seconds;
        const qint64 start = rig.clock.TickCount();
        rig.link.ResetDevice();
        EXPECT_EQ(rig.clock.TickCount() - start, c.total);
        ASSERT_EQ(rig.recording.dtrLog.size(), 2);
        EXPECT_EQ(rig.recording.dtrLog[1].first - rig.recording.dtrLog[0].first, 200);
    }
}

// Opening waits 1 ms unless the long delay is on with a nonzero value, and then it waits that many
// seconds. Opening always applies 38400,N,8,1.
TEST(SerialLink, OpenWaitsOneMillisecondOrTheLongDelay) {
    struct Case {
        bool longDelay;
        qint16 seconds;
        qint64 wait;
    } cases[] = {{false, 5, 1}, {true, 0, 1}, {true, 2, 2000}};
    for (const Case& c : cases) {
        PumpRig rig;
        rig.port.close();
        rig.options.ChkLongDelay = c.longDelay;
        rig.options.LongDelayValue = c.seconds;
        const qint64 start = rig.clock.TickCount();
        EXPECT_TRUE(rig.link.OpenPort());
        EXPECT_EQ(rig.clock.TickCount() - start, c.wait);
        EXPECT_EQ(rig.port.settings(), "38400,N,8,1");
    }
}

// The title and text follow ActLanguage, and the port "COM3" appears in the text as "COM=3".
TEST(SerialLink, APortThatCannotBeOpenedGivesItsMessage) {
    struct Case {
        int lang;
        QString title;
        QString text;
    } cases[] = {{1, "Fehler beim Öffnen des COM-Ports", "COM=3 wird bereits benutzt!"},
                 {0, "Error opening COM-Port", "COM=3 already in use or not available !"}};
    for (const Case& c : cases) {
        PumpRig rig;
        rig.port.close();
        rig.port.faults().failOpen = true;
        rig.language.ActLanguage = static_cast<qint16>(c.lang);
        rig.ports.intComPort = PortId("COM3");
        EXPECT_FALSE(rig.link.OpenPort());
        ASSERT_EQ(rig.dialogs.shown.size(), 1);
        EXPECT_EQ(rig.dialogs.shown[0].title, c.title);
        EXPECT_EQ(rig.dialogs.shown[0].text, c.text);
        EXPECT_EQ(rig.dialogs.shown[0].icon, MsgIcon::Critical);
    }
}

// An unset id and COM17 are refused while COM16 is accepted. The check leaves the simulated port
// closed.
TEST(SerialLink, PortAvailableOnlyForComOneToSixteen) {
    PumpRig rig;
    rig.port.close();
    EXPECT_FALSE(rig.link.PortAvailable(PortId()));
    EXPECT_FALSE(rig.link.PortAvailable(PortId("COM17")));
    EXPECT_TRUE(rig.link.PortAvailable(PortId("COM16")));
    EXPECT_FALSE(rig.port.isOpen());
}

}  // namespace

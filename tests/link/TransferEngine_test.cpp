/*
 * Tests TransferEngine with the simulated transmitter. PumpRig wires the engine to the port
 * through DtrRecordingPort, and each TransmitStep sends the next queued packet, counts time since
 * the last send or ends the transfer. Answers arrive while VirtualClock advances and reach the
 * engine through the port's event handler. EventLog and the DTR log record what the engine did, so
 * the tests can check the retry schedule, the time-out after the last try, the automatic reset
 * after the final answer, progress, the outcome, and the timing of SerialLink's open and reset.
 */
#include "link/TransferEngine.h"

#include <gtest/gtest.h>

#include <optional>

#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"

namespace {

// Records when DTR was switched, and passes everything on to the simulated transmitter.
class DtrRecordingPort : public SerialPort {
  public:
    // Forwards every call to the inner port; only setDtr also records the virtual time and the new
    // state.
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

    // Pairs of virtual tick and DTR state, in call order; a device reset shows as off followed by
    // on.
    QList<QPair<qint64, bool>> dtrLog;

  private:
    SerialPort& inner_;
    Clock& clock_;
};

// What the engine reported, as the window would show it.
struct EventLog : TransferEvents {
    // Attempt 1 is the first send, and later attempts are numbered as retries from 1, so attempt 3
    // logs "TxRetry 2: ...".
    void PacketSending(const QByteArray& packet, int attempt) override {
        const QString hex = QString::fromLatin1(BytesToHex(packet));
        sending.append(attempt == 1 ? QStringLiteral("TxSend: ") + hex
                                    : QStringLiteral("TxRetry %1: ").arg(attempt - 1) + hex);
    }
    void ResponseArrived(const QByteArray& packet) override { responses.append(packet); }
    void PacketReceived(const QByteArray&, ReceivedKind kind) override { received.append(kind); }
    // Sets the label so tests can see that the ending hook ran.
    void TransferEnding(ProgressState& progress) override { progress.lblText = QStringLiteral("ready"); }
    void ManualResetNote(bool shown) override { manualResetNote = shown; }
    void TimedOut() override { ++timeouts; }

    QStringList sending;
    QList<QByteArray> responses;
    QList<ReceivedKind> received;
    // Stays empty until the engine reports whether the manual-reset note is shown.
    std::optional<bool> manualResetNote;
    int timeouts = 0;
};

// The engine and the simulated transmitter, stepped by hand: one TransmitStep per tick. Nothing else:
// no window, no parameters.
struct PumpRig {
    // Members are built in declaration order, so the clock, port, wrapper, options and event log
    // all exist before the engine that refers to them; engine must stay the last member. The rig
    // marks the simulated port as found and opens it, so the engine has a port to send on.
    PumpRig() : port(clock), recording(port, clock), engine(recording, clock, options, &events) {
        engine.Ports().intComPort = PortId(QString::fromLatin1(SimulatedPort::kPortName));
        engine.Ports().ZRTPortFound = true;
        port.open();
        // Stepped by hand: an answer does not send the next packet before the next step.
        recording.setEventHandler([this](CommEvent) { engine.ReceiveData(recording.readAll()); });
    }

    // One tick of tmrMain: the pump's step, then 10 ms in which answers arrive.
    void Step() {
        engine.TransmitStep();
        clock.WaitMs(Link::kTickMs);
    }
    // Each packet is type 0x10, index 0x2000, subindex 0 with no text. Start begins the transfer,
    // but nothing goes out before the first TransmitStep.
    void Queue(int packets) {
        for (int i = 0; i < packets; ++i) engine.SendPacket(0x10, 0x2000, 0);
        engine.Start();
    }
    int Answers() const { return int(events.received.count(ReceivedKind::Answer)); }

    VirtualClock clock;
    SimulatedPort port;
    DtrRecordingPort recording;
    Options options;
    EventLog events;
    TransferEngine engine;
};

// Each step should send one packet after the previous answer; the loop stops once the engine stops
// running, capped at 12 steps.
TEST(TransferEngine, AnswersKeepTheTransferGoingPacketByPacket) {
    PumpRig rig;
    rig.Queue(3);
    for (int i = 0; i < 12 && rig.engine.Running(); ++i) rig.Step();
    rig.clock.WaitMs(1100);
    EXPECT_FALSE(rig.engine.Running());
    EXPECT_EQ(rig.port.model().RequestCount(), 3u);
    EXPECT_EQ(rig.Answers(), 3);
    EXPECT_EQ(rig.events.timeouts, 0);
    EXPECT_EQ(rig.events.sending.size(), 3);
    EXPECT_EQ(rig.events.sending[0], "TxSend: 1000200000000000");
}

// These steps do not advance the clock, so the counter rises per step. The sending step sets it to
// 1 and each further step adds 10, so step 39 leaves 391 with no time-out yet and the 40th reaches
// 401. That step resends the same packet until kMaxTries sends are made, three per the expected
// log. After the last try it reports one time-out, empties the queue and counts the lost packet
// and the one behind it as missing.
TEST(TransferEngine, TimesOutOnTheFortiethStepOfTheLastTryWithTheMessage) {
    PumpRig rig;
    rig.port.faults().noAnswers = true;
    rig.Queue(2);
    rig.engine.TransmitStep();  // sends, counter 1
    for (int attempt = 1; attempt <= TransferEngine::kMaxTries; ++attempt) {
        for (int step = 1; step < 40; ++step) {
            rig.engine.TransmitStep();
            ASSERT_EQ(rig.engine.TimeoutCounter(), 1 + 10 * step) << attempt << "/" << step;
        }
        EXPECT_EQ(rig.events.timeouts, 0);
        rig.engine.TransmitStep();  // counter 401: the same packet again, or the time-out after the last try
    }
    EXPECT_EQ(rig.events.sending, (QStringList{"TxSend: 1000200000000000", "TxRetry 1: 1000200000000000",
                                               "TxRetry 2: 1000200000000000"}));
    EXPECT_EQ(rig.engine.TimeoutCounter(), 0);
    EXPECT_TRUE(rig.engine.QueueEmpty());
    EXPECT_TRUE(rig.engine.TimeoutOccurred());
    EXPECT_EQ(rig.engine.MissingCount(), 2);  // the packet given up and the one behind it
    EXPECT_EQ(rig.events.timeouts, 1);
    EXPECT_TRUE(rig.engine.Ports().SerialTimeout);
}

// A 370 ms delay is 37 ticks of 10 ms, within the 40 steps a try allows, so the answer counts and
// no time-out follows.
TEST(TransferEngine, AnAnswerOnTheThirtyNinthStepStillCounts) {
    PumpRig rig;
    rig.port.faults().lateAnswerTo[1] = 370;  // arrives just before the budget runs out
    rig.Queue(2);
    for (int i = 0; i < 80 && rig.engine.Running(); ++i) rig.Step();
    EXPECT_EQ(rig.port.model().RequestCount(), 2u);
    EXPECT_EQ(rig.events.timeouts, 0);
    EXPECT_FALSE(rig.engine.TimeoutOccurred());
}

// 125 steps cover three tries of 40 steps plus the closing step. With the message suppressed no
// TimedOut event fires, yet the time-out flag is set.
TEST(TransferEngine, SuppressedTimeoutIsSilentAndTheLeftoverTransferClosesWithoutSending) {
    PumpRig rig;
    rig.port.faults().noAnswers = true;
    rig.engine.SetTimeoutMessageSuppressed(true);
    rig.Queue(5);
    for (int i = 0; i < 3 * 40 + 5; ++i) rig.Step();
    EXPECT_EQ(rig.events.timeouts, 0);
    EXPECT_TRUE(rig.engine.TimeoutOccurred());
    EXPECT_FALSE(rig.engine.Running());  // closed on the step after the time-out
    // Three tries of the first packet; no frame built from an empty packet.
    EXPECT_EQ(rig.port.requestsReceived(), quint64(TransferEngine::kMaxTries));
}

// With a single packet, the step that sends it also finishes the transfer: the bar reaches 100,
// the hook sets "ready", and the step waits one virtual second before hiding the progress.
TEST(TransferEngine, OnePacketSendsAndClosesInTheSameStep) {
    PumpRig rig;
    rig.engine.Progress().visible = true;
    rig.Queue(1);
    rig.engine.TransmitStep();
    EXPECT_FALSE(rig.engine.Running());
    EXPECT_TRUE(rig.engine.QueueEmpty());
    EXPECT_EQ(rig.engine.Progress().lblText, "ready");
    EXPECT_EQ(rig.engine.Progress().ProgressBar1, 100);
    EXPECT_FALSE(rig.engine.Progress().visible);  // hidden after the one-second wait inside the step
    EXPECT_GE(rig.clock.TickCount(), 1000);
}

// Four hundred steps leave time for all three answers and the reset after the last one.
TEST(TransferEngine, TheLastAnswerResetsTheDeviceExactlyOnce) {
    PumpRig rig;
    rig.Queue(3);
    for (int i = 0; i < 400; ++i) rig.Step();
    // DTR off then on once: one reset after the transfer's last answer, none before.
    ASSERT_EQ(rig.recording.dtrLog.size(), 2);
    EXPECT_FALSE(rig.recording.dtrLog[0].second);
    EXPECT_TRUE(rig.recording.dtrLog[1].second);
    EXPECT_FALSE(rig.engine.AutoResetPending());
}

// The second packet goes unanswered, so the transfer ends in a time-out and leaves no reset
// pending for a later command's answers.
TEST(TransferEngine, ATimedOutTransferLeavesNoResetForTheNextCommandsAnswers) {
    PumpRig rig;
    rig.port.faults().stopAnsweringAfter = 1;  // the transfer's last packet gets no answer
    rig.engine.SetTimeoutMessageSuppressed(true);
    rig.Queue(2);
    for (int i = 0; i < 3 * 40 + 20; ++i) rig.Step();
    EXPECT_TRUE(rig.engine.TimeoutOccurred());
    EXPECT_FALSE(rig.engine.AutoResetPending());
    EXPECT_TRUE(rig.recording.dtrLog.isEmpty());
}

// With automatic reset disabled, DTR is never switched and the engine reports that the
// manual-reset note is shown.
TEST(TransferEngine, DisabledAutomaticResetLeavesTheDeviceAlone) {
    PumpRig rig;
    rig.options.check01 = rig.options.DisAutoRes = true;
    rig.Queue(2);
    for (int i = 0; i < 200; ++i) rig.Step();
    EXPECT_TRUE(rig.recording.dtrLog.isEmpty());
    EXPECT_EQ(rig.events.manualResetNote, true);
}

// Failed writes clear the port and the found flag. The transfer then ends in a time-out without a
// TimedOut event, even though suppression was not set.
TEST(TransferEngine, AVanishedPortEndsInASilentTimeout) {
    PumpRig rig;
    rig.port.faults().failWrites = true;
    rig.Queue(2);
    for (int i = 0; i < 45; ++i) rig.Step();
    EXPECT_FALSE(rig.engine.Ports().intComPort.IsSet());
    EXPECT_FALSE(rig.engine.Ports().ZRTPortFound);
    EXPECT_TRUE(rig.engine.TimeoutOccurred());
    EXPECT_EQ(rig.events.timeouts, 0);
}

// With the init flag, the first step sets the divisor to the queue's 32 bytes and the bar to 0.
// After 50 ms the next step shows 25, which is 8 of the 32 bytes.
TEST(TransferEngine, PartialProgressFollowsTheQueue) {
    PumpRig rig;
    rig.Queue(4);
    rig.engine.Progress().blnInitProgressBar = true;
    rig.engine.TransmitStep();
    EXPECT_EQ(rig.engine.Progress().intProgDiv1, 32);
    EXPECT_EQ(rig.engine.Progress().ProgressBar1, 0);
    for (int i = 0; i < 5; ++i) rig.clock.WaitMs(10);
    rig.engine.TransmitStep();
    EXPECT_EQ(rig.engine.Progress().ProgressBar1, 25);
    EXPECT_EQ(rig.engine.Progress().SendLength, 8);
}

// A message box processes events while it is open, the tick included. One opened by whoever stores
// an answer must neither turn that answer into a time-out nor hold up the packets after it: they go
// out and their answers are handled while the box is still open.
TEST(TransferEngine, AnswersAreHandledWhileABoxIsOpenAndTheTransferGoesOn) {
    // Stands in for a message box opened by the first stored answer: two virtual seconds pass
    // inside the callback. Every send time is logged so it can be compared with the moment the box
    // closes.
    struct BoxOnFirstAnswer : EventLog {
        explicit BoxOnFirstAnswer(Clock& c) : clock(c) {}
        void ResponseArrived(const QByteArray& packet) override {
            EventLog::ResponseArrived(packet);
            if (responses.size() != 1) return;
            clock.WaitMs(2000);  // the box is read and closed
            closedAt = clock.TickCount();
        }
        void PacketSending(const QByteArray& packet, int attempt) override {
            EventLog::PacketSending(packet, attempt);
            sentAt.append(clock.TickCount());
        }
        Clock& clock;
        qint64 closedAt = -1;
        QList<qint64> sentAt;
    };
    VirtualClock clock;
    SimulatedPort port(clock);
    BoxOnFirstAnswer events(clock);
    TransferEngine engine(port, clock, &events);
    engine.Ports().intComPort = PortId(QString::fromLatin1(SimulatedPort::kPortName));
    engine.Ports().ZRTPortFound = true;
    port.open();
    // This handler also calls AnswerArrived, which PumpRig's handler leaves out.
    port.setEventHandler([&](CommEvent) {
        engine.ReceiveData(port.readAll());
        engine.AnswerArrived();
    });
    // A repeating virtual timer drives the engine here, in place of manual steps.
    clock.StartRepeating("tmrMain", Link::kTickMs, [&] { engine.TransmitStep(); });

    for (int i = 0; i < 3; ++i) engine.SendPacket(0x10, 0x2000, 0);
    engine.Start();
    ASSERT_TRUE(engine.WaitIdle(10000));

    EXPECT_EQ(engine.Outcome(), TransferOutcome::Complete);
    EXPECT_EQ(events.responses.size(), 3);
    EXPECT_EQ(events.sending.size(), 3) << "no packet went twice";
    ASSERT_EQ(events.sentAt.size(), 3);
    EXPECT_LT(events.sentAt[2], events.closedAt) << "the transfer waited for the box";
}

// Three outcomes in turn: two answered packets complete, silent time-outs give TimedOut, and a
// lost port gives PortLost. The lost port counts the packet in flight and both queued ones as
// missing and leaves the engine idle; ClearOutcome then returns the outcome to Complete.
TEST(TransferEngine, TheOutcomeNamesTheGravestFailure) {
    {
        PumpRig rig;
        rig.Queue(2);
        for (int i = 0; i < 20; ++i) rig.Step();
        EXPECT_EQ(rig.engine.Outcome(), TransferOutcome::Complete);
    }
    {
        PumpRig rig;
        rig.port.faults().noAnswers = true;
        rig.engine.SetTimeoutMessageSuppressed(true);
        rig.Queue(2);
        for (int i = 0; i < 3 * 41 + 5; ++i) rig.Step();
        EXPECT_EQ(rig.engine.Outcome(), TransferOutcome::TimedOut);
    }
    {
        PumpRig rig;
        rig.Queue(3);
        rig.engine.TransmitStep();  // the first is in flight
        rig.engine.PortLost();
        EXPECT_EQ(rig.engine.Outcome(), TransferOutcome::PortLost);
        EXPECT_EQ(rig.engine.MissingCount(), 3);
        EXPECT_TRUE(rig.engine.Idle());
        rig.engine.ClearOutcome();
        EXPECT_EQ(rig.engine.Outcome(), TransferOutcome::Complete);
    }
}

// ResetDevice holds DTR off for 200 ms in every case. Its total wait is 2950 ms unless the long
// delay is on with a non-zero value; 3 seconds gives 5200 ms.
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
        rig.engine.Link().ResetDevice();
        EXPECT_EQ(rig.clock.TickCount() - start, c.total);
        ASSERT_EQ(rig.recording.dtrLog.size(), 2);
        EXPECT_EQ(rig.recording.dtrLog[1].first - rig.recording.dtrLog[0].first, 200);
    }
}

// OpenPort waits 1 ms unless the long delay is on with a non-zero value, in which case it waits
// that many seconds (2 gives 2000 ms). Each time, the port is set to 38400,N,8,1.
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
        EXPECT_TRUE(rig.engine.Link().OpenPort());
        EXPECT_EQ(rig.clock.TickCount() - start, c.wait);
        EXPECT_EQ(rig.port.settings(), "38400,N,8,1");
    }
}

// Only COM1 to COM16 count as available, so an empty id and COM17 do not. The check leaves the
// closed port closed.
TEST(SerialLink, PortAvailableOnlyForComOneToSixteen) {
    PumpRig rig;
    rig.port.close();
    EXPECT_FALSE(rig.engine.Link().PortAvailable(PortId()));
    EXPECT_FALSE(rig.engine.Link().PortAvailable(PortId("COM17")));
    EXPECT_TRUE(rig.engine.Link().PortAvailable(PortId("COM16")));
    EXPECT_FALSE(rig.port.isOpen());
}

}  // namespace

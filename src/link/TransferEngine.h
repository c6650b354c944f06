#pragma once

#include <QByteArray>
#include <QList>

#include "link/Clock.h"
#include "link/FrameTap.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/ProgressState.h"
#include "link/SerialLink.h"
#include "link/SerialPort.h"
#include "link/TransferEvents.h"
#include "link/TransferOutcome.h"
#include "link/TransferState.h"

// The one place that knows a request is in flight: queues packets, sends them one at a time (each as
// soon as the answer to the one before ended the wait; the 10 ms tick is the fallback), supervises the
// answer time, sends a packet whose answer was lost again, collects received characters into frames,
// matches answers to requests and keeps the outcome. It knows packets and answers, not parameters:
// what an answer carries goes to the listener.
class TransferEngine {
  public:
    // Sends of one packet at most (the first and two repeats).
    static constexpr int kMaxTries = TransferState::kMaxTries;
    // Lists fed by traffic keep at most this many entries; the counts keep counting.
    static constexpr qsizetype kMaxListed = TransferState::kMaxListed;

    TransferEngine(SerialPort& port, Clock& clock, const Options& options, TransferEvents* events = nullptr);
    // Transfer options at their defaults (automatic reset after a transfer, no long delay).
    TransferEngine(SerialPort& port, Clock& clock, TransferEvents* events = nullptr);
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    // --- Queueing and running -------------------------------------------------------------------
    // Queues one packet (the one way to queue): type, index (little-endian), subindex, data padded or cut to
    // 4 bytes.
    void SendPacket(int type, int index, int subindex, const QByteArray& data = {});
    // The pump sends what is queued / holds it (a held queue keeps its packets).
    void Start() { state_.TransferActive = true; }
    void Hold() { state_.TransferActive = false; }
    bool Running() const { return state_.TransferActive; }
    // Holds the pump and drops everything queued; a request in flight still gets its answer.
    void Cancel();
    // Stops the transfer and closes the request in flight, so that nothing arriving later is taken.
    void Abandon();
    // The caller stops waiting: everything still queued counts as missing, and the transfer stops.
    void GiveUp();
    // The operating system gave up on the port: the request in flight and everything queued are lost.
    void PortLost();
    // Starts a new outcome: no time-out, refusal, missing or stray answer so far.
    void ClearOutcome();
    // Detection asks once: no answer there means no device.
    void SetRetriesAllowed(bool allowed) { state_.RetriesAllowed = allowed; }
    // While set, a refused request ends the transfer: nothing queued behind it is sent (a write must
    // not flash what the device took only in part).
    void SetStopOnRefusal(bool stop) { state_.StopOnRefusal = stop; }
    // While set, a transfer given up after its tries ends without TimedOut().
    void SetTimeoutMessageSuppressed(bool suppressed) { state_.SuppressTimeoutMessage = suppressed; }
    bool TimeoutMessageSuppressed() const { return state_.SuppressTimeoutMessage; }
    // The overall progress counts packets from here.
    void ResetPacketCount() { state_.TxPacketCount = 0; }
    // The reset armed for a transfer's last answer is not wanted (start-up, a failed write).
    void DisarmAutoReset() { state_.AutoResetPending = false; }
    void ResetDevice() { link_.ResetDevice(); }
    // Every frame sent and every complete frame received goes to `tap` too (none: nullptr).
    void SetFrameTap(FrameTap* tap) {
        frameTap_ = tap;
        link_.SetFrameTap(tap);
    }

    // --- Driving: the 10 ms tick and the port's received characters -----------------------------
    void TransmitStep();
    // Takes every complete frame in order and keeps the rest.
    void ReceiveData(const QByteArray& chunk);
    // After ReceiveData: an answer that ended the wait sends the next packet now instead of at the
    // next tick.
    void AnswerArrived();

    // --- Waiting (events keep being processed) ---------------------------------------------------
    // Until the transfer is Idle(), at most `capMs`; whether it became idle.
    bool WaitIdle(qint64 capMs);

    // --- State ------------------------------------------------------------------------------------
    // Nothing is being sent or awaited.
    bool Idle() const { return state_.Idle(); }
    // A transfer is under way: running, awaiting an answer, holding queued packets, or still ending
    // (the pause that shows "ready", the device reset after the last answer). Those two wait inside
    // the pump's step and the answer's handling, where nothing else may start a transfer.
    bool Busy() const {
        return state_.TransferActive || state_.TimeoutCounter != 0 || !state_.TxQueue.IsEmpty() ||
               ending_ > 0;
    }
    // Every request queued since ClearOutcome() got its answer (a refusal counts as one).
    bool AllAnswered() const { return state_.AllAnswered(); }
    // ... and none was refused.
    bool Complete() const { return state_.Complete(); }
    TransferOutcome Outcome() const;

    bool QueueEmpty() const { return state_.TxQueue.IsEmpty(); }
    // Characters still queued (8 per packet) and the packets themselves.
    qsizetype QueuedBytes() const { return state_.TxQueue.Length(); }
    QByteArray QueuedPackets() const { return state_.TxQueue.Contents(); }
    // The packet sent last (the one in flight while RequestOpen()).
    const QByteArray& LastPacket() const { return state_.TxPacket; }
    bool RequestOpen() const { return state_.RequestOpen; }
    int TryCount() const { return state_.TryCount; }
    bool RetryPending() const { return state_.RetryPending; }
    // Nominal milliseconds waited for the answer to LastPacket(); 0 when none is awaited.
    qint32 TimeoutCounter() const { return state_.TimeoutCounter; }
    qint32 PacketCount() const { return state_.TxPacketCount; }
    bool AutoResetPending() const { return state_.AutoResetPending; }
    bool RetriesAllowed() const { return state_.RetriesAllowed; }
    qsizetype ReceiveBufferSize() const { return state_.RxBuffer.size(); }

    bool TimeoutOccurred() const { return state_.TimeoutOccurred; }
    qint64 RefusedCount() const { return state_.RefusedCount; }
    const QList<QByteArray>& RefusedRequests() const { return state_.RefusedRequests; }
    qint64 MissingCount() const { return state_.MissingCount; }
    const QList<QByteArray>& MissingRequests() const { return state_.MissingRequests; }
    qint64 StrayCount() const { return state_.StrayCount; }

    // What the progress window shows: the engine moves the bars, the procedures set the texts.
    ProgressState& Progress() { return progress_; }
    const ProgressState& Progress() const { return progress_; }
    // The port in use and whether it can be used.
    PortState& Ports() { return ports_; }
    const PortState& Ports() const { return ports_; }
    SerialLink& Link() { return link_; }
    Clock& Time() { return clock_; }
    const Options& TransferOptions() const { return options_; }

  private:
    // Pump.
    void Step(bool tick);
    void AccountTime();
    void HandleTimeout();
    void ResendPacket();
    void Transmit();
    void SendNextPacket();
    void UpdatePartialProgress();
    void UpdateOverallProgress();
    void EndOfTransfer(bool lastPacketSent);
    // Receive side.
    void ProcessFrame(const QByteArray& frame);
    // Asks the pump to send the open request again, when it is still awaited and has tries left.
    bool RetryOpenRequest();

    TransferEvents& events() { return *events_; }

    Clock& clock_;
    const Options& options_;
    TransferEvents* events_;
    PortState ports_;
    ProgressState progress_;
    SerialLink link_;
    TransferState state_;
    bool stepping_ = false;
    bool portLost_ = false;
    int ending_ = 0;  // waits that end a transfer, under way (they may nest)
    FrameTap* frameTap_ = nullptr;
};

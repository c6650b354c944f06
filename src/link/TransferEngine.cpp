#include "link/TransferEngine.h"

#include <cmath>

#include "link/AnswerMatching.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/LinkLogging.h"
#include "link/PacketAccess.h"

namespace {

const Options& DefaultOptions() {
    static const Options defaults;
    return defaults;
}

TransferEvents& NoEvents() {
    static TransferEvents none;
    return none;
}

}  // namespace

TransferEngine::TransferEngine(SerialPort& port, Clock& clock, const Options& options, TransferEvents* events)
    : clock_(clock),
      options_(options),
      events_(events ? events : &NoEvents()),
      link_(port, clock, ports_, options, *events_) {}

TransferEngine::TransferEngine(SerialPort& port, Clock& clock, TransferEvents* events)
    : TransferEngine(port, clock, DefaultOptions(), events) {}

// --- Queueing and outcome -------------------------------------------------------------------------

void TransferEngine::SendPacket(int type, int index, int subindex, const QByteArray& data) {
    state_.TxQueue.Append(MakePacket(type, index, subindex, data));
}

void TransferEngine::Cancel() {
    state_.TransferActive = false;
    state_.TxQueue.Clear();
}

void TransferEngine::Abandon() { state_.Abandon(); }

void TransferEngine::GiveUp() {
    state_.NoteQueueDiscarded();
    state_.Abandon();
}

void TransferEngine::PortLost() {
    qCInfo(lcLink, "the port was lost");
    if (state_.RequestOpen) state_.NoteMissing(state_.TxPacket);
    GiveUp();
    state_.AutoResetPending = false;
    state_.TimeoutOccurred = true;
    portLost_ = true;
}

void TransferEngine::ClearOutcome() {
    state_.ClearOutcome();
    portLost_ = false;
}

TransferOutcome TransferEngine::Outcome() const {
    if (portLost_) return TransferOutcome::PortLost;
    if (state_.TimeoutOccurred) return TransferOutcome::TimedOut;
    if (state_.RefusedCount > 0) return TransferOutcome::Refused;
    if (!state_.AllAnswered()) return TransferOutcome::Missing;
    return TransferOutcome::Complete;
}

bool TransferEngine::WaitIdle(qint64 capMs) {
    return clock_.WaitFor([this] { return state_.Idle(); }, capMs);
}

// --- Pump -----------------------------------------------------------------------------------------

void TransferEngine::TransmitStep() { Step(true); }

void TransferEngine::AnswerArrived() {
    if (state_.TimeoutCounter == 0) Step(false);
}

void TransferEngine::Step(bool tick) {
    // A step that waits (the closing pause, the time-out message) lets answers arrive; they must not
    // start a second step inside it. The tick then sends once the waiting step has returned.
    if (stepping_) return;
    stepping_ = true;
    if (tick) AccountTime();
    events().StatusChanged();
    if (state_.TimeoutCounter > Link::kTimeoutMs) HandleTimeout();
    if (state_.TimeoutCounter == 0) {
        if (state_.RetryPending)
            ResendPacket();
        else if (state_.TransferActive)
            SendNextPacket();
    }
    stepping_ = false;
}

void TransferEngine::AccountTime() {
    if (state_.TimeoutCounter > 0) state_.TimeoutCounter += Link::kTickMs;
}

void TransferEngine::HandleTimeout() {
    // State first: the message below keeps processing events, and answers arrive meanwhile.
    state_.TimeoutCounter = 0;
    state_.RxBuffer.clear();
    // Every packet of this protocol may be repeated without harm, so a lost answer costs a try, not
    // the transfer; while the port is known dead there is nobody to ask.
    if (state_.RequestOpen && state_.RetriesAllowed && state_.TryCount < TransferState::kMaxTries &&
        ports_.ZRTPortFound) {
        state_.RetryPending = true;
        qCInfo(lcLink, "no answer to %s (try %d): sent again", state_.TxPacket.toHex().constData(),
               state_.TryCount);
        return;
    }
    if (state_.RequestOpen) {
        qCInfo(lcLink, "no answer to %s after %d tries: the transfer is given up",
               state_.TxPacket.toHex().constData(), state_.TryCount);
        state_.NoteMissing(state_.TxPacket);
    }
    state_.NoteQueueDiscarded();
    ports_.SerialTimeout = false;
    state_.TimeoutOccurred = true;
    // The reset armed for the transfer's last answer would otherwise fire at the first answer of
    // whatever command comes next, in the middle of it.
    state_.AutoResetPending = false;
    if (ports_.ZRTPortFound && !state_.SuppressTimeoutMessage) {
        ports_.SerialTimeout = true;
        events().TimedOut();
    }
}

void TransferEngine::ResendPacket() {
    state_.RetryPending = false;
    ++state_.TryCount;
    events().PacketSending(state_.TxPacket, state_.TryCount);
    Transmit();
}

void TransferEngine::Transmit() {
    link_.SendFrame(EncodeFrame(state_.TxPacket));
    state_.TimeoutCounter = 1;
    state_.RequestOpen = true;
    state_.RxBuffer.clear();
    events().PacketSent(state_.TxPacket);
}

void TransferEngine::SendNextPacket() {
    if (state_.TxQueue.IsEmpty()) {
        // Left over after a time-out emptied the queue: close the transfer without sending an empty
        // frame, without arming a reset that no answer would trigger in time, and without holding
        // "ready" up for a transfer that failed.
        EndOfTransfer(false);
        return;
    }
    if (progress_.blnInitProgressBar) {
        progress_.intProgDiv1 = static_cast<qint32>(state_.TxQueue.Length());
        progress_.blnInitProgressBar = false;
    }
    UpdatePartialProgress();
    UpdateOverallProgress();
    events().ProgressChanged();

    state_.TxPacket = state_.TxQueue.Front();
    state_.TryCount = 1;
    events().PacketSending(state_.TxPacket, state_.TryCount);
    Transmit();

    if (state_.TxQueue.Length() > Link::kPacketLength) {
        state_.TxQueue.DropFront();
        progress_.SendLength += 4;
    } else {
        EndOfTransfer(true);
    }
}

void TransferEngine::UpdatePartialProgress() {
    if (progress_.intProgDiv1 <= 0) return;
    const double p = 100.0 - double(state_.TxQueue.Length()) / progress_.intProgDiv1 * 100.0;
    progress_.ProgressBar1 = p < 0 ? 100 : static_cast<int>(std::nearbyint(p));
}

void TransferEngine::UpdateOverallProgress() {
    ProgressState& p = progress_;
    if (p.TotalSendLength != 0) {
        if (p.ProgressBar2Max < state_.TxPacketCount || (p.writeconfigsonly && p.ProgressBar2Max < 0))
            p.ProgressBar2Max += 1;
        const bool nearEnd = p.writeconfigsonly && state_.TxPacketCount >= p.ProgressBar2Max - 7;
        p.ProgressBar2 = nearEnd ? p.ProgressBar2Max : state_.TxPacketCount;
        state_.TxPacketCount += 1;
    } else if (!p.writeconfigs) {
        p.ProgressBar2Max = 100;
        p.ProgressBar2 = p.ProgressBar1;
    }
}

void TransferEngine::EndOfTransfer(bool lastPacketSent) {
    if (lastPacketSent) {
        if (!options_.check01) state_.AutoResetPending = true;
        events().ManualResetNote(options_.check01);
        if (!options_.DisAutoRes) state_.AutoResetPending = true;
    }
    state_.TransferActive = false;
    state_.TxQueue.Clear();
    events().StatusChanged();

    progress_.lblText2.clear();
    events().TransferEnding(progress_);
    progress_.ProgressBar1 = 100;
    if (progress_.AllSent) progress_.ProgressBar2 = progress_.ProgressBar2Max;
    events().ProgressChanged();

    if (lastPacketSent && progress_.ClosingPauseSeconds > 0) {
        ++ending_;
        clock_.WaitSeconds(progress_.ClosingPauseSeconds);
        --ending_;
    }
    progress_.visible = false;
    events().ProgressChanged();
}

// --- Receive side ---------------------------------------------------------------------------------

void TransferEngine::ReceiveData(const QByteArray& chunk) {
    // The usual delivery, one whole frame and nothing pending, needs no buffering.
    if (state_.RxBuffer.isEmpty() && chunk.size() == Link::kFrameLength && chunk.front() == '@' &&
        chunk.back() == '\r') {
        ProcessFrame(chunk);
        return;
    }
    state_.RxBuffer.append(chunk);
    // Chunk boundaries are the line's, not ours: take every complete frame in order, keep the rest.
    for (;;) {
        QByteArray& buffer = state_.RxBuffer;
        const qsizetype start = buffer.indexOf('@');
        if (start < 0) {
            buffer.clear();  // noise: it would be dropped at the next "@" anyway
            return;
        }
        if (start > 0) buffer.remove(0, start);
        if (buffer.size() < Link::kFrameLength) return;
        const QByteArray frame = buffer.left(Link::kFrameLength);
        if (frame.at(Link::kFrameLength - 1) != '\r') {
            // An "@" inside noise: look for the next one.
            buffer.remove(0, 1);
            continue;
        }
        buffer.remove(0, Link::kFrameLength);
        ProcessFrame(frame);
    }
}

void TransferEngine::ProcessFrame(const QByteArray& frame) {
    if (frameTap_) frameTap_->FrameFromDevice(frame);
    bool checkOk = false;
    const QByteArray packet = DecodeFrame(frame, &checkOk);
    if (!checkOk) {
        // Nothing in a damaged frame can be trusted, not even whether it is the answer: ask again.
        events().PacketReceived(packet, ReceivedKind::BadCheck);
        RetryOpenRequest();
        return;
    }
    if (!state_.RequestOpen || !AnswersRequest(state_.TxPacket, packet)) {
        // Answers nothing in flight (a late duplicate, another object's answer): never stored.
        ++state_.StrayCount;
        events().PacketReceived(packet, ReceivedKind::Stray);
        return;
    }
    const int type = GetPacketType(packet);
    if (type == PacketType::ChkError && RetryOpenRequest()) {
        // The device received a damaged request: it acted on nothing, so the request goes again.
        events().PacketReceived(packet, ReceivedKind::Repeated);
        return;
    }
    state_.RequestOpen = false;
    state_.RetryPending = false;
    // Still counted as outstanding unless the pump gave it up already.
    if (state_.TimeoutCounter == 0) state_.NoteLateAnswer(state_.TxPacket);
    if (IsRefusal(type)) {
        state_.NoteRefused(state_.TxPacket);
        if (state_.StopOnRefusal) {
            state_.TransferActive = false;
            state_.TxQueue.Clear();
        }
    }
    // The wait ends before anyone hears of the answer: a listener may keep a message box open, and
    // the ticks meanwhile must not count the answered request into a time-out.
    state_.TimeoutCounter = 0;
    if (type == PacketType::DownloadResponse) events().ResponseArrived(packet);
    events().PacketReceived(packet, ReceivedKind::Answer);
    if (state_.AutoResetPending) {
        state_.AutoResetPending = false;
        ++ending_;
        link_.ResetDevice();
        --ending_;
    }
}

bool TransferEngine::RetryOpenRequest() {
    TransferState& t = state_;
    if (!t.RequestOpen || t.TimeoutCounter == 0 || !t.RetriesAllowed ||
        t.TryCount >= TransferState::kMaxTries)
        return false;
    t.RetryPending = true;
    t.TimeoutCounter = 0;
    return true;
}

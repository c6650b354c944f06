#include "link/TransferPump.h"

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"

#include <cmath>

TransferPump::TransferPump(TransferState& transfer, ProgressState& progress, PortState& ports,
                           const Options& options, SerialLink& link, Clock& clock, MainView& view,
                           Dialogs& dialogs, const LanguageState& language)
    : transfer_(transfer), progress_(progress), ports_(ports), options_(options), link_(link), clock_(clock),
      view_(view), dialogs_(dialogs), language_(language) {}

void TransferPump::TransmitStep() { Step(true); }

void TransferPump::AnswerArrived() {
    if (transfer_.TimeoutCounter == 0) Step(false);
}

void TransferPump::Step(bool tick) {
    // A step that waits (the closing pause, the time-out message) lets answers arrive; they must not
    // start a second step inside it. The tick then sends once the waiting step has returned.
    if (stepping_) return;
    stepping_ = true;
    if (tick) AccountTime();
    view_.UpdateStatusBar();
    if (transfer_.TimeoutCounter > Link::kTimeoutMs) HandleTimeout();
    if (transfer_.TimeoutCounter == 0) {
        if (transfer_.RetryPending)
            ResendPacket();
        else if (transfer_.TransferActive)
            SendNextPacket();
    }
    stepping_ = false;
}

void TransferPump::AccountTime() {
    if (transfer_.TimeoutCounter > 0) transfer_.TimeoutCounter += Link::kTickMs;
}

void TransferPump::HandleTimeout() {
    // State first: the message box below keeps processing events, and further ticks run meanwhile.
    transfer_.TimeoutCounter = 0;
    transfer_.RxBuffer.clear();
    // Every packet of this protocol may be repeated without harm, so a lost answer costs a try, not
    // the transfer; while the port is known dead there is nobody to ask.
    if (transfer_.RequestOpen && transfer_.RetriesAllowed && transfer_.TryCount < TransferState::kMaxTries &&
        ports_.ZRTPortFound) {
        transfer_.RetryPending = true;
        return;
    }
    if (transfer_.RequestOpen) transfer_.NoteMissing(transfer_.TxPacket);
    transfer_.NoteQueueDiscarded();
    ports_.SerialTimeout = false;
    transfer_.TimeoutOccurred = true;
    // The reset armed for the transfer's last answer would otherwise fire at the first answer of
    // whatever command comes next, in the middle of it.
    transfer_.AutoResetPending = false;
    if (ports_.ZRTPortFound && !transfer_.SuppressTimeoutMessage) {
        ports_.SerialTimeout = true;
        const int lang = language_.ActLanguage;
        dialogs_.MsgBox(Caption(QStringLiteral("msg.timeout.text"), lang), MsgButtons::Ok, MsgIcon::Critical,
                        Caption(QStringLiteral("msg.timeout.title"), lang));
    }
}

void TransferPump::ResendPacket() {
    transfer_.RetryPending = false;
    ++transfer_.TryCount;
    view_.SetDebugText(QStringLiteral("TxRetry %1: ").arg(transfer_.TryCount - 1) +
                       QString::fromLatin1(BytesToHex(transfer_.TxPacket)));
    Transmit();
}

void TransferPump::Transmit() {
    link_.SendFrame(EncodeFrame(transfer_.TxPacket));
    transfer_.TimeoutCounter = 1;
    transfer_.RequestOpen = true;
    transfer_.RxBuffer.clear();
    view_.AddContactDump(transfer_.TxPacket, QStringLiteral("Transmit"));
}

void TransferPump::SendNextPacket() {
    if (transfer_.TxQueue.IsEmpty()) {
        // Left over after a time-out emptied the queue: close the transfer without sending an empty
        // frame, without arming a reset that no answer would trigger in time, and without holding
        // "ready" up for a transfer that failed.
        EndOfTransfer(false);
        return;
    }
    if (progress_.blnInitProgressBar) {
        progress_.intProgDiv1 = static_cast<qint32>(transfer_.TxQueue.Length());
        progress_.blnInitProgressBar = false;
    }
    UpdatePartialProgress();
    UpdateOverallProgress();
    view_.ProgressChanged();

    transfer_.TxPacket = transfer_.TxQueue.Front();
    transfer_.TryCount = 1;
    // In hex: the raw packet bytes are mostly control characters that a text box cannot show.
    view_.SetDebugText(QStringLiteral("TxSend: ") + QString::fromLatin1(BytesToHex(transfer_.TxPacket)));
    Transmit();

    if (transfer_.TxQueue.Length() > Link::kPacketLength) {
        transfer_.TxQueue.DropFront();
        progress_.SendLength += 4;
    } else {
        EndOfTransfer(true);
    }
}

void TransferPump::UpdatePartialProgress() {
    if (progress_.intProgDiv1 <= 0) return;
    const double p = 100.0 - double(transfer_.TxQueue.Length()) / progress_.intProgDiv1 * 100.0;
    progress_.ProgressBar1 = p < 0 ? 100 : static_cast<int>(std::nearbyint(p));
}

void TransferPump::UpdateOverallProgress() {
    ProgressState& p = progress_;
    if (p.TotalSendLength != 0) {
        if (p.ProgressBar2Max < transfer_.TxPacketCount || (p.writeconfigsonly && p.ProgressBar2Max < 0))
            p.ProgressBar2Max += 1;
        const bool nearEnd = p.writeconfigsonly && transfer_.TxPacketCount >= p.ProgressBar2Max - 7;
        p.ProgressBar2 = nearEnd ? p.ProgressBar2Max : transfer_.TxPacketCount;
        transfer_.TxPacketCount += 1;
    } else if (!p.writeconfigs) {
        p.ProgressBar2Max = 100;
        p.ProgressBar2 = p.ProgressBar1;
    }
}

void TransferPump::EndOfTransfer(bool lastPacketSent) {
    if (lastPacketSent) {
        if (!options_.check01) transfer_.AutoResetPending = true;
        view_.SetControlVisible(QStringLiteral("frmContact.Label1"), options_.check01);
        if (!options_.DisAutoRes) transfer_.AutoResetPending = true;
    }
    transfer_.TransferActive = false;
    transfer_.TxQueue.Clear();
    view_.UpdateStatusBar();

    const int lang = language_.ActLanguage;
    progress_.lblText2.clear();
    progress_.lblText = Caption(QStringLiteral("progress.ready"), lang);
    progress_.ProgressBar1 = 100;
    if (progress_.AllSent) progress_.ProgressBar2 = progress_.ProgressBar2Max;
    view_.ProgressChanged();

    if (lastPacketSent && progress_.ClosingPauseSeconds > 0) clock_.WaitSeconds(progress_.ClosingPauseSeconds);
    progress_.visible = false;
    view_.ProgressChanged();
}

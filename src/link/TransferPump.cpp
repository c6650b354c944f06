#include "link/TransferPump.h"

#include <cmath>

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"

TransferPump::TransferPump(LinkContext& ctx) : ctx_(ctx) {}

void TransferPump::TransmitStep() { Step(true); }

void TransferPump::AnswerArrived() {
    if (ctx_.transfer.TimeoutCounter == 0) Step(false);
}

void TransferPump::Step(bool tick) {
    // A step that waits (the closing pause, the time-out message) lets answers arrive; they must not
    // start a second step inside it. The tick then sends once the waiting step has returned.
    if (stepping_) return;
    stepping_ = true;
    if (tick) AccountTime();
    ctx_.view.UpdateStatusBar();
    if (ctx_.transfer.TimeoutCounter > Link::kTimeoutMs) HandleTimeout();
    if (ctx_.transfer.TimeoutCounter == 0) {
        if (ctx_.transfer.RetryPending)
            ResendPacket();
        else if (ctx_.transfer.TransferActive)
            SendNextPacket();
    }
    stepping_ = false;
}

void TransferPump::AccountTime() {
    if (ctx_.transfer.TimeoutCounter > 0) ctx_.transfer.TimeoutCounter += Link::kTickMs;
}

void TransferPump::HandleTimeout() {
    // State first: the message box below keeps processing events, and further ticks run meanwhile.
    ctx_.transfer.TimeoutCounter = 0;
    ctx_.transfer.RxBuffer.clear();
    // Every packet of this protocol may be repeated without harm, so a lost answer costs a try, not
    // the transfer; while the port is known dead there is nobody to ask.
    if (ctx_.transfer.RequestOpen && ctx_.transfer.RetriesAllowed &&
        ctx_.transfer.TryCount < TransferState::kMaxTries && ctx_.ports.ZRTPortFound) {
        ctx_.transfer.RetryPending = true;
        return;
    }
    if (ctx_.transfer.RequestOpen) ctx_.transfer.NoteMissing(ctx_.transfer.TxPacket);
    ctx_.transfer.NoteQueueDiscarded();
    ctx_.ports.SerialTimeout = false;
    ctx_.transfer.TimeoutOccurred = true;
    // The reset armed for the transfer's last answer would otherwise fire at the first answer of
    // whatever command comes next, in the middle of it.
    ctx_.transfer.AutoResetPending = false;
    if (ctx_.ports.ZRTPortFound && !ctx_.transfer.SuppressTimeoutMessage) {
        ctx_.ports.SerialTimeout = true;
        const int lang = ctx_.language.ActLanguage;
        ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.timeout.text"), lang), MsgButtons::Ok,
                            MsgIcon::Critical, Caption(QStringLiteral("msg.timeout.title"), lang));
    }
}

void TransferPump::ResendPacket() {
    ctx_.transfer.RetryPending = false;
    ++ctx_.transfer.TryCount;
    ctx_.view.SetDebugText(QStringLiteral("TxRetry %1: ").arg(ctx_.transfer.TryCount - 1) +
                           QString::fromLatin1(BytesToHex(ctx_.transfer.TxPacket)));
    Transmit();
}

void TransferPump::Transmit() {
    ctx_.link.SendFrame(EncodeFrame(ctx_.transfer.TxPacket));
    ctx_.transfer.TimeoutCounter = 1;
    ctx_.transfer.RequestOpen = true;
    ctx_.transfer.RxBuffer.clear();
    ctx_.view.AddContactDump(ctx_.transfer.TxPacket, QStringLiteral("Transmit"));
}

void TransferPump::SendNextPacket() {
    if (ctx_.transfer.TxQueue.IsEmpty()) {
        // Left over after a time-out emptied the queue: close the transfer without sending an empty
        // frame, without arming a reset that no answer would trigger in time, and without holding
        // "ready" up for a transfer that failed.
        EndOfTransfer(false);
        return;
    }
    if (ctx_.progress.blnInitProgressBar) {
        ctx_.progress.intProgDiv1 = static_cast<qint32>(ctx_.transfer.TxQueue.Length());
        ctx_.progress.blnInitProgressBar = false;
    }
    UpdatePartialProgress();
    UpdateOverallProgress();
    ctx_.view.ProgressChanged();

    ctx_.transfer.TxPacket = ctx_.transfer.TxQueue.Front();
    ctx_.transfer.TryCount = 1;
    // In hex: the raw packet bytes are mostly control characters that a text box cannot show.
    ctx_.view.SetDebugText(QStringLiteral("TxSend: ") +
                           QString::fromLatin1(BytesToHex(ctx_.transfer.TxPacket)));
    Transmit();

    if (ctx_.transfer.TxQueue.Length() > Link::kPacketLength) {
        ctx_.transfer.TxQueue.DropFront();
        ctx_.progress.SendLength += 4;
    } else {
        EndOfTransfer(true);
    }
}

void TransferPump::UpdatePartialProgress() {
    if (ctx_.progress.intProgDiv1 <= 0) return;
    const double p = 100.0 - double(ctx_.transfer.TxQueue.Length()) / ctx_.progress.intProgDiv1 * 100.0;
    ctx_.progress.ProgressBar1 = p < 0 ? 100 : static_cast<int>(std::nearbyint(p));
}

void TransferPump::UpdateOverallProgress() {
    ProgressState& p = ctx_.progress;
    if (p.TotalSendLength != 0) {
        if (p.ProgressBar2Max < ctx_.transfer.TxPacketCount || (p.writeconfigsonly && p.ProgressBar2Max < 0))
            p.ProgressBar2Max += 1;
        const bool nearEnd = p.writeconfigsonly && ctx_.transfer.TxPacketCount >= p.ProgressBar2Max - 7;
        p.ProgressBar2 = nearEnd ? p.ProgressBar2Max : ctx_.transfer.TxPacketCount;
        ctx_.transfer.TxPacketCount += 1;
    } else if (!p.writeconfigs) {
        p.ProgressBar2Max = 100;
        p.ProgressBar2 = p.ProgressBar1;
    }
}

void TransferPump::EndOfTransfer(bool lastPacketSent) {
    if (lastPacketSent) {
        if (!ctx_.options.check01) ctx_.transfer.AutoResetPending = true;
        ctx_.view.SetControlVisible(QStringLiteral("frmContact.Label1"), ctx_.options.check01);
        if (!ctx_.options.DisAutoRes) ctx_.transfer.AutoResetPending = true;
    }
    ctx_.transfer.TransferActive = false;
    ctx_.transfer.TxQueue.Clear();
    ctx_.view.UpdateStatusBar();

    const int lang = ctx_.language.ActLanguage;
    ctx_.progress.lblText2.clear();
    ctx_.progress.lblText = Caption(QStringLiteral("progress.ready"), lang);
    ctx_.progress.ProgressBar1 = 100;
    if (ctx_.progress.AllSent) ctx_.progress.ProgressBar2 = ctx_.progress.ProgressBar2Max;
    ctx_.view.ProgressChanged();

    if (lastPacketSent && ctx_.progress.ClosingPauseSeconds > 0)
        ctx_.clock.WaitSeconds(ctx_.progress.ClosingPauseSeconds);
    ctx_.progress.visible = false;
    ctx_.view.ProgressChanged();
}

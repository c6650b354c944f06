/*
 * Reads parameters and device information over the link by queuing DownloadRequests on the
 * transfer state shared through ctx_, then letting the clock process events while answers arrive.
 * Each read resets what the answers will fill, queues its requests, switches TransferActive on,
 * and waits either a fixed time or until everything queued is answered. ReadDeviceData and
 * ReadDeviceInfo queue further reads only once the interpreter selection or number is known.
 * ReadDeviceValues reports counts instead and restores the device values when the read falls
 * short.
 */
#include "link/DeviceReader.h"

#include <QSet>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"

DeviceReader::DeviceReader(LinkContext& ctx, DeviceDetection& detection, std::function<void()> clearFileData)
    : ctx_(ctx), detection_(detection), clearFileData_(std::move(clearFileData)) {}

bool DeviceReader::AllAnswered() const { return ctx_.transfer.AllAnswered(); }

void DeviceReader::QueueRead(int index, int subindex) {
    SendPacket(ctx_.transfer, PacketType::DownloadRequest, index, subindex);
}

// Without a found device or a port set, a read becomes a fresh detection instead. Either way,
// DataConfigID ends equal to DeviceConfigID.
void DeviceReader::cmdRead() {
    ctx_.transfer.TxPacketCount = 0;
    ctx_.progress.ProgressBar1 = 0;
    ctx_.progress.ProgressBar2 = 0;
    ctx_.view.ProgressChanged();
    ctx_.shadow.DataConfigID = 0;
    ctx_.controls.SetVisible(QStringLiteral("lblCRC"), false);
    ctx_.controls.SetVisible(QStringLiteral("ConfigFileIDLabel"), false);

    if (!ctx_.info.DeviceNotFound && ctx_.ports.intComPort.IsSet()) {
        ctx_.view.ClearTerminal();
        ctx_.view.ClearContactLog();
        clearFileData_();
        ctx_.shadow.RefreshShadowFromDevice = true;
        ctx_.transfer.ClearOutcome();
        ReadDeviceData();
        ctx_.clock.WaitMs(20);
    } else {
        ctx_.transfer.SuppressTimeoutMessage = true;
        detection_.cmdRedetectDevice();
    }
    ctx_.shadow.DataConfigID = ctx_.shadow.DeviceConfigID;
}

void DeviceReader::ReadDeviceData() {
    ctx_.transfer.TransferActive = false;
    ctx_.progress.lblText = Caption(QStringLiteral("progress.transfer"), ctx_.language.ActLanguage);
    ctx_.progress.visible = true;
    ctx_.view.ProgressChanged();

    // Queued first, ahead of every parameter, because its answer decides below whether the
    // interpreter-information reads follow.
    const ParamDef& interpreterSelect = ParamCatalog::At(ParamCatalog::InterpreterSelect);
    QueueRead(interpreterSelect.HexAdd, interpreterSelect.SubAdd);
    ctx_.progress.blnInitProgressBar = true;
    ctx_.shadow.ClearForRead();
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (ctx_.shadow.ParamForDevice[n]) QueueRead(ParamCatalog::At(n).HexAdd, ParamCatalog::At(n).SubAdd);
    // The read's time-outs stay silent: a missing answer only leaves that value empty.
    ctx_.transfer.SuppressTimeoutMessage = true;
    if (ctx_.options.chkResetBeforeTransmit) ctx_.link.ResetDevice();

    // The transfer runs for a 100 ms window, then is switched off while the five reads of 0x1004
    // and 0x1101 join the queue.
    ctx_.transfer.TransferActive = true;
    ctx_.clock.WaitMs(100);
    ctx_.transfer.TransferActive = false;

    QueueRead(0x1004, 0);
    QueueRead(0x1004, 1);
    QueueRead(0x1004, 2);
    QueueRead(0x1004, 3);
    QueueRead(0x1101, 0);

    auto interpreterKnown = [this] {
        return !ctx_.shadow.ShadowValues[ParamCatalog::InterpreterSelect].isEmpty();
    };
    // The answer for the interpreter selection decides what follows; stop waiting once it is there.
    if (!interpreterKnown()) ctx_.clock.WaitFor(interpreterKnown, 300);
    if (!interpreterKnown()) {
        ctx_.clock.WaitMs(1);
    } else if (ctx_.shadow.ShadowValues[ParamCatalog::InterpreterSelect].toInt() > 0) {
        ctx_.info.InfoIndex =
            DeviceInfo::InfoIndexFor(ctx_.shadow.ShadowValues[ParamCatalog::InterpreterSelect].toInt());
        ctx_.info.InfoExpected = true;
        for (int sub = 2; sub <= 7; ++sub) QueueRead(ctx_.info.InfoIndex, sub);
    }
    if (ctx_.options.chkResetBeforeTransmit) ctx_.link.ResetDevice();
    ctx_.transfer.TransferActive = true;
}

void DeviceReader::BeginInformationRead() {
    ctx_.info.InfoIndex = 0;
    // Only a full read fills the working copy; here it may hold the user's edits.
    ctx_.shadow.RefreshShadowFromDevice = false;
    ctx_.transfer.ClearOutcome();
}

// The flag is cleared as soon as ReadDeviceInfo returns, even though the interpreter reads it
// queued last may still be waiting for answers.
void DeviceReader::cmdInfoRead() {
    if (!ctx_.ports.intComPort.IsSet()) return;
    ctx_.info.ReadingInfoFlag = true;
    ReadDeviceInfo();
    ctx_.info.ReadingInfoFlag = false;
}

// Does nothing for an interpreter number of 0 or below, which leaves TransferActive as the caller
// set it. Otherwise it queues subindexes firstSub to 7: eight reads for firstSub 0.
void DeviceReader::QueueInterpreterReads(int firstSub) {
    if (ctx_.info.InterpreterNumber <= 0) return;
    ctx_.transfer.TransferActive = false;
    ctx_.info.InfoIndex = DeviceInfo::InfoIndexFor(ctx_.info.InterpreterNumber);
    ctx_.info.InfoExpected = true;
    for (int sub = firstSub; sub <= 7; ++sub) QueueRead(ctx_.info.InfoIndex, sub);
}

void DeviceReader::ReadDeviceInfo() {
    BeginInformationRead();
    // An authorisation level of 40 or more adds 65 reads of 0x1001 (subindexes 0 to 64) and
    // stretches the wait from 1000 to 4000 ms.
    const bool service = ctx_.level.blnAuthLevel >= 40;
    if (service)
        for (int sub = 0; sub <= 64; ++sub) QueueRead(0x1001, sub);
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 1; ++sub) QueueRead(0x1002, sub);
    for (int sub = 0; sub <= 4; ++sub) QueueRead(0x1003, sub);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    QueueRead(0x1101, 0);
    ctx_.transfer.TransferActive = true;
    // Ends early only once everything queued is answered; the interpreter number decides what follows.
    ctx_.clock.WaitFor([this] { return AllAnswered(); }, service ? 4000 : 1000);
    QueueInterpreterReads(0);
    ctx_.transfer.TransferActive = true;
}

void DeviceReader::cmdIR() {
    if (!ctx_.ports.intComPort.IsSet()) return;
    ReadInterpreterInfo();
}

void DeviceReader::ReadInterpreterInfo() {
    BeginInformationRead();
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    ctx_.transfer.TransferActive = true;
    ctx_.clock.WaitFor([this] { return AllAnswered(); }, 500);
    ctx_.transfer.TransferActive = false;
    QueueInterpreterReads(0);
    ctx_.transfer.TransferActive = true;
}

DeviceReader::ValuesRead DeviceReader::ReadDeviceValues() {
    BeginInformationRead();
    ctx_.transfer.TransferActive = false;
    // This snapshot is restored if the read falls short, so a partial read leaves the device
    // values as they were.
    const SlotTable<QString> before = ctx_.shadow.DeviceValues;
    QSet<QPair<int, int>> queued;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        if (!ctx_.shadow.ParamForDevice[n]) continue;
        ctx_.shadow.DeviceValues[n].clear();
        ctx_.shadow.ParamReceived[n] = false;
        const ParamDef& def = ParamCatalog::At(n);
        // Members of a shared packet come with one answer.
        if (queued.contains({def.HexAdd, def.SubAdd})) continue;
        queued.insert({def.HexAdd, def.SubAdd});
        QueueRead(def.HexAdd, def.SubAdd);
    }
    ctx_.transfer.SuppressTimeoutMessage = true;  // the caller names the failure once
    ctx_.transfer.TransferActive = true;
    // Three tries of every request at most, and a margin.
    const qint64 cap = qint64(queued.size()) * 3 * (Link::kTimeoutMs + 100) + 1000;
    ctx_.clock.WaitFor([this] { return ctx_.transfer.Idle() && ctx_.transfer.TxQueue.IsEmpty(); }, cap);
    ValuesRead read;
    read.expected = ctx_.shadow.DeviceParamCount();
    // Counts parameters, not packets: members of a shared packet are answered together, so the
    // count is expected minus those still unanswered.
    read.received = read.expected - int(ctx_.shadow.UnansweredParams().size());
    read.complete = ctx_.transfer.Complete() && read.received == read.expected;
    if (!read.complete) {
        ctx_.transfer.Abandon();
        ctx_.shadow.DeviceValues = before;
    }
    return read;
}

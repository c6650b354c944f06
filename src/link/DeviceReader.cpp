#include "link/DeviceReader.h"

#include <QSet>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"

DeviceReader::DeviceReader(TransferState& transfer, ProgressState& progress, ShadowMemory& shadow, DeviceInfo& info,
                           const PortState& ports, const Options& options, const UserLevelState& level,
                           const LanguageState& language, SerialLink& link, DeviceDetection& detection,
                           Clock& clock, ControlTexts& controls, MainView& view, std::function<void()> clearFileData)
    : transfer_(transfer), progress_(progress), shadow_(shadow), info_(info), ports_(ports), options_(options),
      level_(level), language_(language), link_(link), detection_(detection), clock_(clock), controls_(controls),
      view_(view), clearFileData_(std::move(clearFileData)) {}

bool DeviceReader::AllAnswered() const { return transfer_.AllAnswered(); }

void DeviceReader::QueueRead(int index, int subindex) {
    SendPacket(transfer_, PacketType::DownloadRequest, index, subindex);
}

void DeviceReader::cmdRead() {
    transfer_.TxPacketCount = 0;
    progress_.ProgressBar1 = 0;
    progress_.ProgressBar2 = 0;
    view_.ProgressChanged();
    shadow_.DataConfigID = 0;
    controls_.SetVisible(QStringLiteral("lblCRC"), false);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), false);

    if (!info_.DeviceNotFound && ports_.intComPort.IsSet()) {
        view_.ClearTerminal();
        view_.ClearContactLog();
        clearFileData_();
        shadow_.RefreshShadowFromDevice = true;
        transfer_.ClearOutcome();
        ReadDeviceData();
        clock_.WaitMs(20);
    } else {
        transfer_.SuppressTimeoutMessage = true;
        detection_.cmdRedetectDevice();
    }
    shadow_.DataConfigID = shadow_.DeviceConfigID;
}

void DeviceReader::ReadDeviceData() {
    transfer_.TransferActive = false;
    progress_.lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
    progress_.visible = true;
    view_.ProgressChanged();

    const ParamDef& interpreterSelect = ParamCatalog::At(ParamCatalog::InterpreterSelect);
    QueueRead(interpreterSelect.HexAdd, interpreterSelect.SubAdd);
    progress_.blnInitProgressBar = true;
    shadow_.ClearForRead();
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (shadow_.ParamForDevice[n]) QueueRead(ParamCatalog::At(n).HexAdd, ParamCatalog::At(n).SubAdd);
    // The read's time-outs stay silent: a missing answer only leaves that value empty.
    transfer_.SuppressTimeoutMessage = true;
    if (options_.chkResetBeforeTransmit) link_.ResetDevice();

    transfer_.TransferActive = true;
    clock_.WaitMs(100);
    transfer_.TransferActive = false;

    QueueRead(0x1004, 0);
    QueueRead(0x1004, 1);
    QueueRead(0x1004, 2);
    QueueRead(0x1004, 3);
    QueueRead(0x1101, 0);

    auto interpreterKnown = [this] { return !shadow_.ShadowValues[ParamCatalog::InterpreterSelect].isEmpty(); };
    // The answer for the interpreter selection decides what follows; stop waiting once it is there.
    if (!interpreterKnown()) clock_.WaitFor(interpreterKnown, 300);
    if (!interpreterKnown()) {
        clock_.WaitMs(1);
    } else if (shadow_.ShadowValues[ParamCatalog::InterpreterSelect].toInt() > 0) {
        info_.InfoIndex = DeviceInfo::InfoIndexFor(shadow_.ShadowValues[ParamCatalog::InterpreterSelect].toInt());
        info_.InfoExpected = true;
        for (int sub = 2; sub <= 7; ++sub) QueueRead(info_.InfoIndex, sub);
    }
    if (options_.chkResetBeforeTransmit) link_.ResetDevice();
    transfer_.TransferActive = true;
}

void DeviceReader::BeginInformationRead() {
    info_.InfoIndex = 0;
    // Only a full read fills the working copy; here it may hold the user's edits.
    shadow_.RefreshShadowFromDevice = false;
    transfer_.ClearOutcome();
}

void DeviceReader::cmdInfoRead() {
    if (!ports_.intComPort.IsSet()) return;
    info_.ReadingInfoFlag = true;
    ReadDeviceInfo();
    info_.ReadingInfoFlag = false;
}

void DeviceReader::QueueInterpreterReads(int firstSub) {
    if (info_.InterpreterNumber <= 0) return;
    transfer_.TransferActive = false;
    info_.InfoIndex = DeviceInfo::InfoIndexFor(info_.InterpreterNumber);
    info_.InfoExpected = true;
    for (int sub = firstSub; sub <= 7; ++sub) QueueRead(info_.InfoIndex, sub);
}

void DeviceReader::ReadDeviceInfo() {
    BeginInformationRead();
    const bool service = level_.blnAuthLevel >= 40;
    if (service)
        for (int sub = 0; sub <= 64; ++sub) QueueRead(0x1001, sub);
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 1; ++sub) QueueRead(0x1002, sub);
    for (int sub = 0; sub <= 4; ++sub) QueueRead(0x1003, sub);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    QueueRead(0x1101, 0);
    transfer_.TransferActive = true;
    // Ends early only once everything queued is answered; the interpreter number decides what follows.
    clock_.WaitFor([this] { return AllAnswered(); }, service ? 4000 : 1000);
    QueueInterpreterReads(0);
    transfer_.TransferActive = true;
}

void DeviceReader::cmdIR() {
    if (!ports_.intComPort.IsSet()) return;
    ReadInterpreterInfo();
}

void DeviceReader::ReadInterpreterInfo() {
    BeginInformationRead();
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    transfer_.TransferActive = true;
    clock_.WaitFor([this] { return AllAnswered(); }, 500);
    transfer_.TransferActive = false;
    QueueInterpreterReads(0);
    transfer_.TransferActive = true;
}

bool DeviceReader::ReadDeviceValues() {
    BeginInformationRead();
    transfer_.TransferActive = false;
    const SlotTable<QString> before = shadow_.DeviceValues;
    QSet<QPair<int, int>> queued;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        if (!shadow_.ParamForDevice[n]) continue;
        shadow_.DeviceValues[n].clear();
        shadow_.ParamReceived[n] = false;
        const ParamDef& def = ParamCatalog::At(n);
        // Members of a shared packet come with one answer.
        if (queued.contains({def.HexAdd, def.SubAdd})) continue;
        queued.insert({def.HexAdd, def.SubAdd});
        QueueRead(def.HexAdd, def.SubAdd);
    }
    transfer_.SuppressTimeoutMessage = true;  // the caller names the failure once
    transfer_.TransferActive = true;
    // Three tries of every request at most, and a margin.
    const qint64 cap = qint64(queued.size()) * 3 * (Link::kTimeoutMs + 100) + 1000;
    clock_.WaitFor([this] { return transfer_.Idle() && transfer_.TxQueue.IsEmpty(); }, cap);
    bool complete = transfer_.Complete();
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast && complete; ++n)
        if (shadow_.ParamForDevice[n] && !shadow_.ParamReceived[n] && shadow_.DeviceValues[n].isEmpty())
            complete = false;
    if (!complete) {
        transfer_.Abandon();
        shadow_.DeviceValues = before;
    }
    return complete;
}

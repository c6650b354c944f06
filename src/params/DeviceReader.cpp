/*
 * Drives the reading commands by queuing download requests on the transfer engine and letting the
 * engine's clock run while answers come in. Answers are stored by the answer dispatch, so this
 * code only decides what to ask for and how long to wait. Most rounds hold the engine, queue their
 * requests and then start it. A full read runs in two rounds: first the interpreter selection and
 * every device parameter, then the information texts and, once the interpreter number is known,
 * its time stamp and name. ReadDeviceValues fills only the device values and puts the earlier ones
 * back when it is incomplete.
 */
#include "params/DeviceReader.h"

#include <QSet>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"

DeviceReader::DeviceReader(TransferEngine& engine, ShadowMemory& shadow, DeviceInfo& info,
                           DeviceEvents& events, const UserLevelState& level, const LanguageState& language,
                           DeviceDetection& detection, std::function<void()> clearFileData)
    : engine_(engine),
      shadow_(shadow),
      info_(info),
      events_(events),
      level_(level),
      language_(language),
      detection_(detection),
      clearFileData_(std::move(clearFileData)) {}

bool DeviceReader::AllAnswered() const { return engine_.AllAnswered(); }

void DeviceReader::QueueRead(int index, int subindex) {
    engine_.SendPacket(PacketType::DownloadRequest, index, subindex);
}

void DeviceReader::cmdRead() {
    engine_.ResetPacketCount();
    engine_.Progress().ProgressBar1 = 0;
    engine_.Progress().ProgressBar2 = 0;
    events_.ProgressChanged();
    // DataConfigID stays 0 during the read and takes DeviceConfigID at the end, on either branch.
    shadow_.DataConfigID = 0;
    events_.FileVerdictHidden();

    // A read needs both a known device and a chosen port; otherwise it falls back to redetection,
    // which itself acts only when a port is set.
    if (!info_.DeviceNotFound && engine_.Ports().intComPort.IsSet()) {
        events_.ClearTerminal();
        events_.ClearContactLog();
        clearFileData_();
        // With this set, each stored parameter answer also copies the device values into the
        // working copy.
        shadow_.RefreshShadowFromDevice = true;
        engine_.ClearOutcome();
        ReadDeviceData();
        engine_.Time().WaitMs(20);
    } else {
        if (!engine_.Ports().intComPort.IsSet()) events_.NoPortSelected();
        engine_.SetTimeoutMessageSuppressed(true);
        detection_.cmdRedetectDevice();
    }
    shadow_.DataConfigID = shadow_.DeviceConfigID;
}

void DeviceReader::ReadDeviceData() {
    events_.JobStep(JobPhase::Reading);
    engine_.Hold();
    engine_.Progress().lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
    engine_.Progress().visible = true;
    events_.ProgressChanged();

    const ParamDef& interpreterSelect = ParamCatalog::At(ParamCatalog::InterpreterSelect);
    // The interpreter selection is queued ahead of the parameters, so its answer can end the wait
    // for it below.
    QueueRead(interpreterSelect.HexAdd, interpreterSelect.SubAdd);
    engine_.Progress().blnInitProgressBar = true;
    shadow_.ClearForRead();
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (shadow_.ParamForDevice[n]) QueueRead(ParamCatalog::At(n).HexAdd, ParamCatalog::At(n).SubAdd);
    // The read's time-outs stay silent: a missing answer only leaves that value empty.
    engine_.SetTimeoutMessageSuppressed(true);
    if (engine_.TransferOptions().chkResetBeforeTransmit) engine_.ResetDevice();

    // The queue runs for 100 ms, then the engine is held again while the information requests are
    // added behind the remaining ones.
    engine_.Start();
    engine_.Time().WaitMs(100);
    engine_.Hold();

    QueueRead(0x1004, 0);
    QueueRead(0x1004, 1);
    QueueRead(0x1004, 2);
    QueueRead(0x1004, 3);
    QueueRead(0x1101, 0);

    auto interpreterKnown = [this] {
        return !shadow_.ShadowValues[ParamCatalog::InterpreterSelect].isEmpty();
    };
    // The answer for the interpreter selection decides what follows; stop waiting once it is there.
    if (!interpreterKnown()) engine_.Time().WaitFor(interpreterKnown, 300);
    if (!interpreterKnown()) {
        engine_.Time().WaitMs(1);
    } else if (shadow_.ShadowValues[ParamCatalog::InterpreterSelect].toInt() > 0) {
        info_.InfoIndex =
            DeviceInfo::InfoIndexFor(shadow_.ShadowValues[ParamCatalog::InterpreterSelect].toInt());
        info_.InfoExpected = true;
        for (int sub = 2; sub <= 7; ++sub) QueueRead(info_.InfoIndex, sub);
    }
    if (engine_.TransferOptions().chkResetBeforeTransmit) engine_.ResetDevice();
    // Returns without waiting, so the queued requests are still being answered after the call.
    engine_.Start();
}

void DeviceReader::BeginInformationRead() {
    // With InfoIndex at 0, no interpreter answer above 0x7000 is taken until QueueInterpreterReads
    // sets a new index.
    info_.InfoIndex = 0;
    // Only a full read fills the working copy; here it may hold the user's edits.
    shadow_.RefreshShadowFromDevice = false;
    engine_.ClearOutcome();
}

void DeviceReader::cmdInfoRead() {
    if (!engine_.Ports().intComPort.IsSet()) return;
    // The flag is cleared when ReadDeviceInfo returns, before the interpreter reads it started
    // last are answered.
    info_.ReadingInfoFlag = true;
    ReadDeviceInfo();
    info_.ReadingInfoFlag = false;
}

void DeviceReader::QueueInterpreterReads(int firstSub) {
    // InterpreterNumber is filled by the answer to the interpreter selection parameter; 0 means
    // none came or none is selected.
    if (info_.InterpreterNumber <= 0) return;
    engine_.Hold();
    info_.InfoIndex = DeviceInfo::InfoIndexFor(info_.InterpreterNumber);
    info_.InfoExpected = true;
    for (int sub = firstSub; sub <= 7; ++sub) QueueRead(info_.InfoIndex, sub);
}

void DeviceReader::ReadDeviceInfo() {
    events_.JobStep(JobPhase::ReadingInfo);
    BeginInformationRead();
    // Level 40 and above also reads the 65 source text slices 0x1001/0..64, and waits up to 4000
    // ms instead of 1000 ms.
    const bool service = level_.blnAuthLevel >= 40;
    if (service)
        for (int sub = 0; sub <= 64; ++sub) QueueRead(0x1001, sub);
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 1; ++sub) QueueRead(0x1002, sub);
    for (int sub = 0; sub <= 4; ++sub) QueueRead(0x1003, sub);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    QueueRead(0x1101, 0);
    engine_.Start();
    // Ends early only once everything queued is answered; the interpreter number decides what follows.
    engine_.Time().WaitFor([this] { return AllAnswered(); }, service ? 4000 : 1000);
    // Starts at subindex 0 because the date in subindex 1 is built from the bytes of subindex 0.
    QueueInterpreterReads(0);
    engine_.Start();
}

void DeviceReader::cmdIR() {
    if (!engine_.Ports().intComPort.IsSet()) return;
    ReadInterpreterInfo();
}

void DeviceReader::ReadInterpreterInfo() {
    BeginInformationRead();
    QueueRead(0x2401, 0);
    for (int sub = 0; sub <= 3; ++sub) QueueRead(0x1004, sub);
    engine_.Start();
    engine_.Time().WaitFor([this] { return AllAnswered(); }, 500);
    engine_.Hold();
    QueueInterpreterReads(0);
    engine_.Start();
}

DeviceReader::ValuesRead DeviceReader::ReadDeviceValues() {
    BeginInformationRead();
    engine_.Hold();
    // Kept so that an incomplete read can put the earlier device values back.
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
    engine_.SetTimeoutMessageSuppressed(true);  // the caller names the failure once
    engine_.Start();
    // Three tries of every request at most, and a margin.
    const qint64 cap = qint64(queued.size()) * 3 * (Link::kTimeoutMs + 100) + 1000;
    // Ends early once nothing is being sent or awaited and the queue is empty; the cap only bounds
    // a stuck transfer.
    engine_.Time().WaitFor([this] { return engine_.Idle() && engine_.QueueEmpty(); }, cap);
    ValuesRead read;
    read.expected = shadow_.DeviceParamCount();
    // A parameter counts as received unless UnansweredParams lists it.
    read.received = read.expected - int(shadow_.UnansweredParams().size());
    // Both must hold: the engine saw no refusal, no loss and no open request, and every parameter
    // of this device arrived.
    read.complete = engine_.Complete() && read.received == read.expected;
    if (!read.complete) {
        // The transfer is stopped before the earlier values are restored, so the partial read
        // leaves no mix of old and cleared values.
        engine_.Abandon();
        shadow_.DeviceValues = before;
    }
    return read;
}

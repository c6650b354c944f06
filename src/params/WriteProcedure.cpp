#include "params/WriteProcedure.h"

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "params/RequestNames.h"
#include "params/ValueEncoders.h"

using ParamCatalog::kFirst;
using ParamCatalog::kLast;

namespace {

constexpr int kFirstOrdinary = 2;
// Images shorter than these carry no extended data.
constexpr int kInterpreterMinLength = 17;
constexpr int kBlockMinLength = 5;
constexpr int kFreqCountMinLength = 25;

bool IsSharedAddress(int slot) {
    return slot == ParamCatalog::SystemAddress || slot == ParamCatalog::OemCode ||
           slot == ParamCatalog::ProdGrp;
}
bool IsGainPhase(int slot) { return slot == ParamCatalog::GainComp || slot == ParamCatalog::PhaseComp; }
bool IsCalibration(int slot) { return slot == ParamCatalog::FreqComp || IsGainPhase(slot); }

// The slots whose values travel in the slot's packet.
QList<int> PacketMembers(int slot) {
    if (IsSharedAddress(slot))
        return {ParamCatalog::SystemAddress, ParamCatalog::OemCode, ParamCatalog::ProdGrp};
    if (IsGainPhase(slot)) return {ParamCatalog::GainComp, ParamCatalog::PhaseComp};
    return {slot};
}

// Slots whose uninitialised marker is expected and not worth a warning.
bool UninitWarningExempt(int slot) {
    return slot == ParamCatalog::OemCode || slot == ParamCatalog::ProductionNumber ||
           slot == ParamCatalog::FreqComp || IsGainPhase(slot);
}

}  // namespace

WriteProcedure::WriteProcedure(LinkContext& ctx, LoadedFile& file, DeviceDetection& detection,
                               ExtDataWriter& extData, std::function<void()> clearFileData)
    : ctx_(ctx),
      file_(file),
      detection_(detection),
      extData_(extData),
      clearFileData_(std::move(clearFileData)) {}

void WriteProcedure::cmdConfigWrite() {
    const int lang = ctx_.language.ActLanguage;
    ctx_.progress.ProgressBar1 = 0;
    ctx_.progress.ProgressBar2 = 0;
    ctx_.transfer.TxPacketCount = 0;
    ctx_.progress.AllSent = false;
    ctx_.view.ProgressChanged();

    if (ctx_.info.DeviceNotFound || !ctx_.ports.intComPort.IsSet() || !ctx_.ports.ZRTPortFound) {
        ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.deviceNotFound.text"), lang), MsgButtons::Ok,
                            MsgIcon::Warning,
                            Caption(QStringLiteral("msg.write.deviceNotFound.title"), lang));
        return;
    }

    meantToSend_ = ValuesMeantToSend();
    detection_.FullDetection();
    if (ctx_.shadow.DeviceConfigID == 0) return;
    if (!TypeCheckPassed()) return;

    ctx_.progress.ResetCounters();
    for (int i = kFirst; i <= kLast; ++i)
        if (!ctx_.shadow.ShadowValues[i].isEmpty() && ctx_.shadow.ParamModified[i])
            ++ctx_.progress.ConfigSendLength;

    CheckUninitialised();

    const QStringList unencodable = UnencodableValues();
    if (!unencodable.isEmpty()) {
        ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.unencodable.text"), lang)
                                .arg(unencodable.join(QStringLiteral("\r\n"))),
                            MsgButtons::Ok, MsgIcon::Critical,
                            Caption(QStringLiteral("msg.write.unencodable.title"), lang));
        return;
    }

    backup_.clear();
    BeginOutcome();
    const bool extended = file_.strInterperterImage.size() >= kInterpreterMinLength ||
                          file_.strTextindicesImage.size() >= kBlockMinLength ||
                          file_.strTextsImage.size() >= kBlockMinLength ||
                          file_.strPictureindicesImage.size() >= kBlockMinLength ||
                          file_.strPicturesImage.size() >= kBlockMinLength ||
                          file_.strDisplay_tableImage.size() >= kBlockMinLength ||
                          file_.strDefaultsImage.size() >= kBlockMinLength ||
                          file_.strFrequency_tableImage.size() >= kBlockMinLength;
    // A locked file's write ends below without sending anything: nothing to preview or back up.
    if (!(extended && file_.ExtDataLocked)) {
        if (backupSteps_.readDevice) {
            if (!backupSteps_.readDevice()) return;  // told why; nothing queued
            BeginOutcome();                          // the backup's read is not part of the write's outcome
        }
        if (!ConfirmPreview()) return;  // Cancel: nothing queued
        if (backupSteps_.save) {
            backup_ = backupSteps_.save();
            if (backup_.isEmpty()) return;  // told why; nothing queued
        }
    }
    if (extended)
        WriteWithExtendedData();
    else
        WriteParametersOnly();
}

bool WriteProcedure::TypeCheckPassed() {
    const int lang = ctx_.language.ActLanguage;
    const int fileId = ctx_.shadow.FileConfigID;
    const int deviceId = ctx_.shadow.DeviceConfigID;
    const int authLevel = ctx_.level.blnAuthLevel;
    const bool mismatch = fileId != deviceId && fileId >= 1 && deviceId >= 1;
    const QString title = Caption(QStringLiteral("msg.write.incompatible.title"), lang);

    if (mismatch && authLevel < 40) {
        ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.incompatible"), lang).arg(fileId).arg(deviceId),
                            MsgButtons::Ok, MsgIcon::Critical, title);
        StopAndClear();
        return false;
    }
    if (mismatch && authLevel < 60) {
        const MsgAnswer answer = ctx_.dialogs.MsgBox(
            Caption(QStringLiteral("msg.write.incompatibleQuestion"), lang).arg(fileId).arg(deviceId),
            MsgButtons::YesNo, MsgIcon::Critical, title);
        if (answer == MsgAnswer::Yes) return true;
        StopAndClear();
        return false;
    }
    // Not the device the working copy was read from: nothing to say, nothing to send.
    if (authLevel < 60 && deviceId != ctx_.shadow.DataConfigID) return false;
    return true;
}

void WriteProcedure::StopAndClear() {
    clearFileData_();
    CancelTransfer();
    ctx_.view.ShadowToTable();
    ctx_.view.ShadowToDip();
    ctx_.view.ShadowToGui();
}

void WriteProcedure::CheckUninitialised() {
    bool found = false;
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        const QString& value = ctx_.shadow.ShadowValues[i];
        if (value.isEmpty()) continue;
        if (value == ParamCatalog::At(i).NonInitVal) ctx_.shadow.ParamUninit[i] = true;
        if (ctx_.shadow.ParamUninit[i] && !UninitWarningExempt(i)) found = true;
    }
    if (!found) return;

    const int lang = ctx_.language.ActLanguage;
    QStringList names;
    for (int i = kFirstOrdinary; i <= kLast; ++i)
        if (!ctx_.shadow.ShadowValues[i].isEmpty() && ctx_.shadow.ParamUninit[i] && !UninitWarningExempt(i))
            names.append(ParamCatalog::At(i).Name);
    const QString which =
        QStringLiteral("\r\n") +
        Caption(QStringLiteral("msg.write.uninitNames"), lang).arg(names.join(QStringLiteral(", ")));
    if (ctx_.level.blnAuthLevel < 51) {
        ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.uninitInfo"), lang) + which, MsgButtons::Ok,
                            MsgIcon::None, QString());
        return;
    }
    if (ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.uninitQuestion"), lang) + which,
                            MsgButtons::YesNo, MsgIcon::Question, QString()) != MsgAnswer::Yes)
        return;
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        if (i == ParamCatalog::OemCode) continue;
        QString& value = ctx_.shadow.ShadowValues[i];
        const ParamDef& def = ParamCatalog::At(i);
        if (value.isEmpty() || value != def.NonInitVal) continue;
        // An empty initial value empties the working value: that parameter is then not sent.
        value = def.InitVal;
        ctx_.shadow.ParamModified[i] = true;
    }
}

QStringList WriteProcedure::ValuesMeantToSend() const {
    QStringList names;
    for (int slot = kFirst; slot <= kLast; ++slot)
        if (WouldSend(slot) && !IsCalibration(slot)) names.append(ParamCatalog::At(slot).Name);
    return names;
}

bool WriteProcedure::WouldSend(int slot) const {
    if (ctx_.shadow.ShadowValues[slot].isEmpty() || !ctx_.shadow.ParamForDevice[slot]) return false;
    const int authLevel = ctx_.level.blnAuthLevel;
    if (!ctx_.shadow.ParamModified[slot] && ctx_.options.ChkSendNewDataOnly && authLevel != 50) return false;
    if (IsCalibration(slot) && !ctx_.shadow.FV_Flag && authLevel <= 30) return false;
    return true;
}

QStringList WriteProcedure::UnencodableValues() const {
    const int lang = ctx_.language.ActLanguage;
    QStringList lines;
    QList<int> checked;
    for (int slot = kFirst; slot <= kLast; ++slot) {
        if (!WouldSend(slot) || checked.contains(slot)) continue;
        const QList<int> members = PacketMembers(slot);
        checked.append(members);
        bool listed = false;
        for (int m : members) {
            const QString& value = ctx_.shadow.ShadowValues[m];
            const QString reason = CheckEncodable(m, value, lang);
            if (reason.isEmpty()) continue;
            lines.append(QStringLiteral("%1 = %2 (%3)").arg(ParamCatalog::At(m).Name, value, reason));
            listed = true;
        }
        // A shared packet also needs every member's value, which a single check does not see.
        if (!listed) {
            const QString problem = CheckUploadData(slot, ctx_.shadow, lang);
            if (!problem.isEmpty()) lines.append(problem);
        }
    }
    return lines;
}

void WriteProcedure::WriteParametersOnly() {
    ctx_.progress.writeconfigsonly = true;
    ctx_.progress.SendLength = ctx_.progress.ConfigSendLength;
    ctx_.progress.TotalSendLength = ctx_.progress.ConfigSendLength;
    ctx_.progress.ProgressBar2Max = ctx_.progress.ConfigSendLength + 1;
    ShowProgressBar();
    WriteParameters();
    for (int i = 1; i <= kLast; ++i) ctx_.shadow.ParamUninit[i] = false;
    NoteParameterTransfer(WaitTransferDone());
    ctx_.progress.AllSent = true;
    ctx_.progress.writeconfigsonly = false;
    HideProgressBar();
    // A write says how it ended, here too: the device's values are read back first.
    ShowOutcome(true);
}

void WriteProcedure::WriteWithExtendedData() {
    if (file_.ExtDataLocked) {
        HideProgressBar();
        return;
    }
    ComputeBlockCounts();

    const int lang = ctx_.language.ActLanguage;
    const MsgAnswer answer = ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.write.extendedData"), lang),
                                                 MsgButtons::YesNoCancel, MsgIcon::None, QString());
    if (answer != MsgAnswer::Cancel) {
        if (answer == MsgAnswer::Yes) SendExtendedData();
        SendParameters();
        ctx_.progress.AllSent = true;
    }

    LockLoadedFile();
    ctx_.clock.WaitMs(100);
    ShowOutcome(answer != MsgAnswer::Cancel);
    HideProgressBar();
}

void WriteProcedure::ComputeBlockCounts() {
    ProgressState& p = ctx_.progress;
    const LoadedFile& f = file_;
    p.InterpreterSendLength =
        f.strInterperterImage.size() >= kInterpreterMinLength ? qint32(f.strInterperterImage.size() / 4) : 0;
    const QByteArray* images[6] = {&f.strTextindicesImage,    &f.strTextsImage,
                                   &f.strPictureindicesImage, &f.strPicturesImage,
                                   &f.strDisplay_tableImage,  &f.strDefaultsImage};
    p.DisplaySendLength = 0;
    for (int k = 0; k < 6; ++k) {
        const qsizetype length = images[k]->size();
        const int divisor = k == 0 ? 2 : 4;
        p.DisplayLength[std::size_t(k)] = length >= kBlockMinLength ? qint32(length / divisor) : 0;
        p.DisplaySendLength += p.DisplayLength[std::size_t(k)];
    }
    p.FrequencySendLength = f.strFrequency_tableImage.size() >= kFreqCountMinLength
                                ? qint32(f.strFrequency_tableImage.size() / 4)
                                : 0;
    p.TotalSendLength =
        p.InterpreterSendLength + p.DisplaySendLength + p.FrequencySendLength + p.ConfigSendLength;
    p.ProgressBar2Max = p.TotalSendLength + 5;
}

void WriteProcedure::SendExtendedData() {
    const LoadedFile& f = file_;
    if (f.strInterperterImage.size() >= kInterpreterMinLength)
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::kInterpreterIndex),
                 [&] { extData_.WriteInterpreterImage(f.strInterperterImage); });

    struct Block {
        const QByteArray& image;
        int base;
        int unit;
    };
    const Block blocks[] = {
        {f.strTextindicesImage, ExtDataWriter::kTextIndicesBase, 2},
        {f.strTextsImage, ExtDataWriter::kTextsBase, 4},
        {f.strPictureindicesImage, ExtDataWriter::kPictureIndicesBase, 2},
        {f.strPicturesImage, ExtDataWriter::kPicturesBase, 4},
        {f.strDisplay_tableImage, ExtDataWriter::kDisplayTableBase, 1},
        {f.strDefaultsImage, ExtDataWriter::kDefaultsBase, 4},
    };
    for (const Block& b : blocks) {
        if (b.image.size() < kBlockMinLength) continue;
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::BaseIndex(b.base)),
                 [&] { extData_.WriteDataBlock(b.image, b.base, b.unit); });
    }

    if (f.strFrequency_tableImage.size() >= kBlockMinLength)
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::kFrequencyIndex),
                 [&] { extData_.WriteFreqTable(); });
}

void WriteProcedure::RunBlock(const QString& name, const std::function<void()>& queueBlock) {
    if (abandoned_) {
        AddAffected(name);
        return;
    }
    ShowProgressBar();
    queueBlock();
    const bool finished = WaitTransferDone();
    if (!finished || ctx_.transfer.TimeoutOccurred) {
        abandoned_ = true;
        AddAffected(name);
    }
}

void WriteProcedure::SendParameters() {
    if (abandoned_) {
        // The device stopped answering earlier: what would have been sent is not on the device.
        for (int slot = kFirst; slot <= kLast; ++slot)
            if (WouldSend(slot)) AddAffected(ParamCatalog::At(slot).Name);
        return;
    }
    ctx_.progress.writeconfigs = true;
    ctx_.progress.SendLength = ctx_.progress.TotalSendLength;
    WriteParameters();
    NoteParameterTransfer(WaitTransferDone());
    ctx_.progress.writeconfigs = false;
}

void WriteProcedure::WriteParameters() {
    ctx_.transfer.TransferActive = false;
    for (int i = kFirst; i <= kLast; ++i) ctx_.shadow.ParamSent[i] = false;
    const qsizetype start = ctx_.transfer.TxQueue.Length();

    SendPacket(ctx_.transfer, PacketType::ConfigEnable, 0, 0);
    const bool everyValue = !ctx_.options.ChkSendNewDataOnly || ctx_.level.blnAuthLevel == 50;
    for (int i = kFirst; i <= kLast; ++i) {
        if (!ctx_.shadow.ParamSent[i] && everyValue) ctx_.shadow.ParamModified[i] = true;
        if (ctx_.shadow.ShadowValues[i].isEmpty() || ctx_.shadow.ParamSent[i] ||
            !ctx_.shadow.ParamModified[i] || !ctx_.shadow.ParamForDevice[i])
            continue;
        ctx_.shadow.ParamModified[i] = false;
        QueueUpload(i);
    }
    if (!ctx_.transfer.TxQueue.IsEmpty()) {
        ctx_.progress.visible = true;
        ctx_.progress.lblText2.clear();
        ctx_.progress.blnInitProgressBar = true;
        ctx_.view.ProgressChanged();
    }
    // A write that sends none of the values it was started with (another type answers now, and the
    // detection dropped what does not apply to it) is no success, though the device confirms the
    // enable and the flash.
    if (ctx_.transfer.TxQueue.Length() - start == Link::kPacketLength && !meantToSend_.isEmpty())
        AddAffected(meantToSend_.join(QStringLiteral(", ")));
    SendPacket(ctx_.transfer, PacketType::FlashConfig, 0, 0);
    parameterPackets_ = ctx_.transfer.TxQueue.Contents().mid(start);

    if (ctx_.options.chkResetBeforeTransmit) ctx_.link.ResetDevice();
    ctx_.transfer.TransferActive = true;
}

void WriteProcedure::QueueUpload(int slot) {
    bool send = true;
    if (slot == ParamCatalog::FreqComp) send = CalibrationAllowed("msg.write.freqComp");
    if (IsGainPhase(slot)) send = CalibrationAllowed("msg.write.gainPhase");
    for (int m : PacketMembers(slot)) {
        ctx_.shadow.ParamSent[m] = true;
        ctx_.shadow.ParamModified[m] = false;
    }
    if (!send) return;
    const ParamDef& def = ParamCatalog::At(slot);
    SendPacket(ctx_.transfer, PacketType::Upload, def.HexAdd, def.SubAdd,
               EncodeUploadData(slot, ctx_.shadow));
    ctx_.progress.SendLength += 1;
}

bool WriteProcedure::CalibrationAllowed(const char* messageKey) {
    const int authLevel = ctx_.level.blnAuthLevel;
    // Values read from the device or typed in at the lower levels never overwrite its calibration.
    if (!ctx_.shadow.FV_Flag && authLevel <= 30) return false;
    if (authLevel <= 30) return true;
    const int lang = ctx_.language.ActLanguage;
    const QString key = QString::fromLatin1(messageKey);
    return ctx_.dialogs.MsgBox(Caption(key + QStringLiteral(".text"), lang), MsgButtons::YesNo,
                               MsgIcon::Critical,
                               Caption(key + QStringLiteral(".title"), lang)) == MsgAnswer::Yes;
}

void WriteProcedure::CancelTransfer() {
    ctx_.transfer.TransferActive = false;
    ctx_.transfer.TxQueue.Clear();
}

bool WriteProcedure::WaitTransferDone() {
    const qint64 packets = ctx_.transfer.TxQueue.Length() / Link::kPacketLength + 1;
    const qint64 cap = kWaitMarginMs + packets * kWaitPerPacketMs;
    const auto done = [this] { return ctx_.transfer.Idle(); };
    if (ctx_.clock.WaitFor(done, cap)) return true;
    ctx_.transfer.Abandon();
    return false;
}

void WriteProcedure::LockLoadedFile() {
    const int authLevel = ctx_.level.blnAuthLevel;
    if (!(authLevel < 50 || (authLevel >= 60 && ctx_.options.ChkEraseStringsAfterWrite))) return;
    file_.ExtDataLocked = true;
    for (const char* name :
         {"lblI", "lblD", "lblF", "lblConfigFileName", "lblConfigFileInfo", "ConfigFileIDLabel", "lblCRC"})
        ctx_.controls.SetVisible(QString::fromLatin1(name), false);
}

void WriteProcedure::ShowProgressBar() {
    if (ctx_.progress.AllSent || ctx_.progress.writeconfigs) return;
    ctx_.progress.visible = true;
    ctx_.progress.lblText = Caption(QStringLiteral("progress.transfer"), ctx_.language.ActLanguage);
    ctx_.view.ProgressChanged();
}

void WriteProcedure::HideProgressBar() {
    ctx_.progress.visible = false;
    ctx_.view.ProgressChanged();
}

void WriteProcedure::BeginOutcome() {
    ctx_.transfer.ClearOutcome();
    affected_.clear();
    mismatches_.clear();
    abandoned_ = false;
    parameterPackets_.clear();
}

void WriteProcedure::NoteParameterTransfer(bool finished) {
    if (finished && !ctx_.transfer.TimeoutOccurred) return;
    abandoned_ = true;
    // The packet that went unanswered and everything queued behind it never reached the device.
    qsizetype from = 0;
    for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        if (parameterPackets_.mid(p, Link::kPacketLength) == ctx_.transfer.TxPacket) {
            from = p;
            break;
        }
    }
    for (qsizetype p = from; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        const QByteArray packet = parameterPackets_.mid(p, Link::kPacketLength);
        AddAffected(PacketNames(packet));
        MarkParametersOfPacket(packet);
    }
}

void WriteProcedure::AddAffected(const QString& names) {
    if (!names.isEmpty() && !affected_.contains(names)) affected_.append(names);
}

// A parameter the device did not take stays marked, so that writing again sends it.
void WriteProcedure::MarkParametersOfPacket(const QByteArray& packet) {
    if (GetPacketType(packet) != PacketType::Upload) return;
    const int index = GetPacketIndex(packet), sub = GetPacketSubindex(packet);
    for (int i = kFirst; i <= kLast; ++i) {
        const ParamDef& def = ParamCatalog::At(i);
        if (def.HexAdd == index && def.SubAdd == sub) ctx_.shadow.ParamModified[i] = true;
    }
}

QString WriteProcedure::PacketNames(const QByteArray& packet) const { return RequestObjectName(packet); }

bool WriteProcedure::UploadQueued(int slot) const {
    const ParamDef& def = ParamCatalog::At(slot);
    for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        const QByteArray packet = parameterPackets_.mid(p, Link::kPacketLength);
        if (GetPacketType(packet) == PacketType::Upload && GetPacketIndex(packet) == def.HexAdd &&
            GetPacketSubindex(packet) == def.SubAdd)
            return true;
    }
    return false;
}

bool WriteProcedure::Failed() const {
    return !affected_.isEmpty() || ctx_.transfer.TimeoutOccurred || ctx_.transfer.RefusedCount > 0;
}

void WriteProcedure::ShowFailure() {
    // A write that stopped half-way may leave values enabled but not stored in the device; the pump
    // drops its automatic reset on a time-out (no answer will come to trigger it), so reset here,
    // while nothing else is under way.
    if (abandoned_) {
        ctx_.transfer.AutoResetPending = false;
        ctx_.link.ResetDevice();
    }
    for (const QByteArray& request : ctx_.transfer.RefusedRequests) {
        AddAffected(PacketNames(request));
        MarkParametersOfPacket(request);
    }
    const int lang = ctx_.language.ActLanguage;
    ShowFinal(
        Caption(QStringLiteral("msg.write.failed.text"), lang).arg(affected_.join(QStringLiteral(", "))),
        MsgIcon::Critical, Caption(QStringLiteral("msg.write.failed.title"), lang));
}

void WriteProcedure::ShowFinal(const QString& text, MsgIcon icon, const QString& title) {
    QString shown = text;
    if (!backup_.isEmpty())
        shown += QStringLiteral("\r\n\r\n") +
                 Caption(QStringLiteral("msg.write.backupTaken"), ctx_.language.ActLanguage).arg(backup_);
    ctx_.dialogs.MsgBox(shown, MsgButtons::Ok, icon, title);
}

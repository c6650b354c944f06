/*
 * Runs one write of the working copy to the device, and of a loaded file's extended data when it
 * has any. cmdConfigWrite runs the steps in a fixed order: it checks that a device and port are
 * present, detects the device again and checks its type, then checks uninitialised and unencodable
 * values. After that come the optional backup, the calibration questions and the preview, and
 * finally either WriteParametersOnly or WriteWithExtendedData. Both paths queue packets on the
 * TransferEngine, wait for them and record what the device did not take. They use shared outcome
 * fields (affected_, abandoned_, stoppedBeforeFlash_, lastBlockDone_, parameterPackets_), which
 * BeginOutcome clears and ShowFailure and ShowFinal read.
 */
#include "params/WriteProcedure.h"

#include <QDateTime>

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "params/RequestNames.h"
#include "params/ValueEncoders.h"

using ParamCatalog::kFirst;
using ParamCatalog::kLast;

namespace {

// CheckUninitialised starts all three of its loops at this slot, so slots below it are never
// reported or offered for initialisation.
constexpr int kFirstOrdinary = 2;
// Images shorter than these carry no extended data.
constexpr int kInterpreterMinLength = 17;
constexpr int kBlockMinLength = 5;
// Used only for the frequency table's progress count in ComputeBlockCounts; whether that table is
// sent at all is decided by kBlockMinLength.
constexpr int kFreqCountMinLength = 25;

// The three identity slots that travel together in one packet.
bool IsSharedAddress(int slot) {
    return slot == ParamCatalog::SystemAddress || slot == ParamCatalog::OemCode ||
           slot == ParamCatalog::ProdGrp;
}
// GainComp and PhaseComp share one packet; with FreqComp they form the calibration slots, which
// may need the user's consent.
bool IsGainPhase(int slot) { return slot == ParamCatalog::GainComp || slot == ParamCatalog::PhaseComp; }
bool IsCalibration(int slot) { return slot == ParamCatalog::FreqComp || IsGainPhase(slot); }

// The slots whose values travel in the slot's packet.
QList<int> PacketMembers(int slot) {
    // For example, OemCode gives all three address slots, PhaseComp gives GainComp and PhaseComp,
    // and any other slot gives only itself.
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

WriteProcedure::WriteProcedure(TransferEngine& engine, ShadowMemory& shadow, const DeviceInfo& info,
                               DeviceEvents& events, Dialogs& dialogs, const UserLevelState& level,
                               const LanguageState& language, LoadedFile& file, DeviceDetection& detection,
                               ExtDataWriter& extData, std::function<void()> clearFileData)
    : engine_(engine),
      shadow_(shadow),
      info_(info),
      events_(events),
      dialogs_(dialogs),
      level_(level),
      language_(language),
      file_(file),
      detection_(detection),
      extData_(extData),
      clearFileData_(std::move(clearFileData)) {}

// Entry point of the write. Each early return before BeginOutcome leaves the outcome fields of the
// previous write untouched.
void WriteProcedure::cmdConfigWrite() {
    const int lang = language_.ActLanguage;
    // Progress counters and the AllSent flag are reset before anything else, so a write that stops
    // early does not show the last write's progress.
    engine_.Progress().ProgressBar1 = 0;
    engine_.Progress().ProgressBar2 = 0;
    engine_.ResetPacketCount();
    engine_.Progress().AllSent = false;
    events_.ProgressChanged();

    // Without a device, an assigned port and the ZRT port, the write stops here, before detection
    // or any dialog about values.
    if (info_.DeviceNotFound || !engine_.Ports().intComPort.IsSet() || !engine_.Ports().ZRTPortFound) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.write.deviceNotFound.text"), lang), MsgButtons::Ok,
                        MsgIcon::Warning, Caption(QStringLiteral("msg.write.deviceNotFound.title"), lang));
        return;
    }

    // The per-write decisions are reset. meantToSend_ is taken before FullDetection, so
    // WriteParameters can tell when detection dropped values that the user started the write with.
    freqCompAllowed_.reset();
    gainPhaseAllowed_.reset();
    cloneIdentity_ = false;
    meantToSend_ = ValuesMeantToSend();
    events_.JobStep(JobPhase::Detecting);
    detection_.FullDetection();
    // If the device configuration id is still 0 after detection, the write ends here without any
    // further message from this method.
    if (shadow_.DeviceConfigID == 0) return;
    if (!TypeCheckPassed()) return;

    // ConfigSendLength counts the non-empty, modified values and feeds the progress totals of both
    // write paths.
    engine_.Progress().ResetCounters();
    for (int i = kFirst; i <= kLast; ++i)
        if (!shadow_.ShadowValues[i].isEmpty() && shadow_.ParamModified[i])
            ++engine_.Progress().ConfigSendLength;

    CheckUninitialised();

    // This runs before any backup or journal entry, so an unencodable value stops the write with
    // nothing queued.
    const QStringList unencodable = UnencodableValues();
    if (!unencodable.isEmpty()) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.write.unencodable.text"), lang)
                            .arg(unencodable.join(QStringLiteral("\r\n"))),
                        MsgButtons::Ok, MsgIcon::Critical,
                        Caption(QStringLiteral("msg.write.unencodable.title"), lang));
        return;
    }

    backup_.clear();
    BeginOutcome();
    // Any image over its threshold makes the write extended. For example, a 16-byte interpreter
    // image alone does not, but 17 bytes does.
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
            events_.JobStep(JobPhase::BackupRead);
            if (!backupSteps_.readDevice()) return;  // told why; nothing queued
            // The backup read uses the same engine, so its time-outs or refusals are cleared here
            // and do not count against the write.
            BeginOutcome();                          // the backup's read is not part of the write's outcome
        }
        events_.JobStep(JobPhase::AskingUser);
        // Before the preview, so that it shows only what the answers let through.
        DecideCalibration();
        if (!ConfirmPreview()) return;  // Cancel: nothing queued
        events_.JobStep(JobPhase::Transfer);
        if (backupSteps_.save) {
            backup_ = backupSteps_.save();
            if (backup_.isEmpty()) return;  // told why; nothing queued
        }
    }
    // A locked extended file also takes this branch; WriteWithExtendedData then only explains the
    // lock.
    if (extended)
        WriteWithExtendedData();
    else
        WriteParametersOnly();
}

// Returns true when the write may go on. A mismatch needs both ids to be at least 1. Below level
// 40 the write is refused, from 40 to 59 the user is asked, and from 60 up the write goes on
// without a question. For example, file 3 and device 5 at level 45 leads to the Yes/No question.
bool WriteProcedure::TypeCheckPassed() {
    const int lang = language_.ActLanguage;
    const int fileId = shadow_.FileConfigID;
    const int deviceId = shadow_.DeviceConfigID;
    const int authLevel = level_.blnAuthLevel;
    const bool mismatch = fileId != deviceId && fileId >= 1 && deviceId >= 1;
    const QString title = Caption(QStringLiteral("msg.write.incompatible.title"), lang);

    if (mismatch && authLevel < 40) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.write.incompatible"), lang).arg(fileId).arg(deviceId),
                        MsgButtons::Ok, MsgIcon::Critical, title);
        StopAndClear();
        return false;
    }
    if (mismatch && authLevel < 60) {
        const MsgAnswer answer = dialogs_.MsgBox(
            Caption(QStringLiteral("msg.write.incompatibleQuestion"), lang).arg(fileId).arg(deviceId),
            MsgButtons::YesNo, MsgIcon::Critical, title);
        if (answer == MsgAnswer::Yes) return true;
        StopAndClear();
        return false;
    }
    // Not the device the working copy was read from: nothing to say, nothing to send.
    if (authLevel < 60 && deviceId != shadow_.DataConfigID) return false;
    return true;
}

// Clears the loaded file's data through the caller's callback, cancels the engine's transfer and
// refreshes the table, DIP and GUI views from the shadow.
void WriteProcedure::StopAndClear() {
    clearFileData_();
    CancelTransfer();
    events_.ShadowToTable();
    events_.ShadowToDip();
    events_.ShadowToGui();
}

// The first pass sets ParamUninit for each value equal to its marker. ParamUninit is cleared only
// after a parameters-only write, so marks from earlier reads count too.
void WriteProcedure::CheckUninitialised() {
    bool found = false;
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        const QString& value = shadow_.ShadowValues[i];
        if (value.isEmpty()) continue;
        if (value == ParamCatalog::At(i).NonInitVal) shadow_.ParamUninit[i] = true;
        if (shadow_.ParamUninit[i] && !UninitWarningExempt(i)) found = true;
    }
    if (!found) return;

    const int lang = language_.ActLanguage;
    QStringList names;
    for (int i = kFirstOrdinary; i <= kLast; ++i)
        if (!shadow_.ShadowValues[i].isEmpty() && shadow_.ParamUninit[i] && !UninitWarningExempt(i))
            names.append(ParamCatalog::At(i).Name);
    const QString which =
        QStringLiteral("\r\n") +
        Caption(QStringLiteral("msg.write.uninitNames"), lang).arg(names.join(QStringLiteral(", ")));

    // Only markers the device reported are offered: a value the user gave (typed, or loaded from a
    // file) is written as given. A member of a shared packet is never emptied, since the packet
    // would carry 0 in its place.
    QList<int> offered;
    // OemCode is never offered, and a value the user modified counts as given. A shared-packet
    // member without an initial value is skipped, because emptying it would send 0.
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        const QString& value = shadow_.ShadowValues[i];
        const ParamDef& def = ParamCatalog::At(i);
        if (i == ParamCatalog::OemCode || value.isEmpty() || value != def.NonInitVal) continue;
        if (shadow_.ParamModified[i]) continue;
        if (def.InitVal.isEmpty() && PacketMembers(i).size() > 1) continue;
        offered.append(i);
    }
    // Below level 51, or when nothing is offered, the names are shown for information only and no
    // value changes.
    if (level_.blnAuthLevel < 51 || offered.isEmpty()) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.write.uninitInfo"), lang) + which, MsgButtons::Ok,
                        MsgIcon::None, QString());
        return;
    }
    QStringList changes;
    for (int i : offered) {
        const ParamDef& def = ParamCatalog::At(i);
        const QString initial =
            def.InitVal.isEmpty() ? Caption(QStringLiteral("msg.write.uninit.notSent"), lang) : def.InitVal;
        changes.append(QStringLiteral("%1: %2 -> %3").arg(def.Name, shadow_.ShadowValues[i], initial));
    }
    const QString question = Caption(QStringLiteral("msg.write.uninitQuestion"), lang) + which +
                             QStringLiteral("\r\n") +
                             Caption(QStringLiteral("msg.write.uninit.offer"), lang) +
                             QStringLiteral("\r\n") + changes.join(QStringLiteral("\r\n")) +
                             QStringLiteral("\r\n") + Caption(QStringLiteral("msg.write.uninit.keep"), lang);
    // Only an explicit Yes applies the initial values; any other answer keeps every value.
    if (dialogs_.MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QString()) != MsgAnswer::Yes) return;
    for (int i : offered) {
        // An empty initial value empties the working value: that parameter is then not sent.
        shadow_.ShadowValues[i] = ParamCatalog::At(i).InitVal;
        shadow_.ParamModified[i] = true;
        shadow_.ParamTyped[i] = true;  // the user's choice in this session, like an edit
    }
}

// Calibration slots are left out because their sending depends on the later questions, so their
// absence is not a missing value.
QStringList WriteProcedure::ValuesMeantToSend() const {
    QStringList names;
    for (int slot = kFirst; slot <= kLast; ++slot)
        if (WouldSend(slot) && !IsCalibration(slot)) names.append(ParamCatalog::At(slot).Name);
    return names;
}

// A value is sent when it is non-empty and meant for the device. If the send-new-only option is
// set and the level is not 50, it must also be modified. Calibration slots also need FV_Flag or a
// level above 30; for example, GainComp at level 30 without FV_Flag is not sent.
bool WriteProcedure::WouldSend(int slot) const {
    if (shadow_.ShadowValues[slot].isEmpty() || !shadow_.ParamForDevice[slot]) return false;
    const int authLevel = level_.blnAuthLevel;
    if (!shadow_.ParamModified[slot] && engine_.TransferOptions().ChkSendNewDataOnly && authLevel != 50)
        return false;
    if (IsCalibration(slot) && !shadow_.FV_Flag && authLevel <= 30) return false;
    return true;
}

// Each packet is checked once: the first sendable member of a shared packet checks all members,
// and `checked` then skips the other two.
QStringList WriteProcedure::UnencodableValues() const {
    const int lang = language_.ActLanguage;
    QStringList lines;
    QList<int> checked;
    for (int slot = kFirst; slot <= kLast; ++slot) {
        if (!WouldSend(slot) || checked.contains(slot)) continue;
        const QList<int> members = PacketMembers(slot);
        checked.append(members);
        bool listed = false;
        for (int m : members) {
            const QString& value = shadow_.ShadowValues[m];
            const QString reason = CheckEncodable(m, value, lang);
            if (reason.isEmpty()) continue;
            lines.append(QStringLiteral("%1 = %2 (%3)").arg(ParamCatalog::At(m).Name, value, reason));
            listed = true;
        }
        // A shared packet also needs every member's value, which a single check does not see.
        if (!listed) {
            // The packet-level check runs only when no single member was already reported, so one
            // bad value gives only one line.
            const QString problem = CheckUploadData(slot, shadow_, lang);
            if (!problem.isEmpty()) lines.append(problem);
        }
    }
    return lines;
}

// Without extended data, the journal entry lists no blocks. A refused entry stops the write before
// the flags and the queue are touched.
void WriteProcedure::WriteParametersOnly() {
    if (!StartJournal({})) return;  // told why; nothing queued
    engine_.Progress().writeconfigsonly = true;
    engine_.Progress().SendLength = engine_.Progress().ConfigSendLength;
    engine_.Progress().TotalSendLength = engine_.Progress().ConfigSendLength;
    engine_.Progress().ProgressBar2Max = engine_.Progress().ConfigSendLength + 1;
    ShowProgressBar();
    JournalPhase(QString::fromLatin1(WriteJournalSink::kParameters));
    WriteParameters();
    // The uninitialised marks are cleared once the parameters are queued, before the transfer's
    // result is known.
    for (int i = 1; i <= kLast; ++i) shadow_.ParamUninit[i] = false;
    NoteParameterTransfer(WaitParameterTransfer());
    engine_.Progress().AllSent = true;
    engine_.Progress().writeconfigsonly = false;
    HideProgressBar();
    // A write says how it ended, here too: the device's values are read back first.
    ShowOutcome(true);
}

// Locked: nothing is queued and only the reason is shown. With Yes, the blocks and then the
// parameters are sent; with No, only the parameters; with Cancel, nothing.
void WriteProcedure::WriteWithExtendedData() {
    if (file_.ExtDataLocked) {
        HideProgressBar();
        ShowLocked();
        return;
    }
    ComputeBlockCounts();

    const int lang = language_.ActLanguage;
    const MsgAnswer answer = dialogs_.MsgBox(Caption(QStringLiteral("msg.write.extendedData"), lang),
                                             MsgButtons::YesNoCancel, MsgIcon::None, QString());
    if (answer != MsgAnswer::Cancel) {
        // The journal entry lists the planned blocks only when they will be sent.
        if (!StartJournal(answer == MsgAnswer::Yes ? PlannedBlocks() : QStringList())) {
            HideProgressBar();
            return;  // told why; nothing queued
        }
        if (answer == MsgAnswer::Yes) SendExtendedData();
        SendParameters();
        engine_.Progress().AllSent = true;
    }

    // This runs for every answer, Cancel included, so the file's extended data may become locked
    // even when nothing was sent.
    LockLoadedFile();
    engine_.Time().WaitMs(100);
    ShowOutcome(answer != MsgAnswer::Cancel);
    HideProgressBar();
}

// Progress counts derive from image sizes: text indices are divided by 2, the other display images
// and the interpreter by 4. For example, a 40-byte interpreter gives 10. A frequency table under
// 25 bytes counts 0.
void WriteProcedure::ComputeBlockCounts() {
    ProgressState& p = engine_.Progress();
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
    // Set before the first block, so a failure message states whether any block finished, even
    // when the first one failed.
    extendedSent_ = true;
    const LoadedFile& f = file_;
    if (f.strInterperterImage.size() >= kInterpreterMinLength)
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::kInterpreterIndex),
                 [&] { extData_.WriteInterpreterImage(f.strInterperterImage); });

    // References to the file's images. The lambdas capture by reference and are called within
    // RunBlock, while `b` still lives.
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
    // Blocks go in a fixed order: interpreter, six display blocks, then the frequency table.
    // PlannedImages lists them the same way.
    for (const Block& b : blocks) {
        if (b.image.size() < kBlockMinLength) continue;
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::BaseIndex(b.base)),
                 [&] { extData_.WriteDataBlock(b.image, b.base, b.unit); });
    }

    if (f.strFrequency_tableImage.size() >= kBlockMinLength)
        RunBlock(ExtDataWriter::BlockName(ExtDataWriter::kFrequencyIndex),
                 [&] { extData_.WriteFreqTable(); });
}

// Sends one block and waits for it. Once a block is abandoned, every later block is only recorded
// as affected, without being queued.
void WriteProcedure::RunBlock(const QString& name, const std::function<void()>& queueBlock) {
    if (abandoned_) {
        AddAffected(name);
        return;
    }
    ShowProgressBar();
    JournalPhase(QString::fromLatin1(WriteJournalSink::kBlock) + QLatin1Char(' ') + name);
    // Only refusals counted after this point belong to this block, so earlier ones do not abandon
    // it.
    const qint64 refusedBefore = engine_.RefusedCount();
    queueBlock();
    // A block takes effect packet by packet: a refused one ends it, and the write stops there.
    engine_.SetStopOnRefusal(true);
    const bool finished = WaitTransferDone();
    engine_.SetStopOnRefusal(false);
    if (!finished || engine_.TimeoutOccurred() || engine_.RefusedCount() > refusedBefore) {
        abandoned_ = true;
        AddAffected(name);
        return;
    }
    // lastBlockDone_ records the furthest block the device took, for the failure message.
    lastBlockDone_ = name;
    if (journalOpen_) journal_->BlockCompleted(name);
}

QStringList WriteProcedure::PlannedBlocks() const {
    QStringList names;
    for (const auto& [name, image] : PlannedImages()) names.append(name);
    return names;
}

// Uses the same thresholds and order as SendExtendedData, so the journal's plan names the blocks
// that will be sent.
QList<QPair<QString, const QByteArray*>> WriteProcedure::PlannedImages() const {
    const LoadedFile& f = file_;
    QList<QPair<QString, const QByteArray*>> planned;
    if (f.strInterperterImage.size() >= kInterpreterMinLength)
        planned.append({ExtDataWriter::BlockName(ExtDataWriter::kInterpreterIndex), &f.strInterperterImage});
    const std::pair<const QByteArray*, int> blocks[] = {
        {&f.strTextindicesImage, ExtDataWriter::kTextIndicesBase},
        {&f.strTextsImage, ExtDataWriter::kTextsBase},
        {&f.strPictureindicesImage, ExtDataWriter::kPictureIndicesBase},
        {&f.strPicturesImage, ExtDataWriter::kPicturesBase},
        {&f.strDisplay_tableImage, ExtDataWriter::kDisplayTableBase},
        {&f.strDefaultsImage, ExtDataWriter::kDefaultsBase},
    };
    for (const auto& [image, base] : blocks)
        if (image->size() >= kBlockMinLength)
            planned.append({ExtDataWriter::BlockName(ExtDataWriter::BaseIndex(base)), image});
    if (f.strFrequency_tableImage.size() >= kBlockMinLength)
        planned.append(
            {ExtDataWriter::BlockName(ExtDataWriter::kFrequencyIndex), &f.strFrequency_tableImage});
    return planned;
}

// Builds the journal's plan: the unit's identity values as read from the device, and each preview
// row's new value. Changes come from rows that are not kept identity rows. Block sizes are listed
// in PlannedImages order, only for the named blocks.
WritePlan WriteProcedure::PlanOf(const QStringList& blocks) const {
    WritePlan plan;
    plan.configId = shadow_.DeviceConfigID;
    plan.systemAddress = shadow_.DeviceValues[ParamCatalog::SystemAddress];
    plan.oemCode = shadow_.DeviceValues[ParamCatalog::OemCode];
    plan.prodGrp = shadow_.DeviceValues[ParamCatalog::ProdGrp];
    plan.productionNumber = shadow_.DeviceValues[ParamCatalog::ProductionNumber];
    for (const WritePreviewRow& row : Preview()) {
        plan.values.append({row.name, row.newValue});
        // A kept identity row goes out with the unit's own value: no change.
        if (!row.identity) plan.changes.append({row.name, row.deviceValue, row.newValue});
    }
    plan.blocks = blocks;
    for (const auto& [name, image] : PlannedImages())
        if (blocks.contains(name)) plan.blockSizes.append(image->size());
    plan.backup = backup_;
    plan.level = level_.blnAuthLevel;
    return plan;
}

// Without a sink the write goes on unjournaled. A sink that cannot store the entry stops the
// write, and journalOpen_ stays false.
bool WriteProcedure::StartJournal(const QStringList& blocks) {
    journalOpen_ = false;
    if (!journal_) return true;
    if (!journal_->WriteStarting(PlanOf(blocks))) return false;
    journalOpen_ = true;
    return true;
}

void WriteProcedure::JournalPhase(const QString& phase) {
    if (journalOpen_) journal_->PhaseReached(phase);
}

// After an abandoned block no parameter is queued. Each value that would have been sent is named
// as affected instead.
void WriteProcedure::SendParameters() {
    if (abandoned_) {
        // The device stopped answering earlier: what would have been sent is not on the device.
        for (int slot = kFirst; slot <= kLast; ++slot)
            if (WouldSend(slot)) AddAffected(ParamCatalog::At(slot).Name);
        return;
    }
    // While writeconfigs is set, ShowProgressBar does nothing, so the bar keeps the combined
    // progress of blocks and parameters.
    engine_.Progress().writeconfigs = true;
    engine_.Progress().SendLength = engine_.Progress().TotalSendLength;
    JournalPhase(QString::fromLatin1(WriteJournalSink::kParameters));
    WriteParameters();
    NoteParameterTransfer(WaitParameterTransfer());
    engine_.Progress().writeconfigs = false;
}

// engine_.Hold() at the start and engine_.Start() at the end bracket the queueing. ParamSent is
// cleared first, and KeepIdentity then marks the kept identity fields as sent, so the loop skips
// them.
void WriteProcedure::WriteParameters() {
    engine_.Hold();
    for (int i = kFirst; i <= kLast; ++i) shadow_.ParamSent[i] = false;
    const QList<int> leftOut = KeepIdentity();
    // start is a byte offset into the queue. Everything after it belongs to this write and becomes
    // parameterPackets_.
    const qsizetype start = engine_.QueuedBytes();

    engine_.SendPacket(PacketType::ConfigEnable, 0, 0);
    const bool everyValue = !engine_.TransferOptions().ChkSendNewDataOnly || level_.blnAuthLevel == 50;
    for (int i = kFirst; i <= kLast; ++i) {
        // When every value is to be sent, each slot not already marked sent is marked modified.
        // Kept identity fields and members already covered by a shared packet are not.
        if (!shadow_.ParamSent[i] && everyValue) shadow_.ParamModified[i] = true;
        if (shadow_.ShadowValues[i].isEmpty() || shadow_.ParamSent[i] || !shadow_.ParamModified[i] ||
            !shadow_.ParamForDevice[i])
            continue;
        // QueueUpload also clears ParamModified for every member of a shared packet, so the loop
        // sends that packet only once.
        shadow_.ParamModified[i] = false;
        QueueUpload(i);
    }
    if (!engine_.QueueEmpty()) {
        engine_.Progress().visible = true;
        engine_.Progress().lblText2.clear();
        engine_.Progress().blnInitProgressBar = true;
        events_.ProgressChanged();
    }
    // A write that sends none of the values it was started with (another type answers now, and the
    // detection dropped what does not apply to it) is no success, though the device confirms the
    // enable and the flash.
    QStringList missing;
    // Names from the start of the write that the identity step did not deliberately leave out.
    for (const QString& name : meantToSend_)
        if (!leftOut.contains(ParamCatalog::ByName(name).Nr)) missing.append(name);
    // If exactly one packet (ConfigEnable) was queued and some intended values were not sent, the
    // write is recorded as failed even when the device confirms.
    if (engine_.QueuedBytes() - start == Link::kPacketLength && !missing.isEmpty())
        AddAffected(missing.join(QStringLiteral(", ")));
    engine_.SendPacket(PacketType::FlashConfig, 0, 0);
    // Covers ConfigEnable, the Uploads and FlashConfig, in queue order. NoteParameterTransfer and
    // UploadQueued walk this in kPacketLength steps.
    parameterPackets_ = engine_.QueuedPackets().mid(start);

    // The calibration answers hold for one write only; the next write decides again.
    freqCompAllowed_.reset();
    gainPhaseAllowed_.reset();

    if (engine_.TransferOptions().chkResetBeforeTransmit) engine_.ResetDevice();
    engine_.Start();
}

// Each member is marked sent and unmodified even when calibration is refused, so a refused
// calibration value is neither queued nor sent later in this write.
void WriteProcedure::QueueUpload(int slot) {
    const bool send = !IsCalibration(slot) || CalibrationAllowed(slot);
    for (int m : PacketMembers(slot)) {
        shadow_.ParamSent[m] = true;
        shadow_.ParamModified[m] = false;
    }
    if (!send) return;
    const ParamDef& def = ParamCatalog::At(slot);
    engine_.SendPacket(PacketType::Upload, def.HexAdd, def.SubAdd, EncodeUploadData(slot, shadow_));
    engine_.Progress().SendLength += 1;
}

void WriteProcedure::CancelTransfer() { engine_.Cancel(); }

// Refusals stop the transfer only during this wait, so a refusal can prevent FlashConfig.
bool WriteProcedure::WaitParameterTransfer() {
    // What the device took between ConfigEnable and FlashConfig is all or nothing: a refused
    // request ends the transfer before FlashConfig.
    engine_.SetStopOnRefusal(true);
    // The time cap grows with the queue. For example, 10 queued packets gives 11 × 1000 + 60000 =
    // 71000 ms.
    const qint64 packets = engine_.QueuedBytes() / Link::kPacketLength + 1;
    // The queue empties when FlashConfig, its last packet, goes out (or when the transfer ends).
    engine_.Time().WaitFor([this] { return engine_.QueueEmpty() || engine_.Idle(); },
                           kWaitMarginMs + packets * kWaitPerPacketMs);
    // The flash phase is journaled only if FlashConfig was the last packet handled when the wait
    // ended.
    if (GetPacketType(engine_.LastPacket()) == PacketType::FlashConfig)
        JournalPhase(QString::fromLatin1(WriteJournalSink::kFlash));
    const bool finished = WaitTransferDone();
    engine_.SetStopOnRefusal(false);
    return finished;
}

// True when the engine goes idle within the cap. Otherwise the engine's transfer is abandoned and
// false returned.
bool WriteProcedure::WaitTransferDone() {
    const qint64 packets = engine_.QueuedBytes() / Link::kPacketLength + 1;
    const qint64 cap = kWaitMarginMs + packets * kWaitPerPacketMs;
    if (engine_.WaitIdle(cap)) return true;
    engine_.Abandon();
    return false;
}

// Locks below level 50, or at 60 and above when erase-after-write is chosen; levels 50 to 59 never
// lock.
void WriteProcedure::LockLoadedFile() {
    const int authLevel = level_.blnAuthLevel;
    if (!(authLevel < 50 || (authLevel >= 60 && engine_.TransferOptions().ChkEraseStringsAfterWrite))) return;
    file_.ExtDataLocked = true;
    events_.LoadedFileLocked();
}

void WriteProcedure::ShowLocked() {
    const LoadedFile& f = file_;
    // The loader unlocks a file only for its display data or frequency table: a file that has them
    // and is locked was written since it was opened; one without them never unlocks.
    const bool displayOrFrequency =
        f.strTextindicesImage.size() >= kBlockMinLength || f.strTextsImage.size() >= kBlockMinLength ||
        f.strPictureindicesImage.size() >= kBlockMinLength || f.strPicturesImage.size() >= kBlockMinLength ||
        f.strDisplay_tableImage.size() >= kBlockMinLength || f.strDefaultsImage.size() >= kBlockMinLength ||
        f.strFrequency_tableImage.size() >= kBlockMinLength;
    const int lang = language_.ActLanguage;
    const QString key = displayOrFrequency ? QStringLiteral("msg.write.locked.written")
                                           : QStringLiteral("msg.write.locked.interpreterOnly");
    dialogs_.MsgBox(Caption(key, lang), MsgButtons::Ok, MsgIcon::Information,
                    Caption(QStringLiteral("msg.write.locked.title"), lang));
}

// Does nothing once everything is sent, or while the parameters of an extended write are going
// out.
void WriteProcedure::ShowProgressBar() {
    if (engine_.Progress().AllSent || engine_.Progress().writeconfigs) return;
    engine_.Progress().visible = true;
    engine_.Progress().lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
    events_.ProgressChanged();
}

void WriteProcedure::HideProgressBar() {
    engine_.Progress().visible = false;
    events_.ProgressChanged();
}

// Resets all per-write failure data, including the engine's outcome. cmdConfigWrite calls it
// before and after the backup read.
void WriteProcedure::BeginOutcome() {
    engine_.ClearOutcome();
    affected_.clear();
    mismatches_.clear();
    abandoned_ = false;
    stoppedBeforeFlash_ = false;
    extendedSent_ = false;
    lastBlockDone_.clear();
    parameterPackets_.clear();
}

// On a refusal, every Upload of the write is marked to be sent again, but none is named here;
// ShowFailure names the refused request. A clean finish returns without changes.
void WriteProcedure::NoteParameterTransfer(bool finished) {
    if (engine_.RefusedCount() > 0) {
        // The transfer stopped at the refusal: the device is reset below, so none of the values is
        // kept, and all stay marked for the next write. The refused request is named below.
        abandoned_ = true;
        stoppedBeforeFlash_ = true;
        for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength)
            MarkParametersOfPacket(parameterPackets_.mid(p, Link::kPacketLength));
        return;
    }
    if (finished && !engine_.TimeoutOccurred()) return;
    abandoned_ = true;
    // Without a refusal, the write stopped before the flash unless the last packet handled was
    // FlashConfig.
    stoppedBeforeFlash_ = GetPacketType(engine_.LastPacket()) != PacketType::FlashConfig;
    // The packet that went unanswered and everything queued behind it never reached the device.
    qsizetype from = 0;
    // Finds the packet that went unanswered. If it is not among this write's packets, `from` stays
    // 0 and every packet is named and marked.
    for (qsizetype p = 0; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        if (parameterPackets_.mid(p, Link::kPacketLength) == engine_.LastPacket()) {
            from = p;
            break;
        }
    }
    // For example, with ConfigEnable, U1, U2 and FlashConfig, and U2 last, U2 and FlashConfig are
    // named. Only U2's parameters are marked, because FlashConfig is not an Upload.
    for (qsizetype p = from; p + Link::kPacketLength <= parameterPackets_.size(); p += Link::kPacketLength) {
        const QByteArray packet = parameterPackets_.mid(p, Link::kPacketLength);
        AddAffected(PacketNames(packet));
        MarkParametersOfPacket(packet);
    }
}

// Ignores empty and duplicate entries, so a packet named by several paths appears only once.
void WriteProcedure::AddAffected(const QString& names) {
    if (!names.isEmpty() && !affected_.contains(names)) affected_.append(names);
}

// A parameter the device did not take stays marked, so that writing again sends it.
void WriteProcedure::MarkParametersOfPacket(const QByteArray& packet) {
    // The slots are found by catalog address. Every slot whose HexAdd and SubAdd match the packet
    // is marked modified.
    if (GetPacketType(packet) != PacketType::Upload) return;
    const int index = GetPacketIndex(packet), sub = GetPacketSubindex(packet);
    for (int i = kFirst; i <= kLast; ++i) {
        const ParamDef& def = ParamCatalog::At(i);
        if (def.HexAdd == index && def.SubAdd == sub) shadow_.ParamModified[i] = true;
    }
}

QString WriteProcedure::PacketNames(const QByteArray& packet) const { return RequestObjectName(packet); }

// Reads only the last WriteParameters' packets; after BeginOutcome it is false for every slot.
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

// A refusal or time-out counts even when nothing was named as affected.
bool WriteProcedure::Failed() const {
    return !affected_.isEmpty() || engine_.TimeoutOccurred() || engine_.RefusedCount() > 0;
}

void WriteProcedure::ShowFailure() {
    // A write that stopped half-way may leave values enabled but not stored in the device; the pump
    // drops its automatic reset on a time-out (no answer will come to trigger it), so reset here,
    // while nothing else is under way.
    // The journal keeps the phase the write stopped in.
    if (abandoned_) {
        // DisarmAutoReset runs before ResetDevice, and only when the write was abandoned.
        engine_.DisarmAutoReset();
        engine_.ResetDevice();
    }
    const bool refused = !engine_.RefusedRequests().isEmpty();
    for (const QByteArray& request : engine_.RefusedRequests()) {
        AddAffected(PacketNames(request));
        MarkParametersOfPacket(request);
    }
    const int lang = language_.ActLanguage;
    QString affected = affected_.join(QStringLiteral(", "));
    // The note about stopping before the flash appears only when a request was actually refused.
    if (refused && stoppedBeforeFlash_)
        affected += QStringLiteral("\r\n") + Caption(QStringLiteral("msg.write.stoppedBeforeFlash"), lang);
    // The block note appears only for writes that began sending blocks; it names the last finished
    // block or says none finished.
    if (!lastBlockDone_.isEmpty() || extendedSent_)
        affected += QStringLiteral("\r\n") +
                    (lastBlockDone_.isEmpty()
                         ? Caption(QStringLiteral("msg.write.noBlockDone"), lang)
                         : Caption(QStringLiteral("msg.write.lastBlockDone"), lang).arg(lastBlockDone_));
    ShowFinal(Caption(QStringLiteral("msg.write.failed.text"), lang).arg(affected), MsgIcon::Critical,
              Caption(QStringLiteral("msg.write.failed.title"), lang));
}

void WriteProcedure::ShowFinal(const QString& text, MsgIcon icon, const QString& title) {
    // A write is complete only with no failure and no read-back difference. The journal gets Done,
    // Failed or ReadBackDifferences, in that order of precedence.
    const bool complete = !Failed() && mismatches_.isEmpty();
    if (journalOpen_) {
        journalOpen_ = false;
        using End = WriteJournalSink::WriteEnd;
        journal_->WriteEndedAs(complete   ? End::Done
                               : Failed() ? End::Failed
                                          : End::ReadBackDifferences,
                               text);
    }
    events_.JobEnded(complete);
    QString shown = text;
    // The backup path is added to the shown text only; the journal keeps the text without it.
    if (!backup_.isEmpty())
        shown += QStringLiteral("\r\n\r\n") +
                 Caption(QStringLiteral("msg.write.backupTaken"), language_.ActLanguage).arg(backup_);
    dialogs_.MsgBox(shown, MsgButtons::Ok, icon, title);
}

#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

#include "lang/LanguageState.h"
#include "link/TransferEngine.h"
#include "params/DeviceDetection.h"
#include "params/DeviceEvents.h"
#include "params/DeviceInfo.h"
#include "params/Dialogs.h"
#include "params/ExtDataWriter.h"
#include "params/LoadedFile.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"
#include "params/WriteJournalSink.h"

// The "write" button: sends the working copy, and a loaded file's extended data, to the device.
// The device is detected again and its type checked first; uninitialised values are pointed out
// (and at Development level offered for initialisation); values that cannot be encoded stop the
// write before anything is queued. Parameters travel between "ConfigEnable" and "FlashConfig".
//
// The write never reports success over a failure: a time-out, a refused packet or a transfer that
// does not end ends with a message naming what the device did not confirm. The first time-out
// stops the write, since the device is no longer answering.
class WriteProcedure {
  public:
    WriteProcedure(TransferEngine& engine, ShadowMemory& shadow, const DeviceInfo& info, DeviceEvents& events,
                   Dialogs& dialogs, const UserLevelState& level, const LanguageState& language,
                   LoadedFile& file, DeviceDetection& detection, ExtDataWriter& extData,
                   std::function<void()> clearFileData);

    void cmdConfigWrite();
    // The backup before every write. `readDevice` runs before the preview, so that it shows the
    // device's current values; `save` runs once the preview is confirmed, before anything is queued,
    // and returns the backup's path. Either one that fails has told the user why and stops the write
    // (false, or an empty path). Unset: no backup is taken.
    struct BackupSteps {
        std::function<bool()> readDevice;
        std::function<QString()> save;
    };
    void SetBackupSteps(BackupSteps steps) { backupSteps_ = std::move(steps); }
    // Told of every write that sends something, phase by phase; unset: no journal is kept. One sink:
    // a caller with several gives one that tells them all.
    void SetJournal(WriteJournalSink* journal) { journal_ = journal; }
    // A caller without the automatic reset after transfers (the command-line tool) sets this: the
    // device is then reset after a successful FlashConfig and before the read-back, so the values
    // read back are those it kept over a restart.
    bool ResetBeforeReadBack = false;
    // The backup taken before the last write, or empty.
    const QString& LastBackup() const { return backup_; }
    void CheckUninitialised();
    // Queues ConfigEnable, one Upload per parameter or shared packet, FlashConfig; starts the pump.
    void WriteParameters();
    void CancelTransfer();
    // Until the pump has sent the last queued packet and its answer (or time-out) is in. Bounded by
    // a generous cap from the queue length: past it the transfer is cancelled and false returned.
    bool WaitTransferDone();

    // Whether the next WriteParameters would put the slot's value into a packet (calibration
    // questions aside: a value that may be asked for counts as sent).
    bool WouldSend(int slot) const;
    // Whether the last write got as far as queueing its parameters.
    bool ParametersQueued() const { return !parameterPackets_.isEmpty(); }
    // Whether the last WriteParameters put the slot's value into an Upload.
    bool UploadQueued(int slot) const;
    // Whether the last write ended with a failure (time-out, refusal, abandoned block).
    bool Failed() const;
    // Whether the last write stopped before FlashConfig because a request of its parameters was
    // refused or went unanswered (the device was then reset and keeps its flashed values).
    bool StoppedBeforeFlash() const { return stoppedBeforeFlash_; }
    // The last extended-data block the last write completed, or empty.
    const QString& LastBlockDone() const { return lastBlockDone_; }
    // Whether the last write's transfer went through but its read-back found other values.
    bool ReadBackDiffered() const { return !mismatches_.isEmpty(); }
    // The text the slot's Upload carries for it: the working value, or "0" for an empty member of a
    // shared packet (the packet carries every member). What the preview shows and the read-back expects.
    QString SentText(int slot) const;
    // One line per value that would be sent but cannot be encoded; empty when all can.
    QStringList UnencodableValues() const;

    // What the next WriteParameters would send, packet by packet (a shared packet lists all its
    // members), with the device's values and the uninitialised marks; then the identity fields it
    // keeps (rows marked `identity`).
    QList<WritePreviewRow> Preview() const;

    // The unit keeps its identity unless the user chose otherwise in the preview: an identity field
    // (ShadowMemory::IsIdentity) whose working value was not typed in this session (it came from a
    // file, a backup or another read) and differs from the unit's own is an identity change. A unit
    // value not known counts as different.
    bool IdentityChange(int slot) const;
    // An identity change the next WriteParameters leaves out.
    bool IdentityKept(int slot) const { return !cloneIdentity_ && IdentityChange(slot); }
    // Whether the preview of the last write gave the unit the file's identity.
    bool IdentityCloned() const { return cloneIdentity_; }
    // The level from which the preview offers to give the unit the file's identity (Production).
    static constexpr int kCloneIdentityLevel = 50;

    // Time allowed per queued packet, and on top of the whole transfer, before WaitTransferDone gives up.
    static constexpr qint64 kWaitPerPacketMs = 1000;
    static constexpr qint64 kWaitMarginMs = 60000;

  private:
    bool TypeCheckPassed();
    void StopAndClear();
    void WriteParametersOnly();
    void WriteWithExtendedData();
    void ComputeBlockCounts();
    void SendExtendedData();
    void RunBlock(const QString& name, const std::function<void()>& queueBlock);
    void SendParameters();
    // WaitTransferDone for the parameters, telling the journal when FlashConfig goes out.
    bool WaitParameterTransfer();
    // The journal: false when the entry could not be stored (nothing may be sent then).
    bool StartJournal(const QStringList& blocks);
    void JournalPhase(const QString& phase);
    WritePlan PlanOf(const QStringList& blocks) const;
    QStringList PlannedBlocks() const;
    // The blocks a write with extended data sends, by name, with their images.
    QList<QPair<QString, const QByteArray*>> PlannedImages() const;
    void QueueUpload(int slot);
    // The calibration rule for the slot's packet, decided once per write (before the preview when the
    // write has one): asked only when a value on the device would change.
    bool CalibrationAllowed(int slot);
    bool AskCalibration(int slot);
    void DecideCalibration();
    // The loaded file's extended data are locked: says why nothing is written.
    void ShowLocked();
    void LockLoadedFile();
    void ShowProgressBar();
    void HideProgressBar();

    // Checks around the transfer (WriteChecks.cpp).
    bool ConfirmPreview();
    // Before the queue is built: the kept identity fields take the unit's own values, and what must
    // not go out is marked sent. Returns the slots left out of the write.
    QList<int> KeepIdentity();
    // The identity changes the next WriteParameters leaves out, members of a packet it would send included.
    QList<int> KeptIdentity() const;
    // Whether a shared packet with kept members still carries something the user asked for.
    bool SharedPacketStillSent(int slot, const QList<int>& kept) const;
    QList<int> WrittenSlots() const;
    void VerifyWrittenValues();
    // The final message: the failure, the values read back differently, or "Done!".
    void ShowOutcome(bool parametersSent);

    // Failure bookkeeping of one write.
    void BeginOutcome();
    void NoteParameterTransfer(bool finished);
    void AddAffected(const QString& names);
    void MarkParametersOfPacket(const QByteArray& packet);
    QString PacketNames(const QByteArray& packet) const;
    void ShowFailure();

    TransferEngine& engine_;
    ShadowMemory& shadow_;
    const DeviceInfo& info_;
    DeviceEvents& events_;
    Dialogs& dialogs_;
    const UserLevelState& level_;
    const LanguageState& language_;
    LoadedFile& file_;
    DeviceDetection& detection_;
    ExtDataWriter& extData_;
    std::function<void()> clearFileData_;
    BackupSteps backupSteps_;
    QString backup_;

    // The final message, with the backup named when one was taken.
    void ShowFinal(const QString& text, MsgIcon icon, const QString& title);

    QByteArray parameterPackets_;  // what the last WriteParameters queued, for naming failures
    QStringList ValuesMeantToSend() const;

    QStringList meantToSend_;  // names of the values the write was started with, calibration aside
    QStringList affected_;
    QStringList mismatches_;
    bool abandoned_ = false;
    bool stoppedBeforeFlash_ = false;
    bool extendedSent_ = false;
    QString lastBlockDone_;
    WriteJournalSink* journal_ = nullptr;
    bool journalOpen_ = false;
    bool cloneIdentity_ = false;  // chosen in this write's preview
    std::optional<bool> freqCompAllowed_;
    std::optional<bool> gainPhaseAllowed_;
};

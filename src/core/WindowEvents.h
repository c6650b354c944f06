#pragma once

#include "core/ControlTexts.h"
#include "core/MainView.h"
#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/TransferEvents.h"
#include "params/DeviceEvents.h"
#include "params/DeviceResponses.h"
#include "params/Dialogs.h"
#include "params/UserLevelState.h"

// Where the engine's and the device procedures' events meet the window: each typed event becomes the
// control, message or diagnostic entry that shows it. The one place below the window that knows the
// controls by name.
class WindowEvents : public TransferEvents, public DeviceEvents {
  public:
    WindowEvents(MainView& view, ControlTexts& controls, Dialogs& dialogs, const LanguageState& language,
                 const UserLevelState& level, DeviceResponses& responses, Clock& clock);
    // The progress state the window shows (the engine's, which is made after this).
    void AttachProgress(ProgressState& progress) { progress_ = &progress; }
    // Every command and transfer has ended: a job still open ends now ("ready" when
    // `transfersCompleted` and it was a read, whose real end this is), and a window left open closes.
    void TransfersOver(bool transfersCompleted);

    // TransferEvents
    void PacketSending(const QByteArray& packet, int attempt) override;
    void FrameWritten(const QByteArray& frame) override;
    void PacketSent(const QByteArray& packet) override;
    void ResponseArrived(const QByteArray& packet) override;
    void PacketReceived(const QByteArray& packet, ReceivedKind kind) override;
    void StatusChanged() override { view_.UpdateStatusBar(); }
    void ProgressChanged() override { view_.ProgressChanged(); }
    void TransferEnding(ProgressState& progress) override;
    void ManualResetNote(bool shown) override;
    void TimedOut() override;
    void DeviceResetting(bool resetting) override;

    // DeviceEvents
    void ShadowToTable() override { view_.ShadowToTable(); }
    void ShadowToDip() override { view_.ShadowToDip(); }
    void ShadowToGui() override { view_.ShadowToGui(); }
    void UpdateStatusBar() override { view_.UpdateStatusBar(); }
    void ClearTerminal() override { view_.ClearTerminal(); }
    void ClearContactLog() override { view_.ClearContactLog(); }
    void DeviceFieldChanged(DeviceField field, const QString& text) override;
    void DeviceCommandsEnabled(bool enabled) override;
    void DeviceNotDetected() override;
    void NoPortSelected() override;
    void FileVerdictHidden() override;
    void LoadedFileLocked() override;
    void JobStep(JobPhase phase) override;
    void JobEnded(bool completed) override;

    // The control that shows a device field.
    static QString ControlOf(DeviceField field);

  private:
    MainView& view_;
    ControlTexts& controls_;
    Dialogs& dialogs_;
    const LanguageState& language_;
    const UserLevelState& level_;
    DeviceResponses& responses_;
    Clock& clock_;
    ProgressState* progress_ = nullptr;
    JobPhase phase_ = JobPhase::AskingUser;  // the last step shown
    int job_ = 0;                            // counts jobs, so a late close spares a newer one
};

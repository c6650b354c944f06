/*
 * Turns the engine's and the device procedures' events into window actions: hex debug lines and
 * contact-dump entries for packets, texts and visibility for named controls, message boxes for
 * failures, and the state of the progress window. Captions are looked up by key in the language
 * that is current when each event arrives. The progress events need AttachProgress first; until
 * then JobStep, JobEnded, TransfersOver and DeviceResetting return at once. JobStep opens or
 * advances a job, JobEnded closes it, and TransfersOver ends a job still open and hides the
 * window, after a pause when a read finished; the job counter lets a delayed close see that it is
 * stale.
 */
#include "core/WindowEvents.h"

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"

WindowEvents::WindowEvents(MainView& view, ControlTexts& controls, Dialogs& dialogs,
                           const LanguageState& language, const UserLevelState& level,
                           DeviceResponses& responses, Clock& clock)
    : view_(view),
      controls_(controls),
      dialogs_(dialogs),
      language_(language),
      level_(level),
      responses_(responses),
      clock_(clock) {}

// --- The engine -----------------------------------------------------------------------------------

void WindowEvents::PacketSending(const QByteArray& packet, int attempt) {
    // In hex: the raw packet bytes are mostly control characters that a text box cannot show.
    const QString prefix =
        attempt <= 1 ? QStringLiteral("TxSend: ") : QStringLiteral("TxRetry %1: ").arg(attempt - 1);
    // Retries are counted from the second attempt on: attempt 0 or 1 gives "TxSend: ", and attempt
    // 3 gives "TxRetry 2: ".
    view_.SetDebugText(prefix + QString::fromLatin1(BytesToHex(packet)));
}

// The terminal gets the whole frame as written, not the packet that PacketSent later dumps.
void WindowEvents::FrameWritten(const QByteArray& frame) { view_.AddToTerminal(frame); }

void WindowEvents::PacketSent(const QByteArray& packet) {
    view_.AddContactDump(packet, QStringLiteral("Transmit"));
}

void WindowEvents::ResponseArrived(const QByteArray& packet) {
    // The response is processed before the three ShadowTo calls, so they show what it changed.
    responses_.ProcessResponse(packet);
    view_.ShadowToGui();
    view_.ShadowToDip();
    view_.ShadowToTable();
}

void WindowEvents::PacketReceived(const QByteArray& packet, ReceivedKind kind) {
    // The kinds are exclusive, so a packet gives at most one debug line; the contact dump takes
    // every kind, bad or stray ones too, but only at level 50 or higher.
    if (kind == ReceivedKind::BadCheck)
        view_.SetDebugText(QStringLiteral("RxBadCheck: ") + QString::fromLatin1(BytesToHex(packet)));
    if (kind == ReceivedKind::Stray)
        view_.SetDebugText(QStringLiteral("RxStray: ") + QString::fromLatin1(BytesToHex(packet)));
    if (level_.blnAuthLevel >= 50) view_.AddContactDump(packet, QStringLiteral("Receive"));
}

// While a job is open, the label is left alone; JobEnded sets "ready" once the whole job is done.
void WindowEvents::TransferEnding(ProgressState& progress) {
    // One transfer of a job is not the job's end: "ready" waits for that.
    if (!progress.jobOpen)
        progress.lblText = Caption(QStringLiteral("progress.ready"), language_.ActLanguage);
}

void WindowEvents::ManualResetNote(bool shown) {
    view_.SetControlVisible(QStringLiteral("frmContact.Label1"), shown);
}

void WindowEvents::TimedOut() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.timeout.text"), lang), MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.timeout.title"), lang));
}

// --- The device procedures ------------------------------------------------------------------------

QString WindowEvents::ControlOf(DeviceField field) {
    // DeviceFlags shares ConfigFileIDLabel with the file verdict, so FileVerdictHidden and
    // LoadedFileLocked hide the control this field writes to.
    switch (field) {
        case DeviceField::Source:
            return QStringLiteral("txtSource");
        case DeviceField::VersionNumber:
            return QStringLiteral("lblInfo(1)");
        case DeviceField::CompilationDate:
            return QStringLiteral("lblInfo(2)");
        case DeviceField::HardwarePlatform:
            return QStringLiteral("lblInfo(3)");
        case DeviceField::OperatingTime:
            return QStringLiteral("lblInfo(4)");
        case DeviceField::OperatingHours:
            return QStringLiteral("lblOpHours");
        case DeviceField::InterpreterNumber:
            return QStringLiteral("lblInfo(5)");
        case DeviceField::InterpreterName:
            return QStringLiteral("lblInfo(6)");
        case DeviceField::InterpreterDate:
            return QStringLiteral("lblInfo(7)");
        case DeviceField::ConfigId:
            return QStringLiteral("lblcfid");
        case DeviceField::DeviceFlags:
            return QStringLiteral("ConfigFileIDLabel");
    }
    // Reached only for a value outside the enumeration; the empty name addresses no control.
    return {};
}

void WindowEvents::DeviceFieldChanged(DeviceField field, const QString& text) {
    controls_.SetText(ControlOf(field), text);
}

void WindowEvents::DeviceCommandsEnabled(bool enabled) {
    // All eight commands get the same flag through the view, not through controls_.
    for (const char* name : {"cmdRead", "cmdConfigWrite", "CmdClearFileData", "cmdFileOpen", "cmdSicherung",
                             "cmdCompareFile", "cmdHistory", "cmdResetMe"})
        view_.SetControlEnabled(QString::fromLatin1(name), enabled);
}

void WindowEvents::DeviceNotDetected() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.deviceNotDetected.text"), lang), MsgButtons::Ok,
                    MsgIcon::None, Caption(QStringLiteral("msg.deviceNotDetected.title"), lang));
}

void WindowEvents::NoPortSelected() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.read.noPort.text"), lang), MsgButtons::Ok,
                    MsgIcon::Information, Caption(QStringLiteral("msg.read.noPort.title"), lang));
}

void WindowEvents::FileVerdictHidden() {
    // Hides only; nothing in this class shows these labels again.
    controls_.SetVisible(QStringLiteral("lblCRC"), false);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), false);
}

void WindowEvents::LoadedFileLocked() {
    for (const char* name :
         {"lblI", "lblD", "lblF", "lblConfigFileName", "lblConfigFileInfo", "ConfigFileIDLabel", "lblCRC"})
        controls_.SetVisible(QString::fromLatin1(name), false);
}

// --- Jobs in the progress window --------------------------------------------------------------------

namespace {

QString PhaseKey(JobPhase phase) {
    // AskingUser has no phase caption; JobStep never looks it up, because that phase only pauses
    // the job.
    switch (phase) {
        case JobPhase::Detecting:
            return QStringLiteral("progress.phase.detecting");
        case JobPhase::BackupRead:
            return QStringLiteral("progress.phase.backupRead");
        case JobPhase::Transfer:
            return QStringLiteral("progress.phase.transfer");
        case JobPhase::ReadBack:
            return QStringLiteral("progress.phase.readBack");
        case JobPhase::Reading:
            return QStringLiteral("progress.phase.reading");
        case JobPhase::ReadingInfo:
            return QStringLiteral("progress.phase.readingInfo");
        case JobPhase::AskingUser:
            break;
    }
    return {};
}

}  // namespace

void WindowEvents::JobStep(JobPhase phase) {
    if (!progress_) return;
    ProgressState& p = *progress_;
    // A pending close from TransfersOver compares its captured count with job_, so this increment
    // makes it do nothing.
    ++job_;  // a "ready" still up from the job before goes now
    p.jobOpen = true;
    // A question to the user marks the job paused and leaves phase_, both captions and the bar as
    // they were.
    p.jobPaused = phase == JobPhase::AskingUser;
    if (!p.jobPaused) {
        phase_ = phase;
        p.lblText = Caption(QStringLiteral("progress.transfer"), language_.ActLanguage);
        p.lblPhase = Caption(PhaseKey(phase), language_.ActLanguage);
        p.ProgressBar1 = 0;
        // The bar restarts at 0 for each step that is not a pause.
        p.blnInitProgressBar = true;  // the step's first block sets the bar's measure
    }
    view_.ProgressChanged();
}

void WindowEvents::JobEnded(bool completed) {
    // A second end, or an end with no job open, changes nothing and sends no ProgressChanged.
    if (!progress_ || !progress_->jobOpen) return;
    ProgressState& p = *progress_;
    // Like JobStep, this makes any close still pending from an earlier job stale.
    ++job_;
    p.jobOpen = false;
    p.jobPaused = false;
    p.lblPhase.clear();
    p.lblText2.clear();
    // A job that did not complete hides the window at once; a completed one stays visible, showing
    // "ready" with the step bar at 100 and the overall bar at its maximum.
    p.visible = completed;
    if (completed) {
        p.lblText = Caption(QStringLiteral("progress.ready"), language_.ActLanguage);
        p.ProgressBar1 = 100;
        p.ProgressBar2 = p.ProgressBar2Max;
    }
    view_.ProgressChanged();
}

void WindowEvents::TransfersOver(bool transfersCompleted) {
    if (!progress_) return;
    ProgressState& p = *progress_;
    if (p.jobOpen) {
        // A read ends after its procedure returned, with its last answer and the device's reset: "ready"
        // now, for the closing pause. A write still open here stopped early (or was cancelled).
        const bool read = phase_ == JobPhase::Reading || phase_ == JobPhase::ReadingInfo;
        // Only a read whose transfers completed counts as completed; a write still open, or a read
        // that failed, hides the window through JobEnded.
        JobEnded(read && transfersCompleted);
        // JobEnded already hid the window, so no pause is needed.
        if (!p.visible) return;
        // The close runs only if no job started or ended since: with ClosingPauseSeconds 3, the
        // close is due in 3000 ms, and a JobStep within that time raises job_, so it skips.
        const int job = job_;
        const qint64 pauseMs = qint64(p.ClosingPauseSeconds) * 1000;
        auto close = [this, job] {
            if (job != job_ || !progress_->visible) return;
            progress_->visible = false;
            view_.ProgressChanged();
        };
        // A pause of zero or less closes at once.
        if (pauseMs > 0)
            clock_.CallLater(pauseMs, close);
        else
            close();
        return;
    }
    // A write's "ready" once its last message is answered, or a window that a transfer ended by a lost
    // port left behind.
    if (p.visible) {
        // The window is hidden only when it is visible, so a repeated call sends no extra
        // ProgressChanged.
        p.visible = false;
        view_.ProgressChanged();
    }
}

void WindowEvents::DeviceResetting(bool resetting) {
    if (!progress_ || !progress_->jobOpen) return;
    // When the reset is over, the caption of the last step shown, kept in phase_, comes back.
    const QString key = resetting ? QStringLiteral("progress.phase.reset") : PhaseKey(phase_);
    progress_->lblPhase = Caption(key, language_.ActLanguage);
    view_.ProgressChanged();
}

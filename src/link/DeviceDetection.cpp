/*
 * Detects whether a device answers on the chosen port and keeps the view in step with the result.
 * DetectDevice queues two DownloadRequests when ZRTPortFound is set, waits a fixed time for their
 * answers, and judges by whether DeviceConfigID became non-zero. cmdRedetectDevice clears the file
 * data and the ConfigIDs around it and then redraws the whole view. The device flags are renewed
 * through RenewDeviceFlags whenever the found ConfigID changes.
 */
#include "link/DeviceDetection.h"

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"

namespace {
constexpr qint64 kDetectionWaitMs = 1500;
}

DeviceDetection::DeviceDetection(LinkContext& ctx, std::function<void()> clearFileData)
    : ctx_(ctx), clearFileData_(std::move(clearFileData)) {}

void DeviceDetection::DetectDevice() {
    // Kept so that the flags are renewed only when the detected ConfigID differs from the one
    // before.
    const int previous = ctx_.shadow.DeviceConfigID;
    // Detection must not overwrite a working copy the user may have edited.
    ctx_.shadow.RefreshShadowFromDevice = false;
    if (ctx_.ports.ZRTPortFound) {
        SendPacket(ctx_.transfer, PacketType::DownloadRequest, 0x2000, 0);
        SendPacket(ctx_.transfer, PacketType::DownloadRequest, 0x2401, 0);
    }
    if (ctx_.options.chkResetBeforeTransmit) ctx_.link.ResetDevice();
    ctx_.transfer.ClearOutcome();
    // No answer here means no device; asking again would only delay that verdict.
    ctx_.transfer.RetriesAllowed = false;
    ctx_.transfer.TransferActive = true;
    // Ends early only once both answers are in; a late answer still counts within the fixed wait.
    ctx_.clock.WaitFor([this] { return ctx_.transfer.AllAnswered(); }, kDetectionWaitMs);
    ctx_.transfer.RetriesAllowed = true;

    // A ConfigID still 0 after the wait means "no device". The message box appears only when
    // ZRTPortFound was set, that is, when the two requests were actually queued.
    if (ctx_.shadow.DeviceConfigID == 0) {
        // Whatever arrives after the verdict must not contradict it.
        ctx_.transfer.Abandon();
        ctx_.transfer.SuppressTimeoutMessage = true;
        if (ctx_.ports.ZRTPortFound) {
            const int lang = ctx_.language.ActLanguage;
            ctx_.dialogs.MsgBox(Caption(QStringLiteral("msg.deviceNotDetected.text"), lang), MsgButtons::Ok,
                                MsgIcon::None, Caption(QStringLiteral("msg.deviceNotDetected.title"), lang));
        }
        return;
    }
    ctx_.transfer.SuppressTimeoutMessage = false;
    if (ctx_.shadow.DeviceConfigID != previous) RenewDeviceFlags();
}

void DeviceDetection::FullDetection() {
    DetectDevice();
    RenewDeviceFlags();
}

void DeviceDetection::RenewDeviceFlags() {
    ctx_.controls.SetText(QStringLiteral("ConfigFileIDLabel"), ctx_.shadow.SetParamDeviceFlags());
    ctx_.shadow.UpdateParamEnabled();
}

void DeviceDetection::SetButtonsEnabled(bool enabled) {
    for (const char* name :
         {"cmdRead", "cmdConfigWrite", "CmdClearFileData", "cmdFileOpen", "cmdSicherung", "cmdResetMe"})
        ctx_.view.SetControlEnabled(QString::fromLatin1(name), enabled);
}

void DeviceDetection::cmdRedetectDevice() {
    SetButtonsEnabled(false);
    ctx_.transfer.SuppressTimeoutMessage = true;
    clearFileData_();
    if (ctx_.ports.intComPort.IsSet()) {
        ctx_.shadow.DataConfigID = 0;
        ctx_.clock.WaitMs(100);
        ctx_.transfer.TransferActive = false;
        // Zeroed before detecting so that a ConfigID left from an earlier device cannot pass as an
        // answer. It also makes any ConfigID found count as a change, which renews the flags.
        ctx_.shadow.DeviceConfigID = 0;
        DetectDevice();
        ctx_.clock.WaitMs(200);
        ctx_.shadow.DataConfigID = ctx_.shadow.DeviceConfigID;
        ctx_.view.ShadowToTable();
        ctx_.view.ShadowToDip();
        ctx_.view.ShadowToGui();
        ctx_.view.UpdateStatusBar();
        ctx_.view.ClearContactLog();
    }
    SetButtonsEnabled(true);
}

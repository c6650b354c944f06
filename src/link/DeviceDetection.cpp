#include "link/DeviceDetection.h"

#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"

namespace {
constexpr qint64 kDetectionWaitMs = 1500;
}

DeviceDetection::DeviceDetection(TransferState& transfer, ShadowMemory& shadow, PortState& ports,
                                 const Options& options, SerialLink& link, Clock& clock, ControlTexts& controls,
                                 MainView& view, Dialogs& dialogs, const LanguageState& language,
                                 std::function<void()> clearFileData)
    : transfer_(transfer), shadow_(shadow), ports_(ports), options_(options), link_(link), clock_(clock),
      controls_(controls), view_(view), dialogs_(dialogs), language_(language), clearFileData_(std::move(clearFileData)) {}

void DeviceDetection::DetectDevice() {
    const int previous = shadow_.DeviceConfigID;
    // Detection must not overwrite a working copy the user may have edited.
    shadow_.RefreshShadowFromDevice = false;
    if (ports_.ZRTPortFound) {
        SendPacket(transfer_, PacketType::DownloadRequest, 0x2000, 0);
        SendPacket(transfer_, PacketType::DownloadRequest, 0x2401, 0);
    }
    if (options_.chkResetBeforeTransmit) link_.ResetDevice();
    transfer_.ClearOutcome();
    // No answer here means no device; asking again would only delay that verdict.
    transfer_.RetriesAllowed = false;
    transfer_.TransferActive = true;
    // Ends early only once both answers are in; a late answer still counts within the fixed wait.
    clock_.WaitFor([this] { return transfer_.AllAnswered(); }, kDetectionWaitMs);
    transfer_.RetriesAllowed = true;

    if (shadow_.DeviceConfigID == 0) {
        // Whatever arrives after the verdict must not contradict it.
        transfer_.Abandon();
        transfer_.SuppressTimeoutMessage = true;
        if (ports_.ZRTPortFound) {
            const int lang = language_.ActLanguage;
            dialogs_.MsgBox(Caption(QStringLiteral("msg.deviceNotDetected.text"), lang), MsgButtons::Ok,
                            MsgIcon::None, Caption(QStringLiteral("msg.deviceNotDetected.title"), lang));
        }
        return;
    }
    transfer_.SuppressTimeoutMessage = false;
    if (shadow_.DeviceConfigID != previous) RenewDeviceFlags();
}

void DeviceDetection::FullDetection() {
    DetectDevice();
    RenewDeviceFlags();
}

void DeviceDetection::RenewDeviceFlags() {
    controls_.SetText(QStringLiteral("ConfigFileIDLabel"), shadow_.SetParamDeviceFlags());
    shadow_.UpdateParamEnabled();
}

void DeviceDetection::SetButtonsEnabled(bool enabled) {
    for (const char* name : {"cmdRead", "cmdConfigWrite", "CmdClearFileData", "cmdFileOpen", "cmdSicherung", "cmdResetMe"})
        view_.SetControlEnabled(QString::fromLatin1(name), enabled);
}

void DeviceDetection::cmdRedetectDevice() {
    SetButtonsEnabled(false);
    transfer_.SuppressTimeoutMessage = true;
    clearFileData_();
    if (ports_.intComPort.IsSet()) {
        shadow_.DataConfigID = 0;
        clock_.WaitMs(100);
        transfer_.TransferActive = false;
        shadow_.DeviceConfigID = 0;
        DetectDevice();
        clock_.WaitMs(200);
        shadow_.DataConfigID = shadow_.DeviceConfigID;
        view_.ShadowToTable();
        view_.ShadowToDip();
        view_.ShadowToGui();
        view_.UpdateStatusBar();
        view_.ClearContactLog();
    }
    SetButtonsEnabled(true);
}

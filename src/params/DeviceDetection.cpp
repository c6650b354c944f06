#include "params/DeviceDetection.h"

#include "link/LinkConstants.h"
#include "params/ParamsLogging.h"

namespace {
constexpr qint64 kDetectionWaitMs = 1500;
}

DeviceDetection::DeviceDetection(TransferEngine& engine, ShadowMemory& shadow, DeviceEvents& events,
                                 std::function<void()> clearFileData)
    : engine_(engine), shadow_(shadow), events_(events), clearFileData_(std::move(clearFileData)) {}

void DeviceDetection::DetectDevice() {
    const int previous = shadow_.DeviceConfigID;
    // Detection must not overwrite a working copy the user may have edited.
    shadow_.RefreshShadowFromDevice = false;
    if (engine_.Ports().ZRTPortFound) {
        engine_.SendPacket(PacketType::DownloadRequest, 0x2000, 0);
        engine_.SendPacket(PacketType::DownloadRequest, 0x2401, 0);
    }
    if (engine_.TransferOptions().chkResetBeforeTransmit) engine_.ResetDevice();
    engine_.ClearOutcome();
    shadow_.ParamAnswerArrived = false;
    // No answer here means no device; asking again would only delay that verdict.
    engine_.SetRetriesAllowed(false);
    engine_.Start();
    // Ends early only once both answers are in; a late answer still counts within the fixed wait.
    engine_.Time().WaitFor([this] { return engine_.AllAnswered(); }, kDetectionWaitMs);
    engine_.SetRetriesAllowed(true);
    answered_ = shadow_.ParamAnswerArrived;

    if (shadow_.DeviceConfigID == 0) {
        qCInfo(lcParams, "detection: no transmitter answered");
        // Whatever arrives after the verdict must not contradict it.
        engine_.Abandon();
        engine_.SetTimeoutMessageSuppressed(true);
        if (engine_.Ports().ZRTPortFound) events_.DeviceNotDetected();
        return;
    }
    qCInfo(lcParams, "detection: ConfigID %d", int(shadow_.DeviceConfigID));
    engine_.SetTimeoutMessageSuppressed(false);
    if (shadow_.DeviceConfigID != previous) RenewDeviceFlags();
}

void DeviceDetection::FullDetection() {
    DetectDevice();
    RenewDeviceFlags();
}

void DeviceDetection::RenewDeviceFlags() {
    events_.DeviceFieldChanged(DeviceField::DeviceFlags, shadow_.SetParamDeviceFlags());
    shadow_.UpdateParamEnabled();
}

void DeviceDetection::cmdRedetectDevice() {
    events_.DeviceCommandsEnabled(false);
    engine_.SetTimeoutMessageSuppressed(true);
    clearFileData_();
    if (engine_.Ports().intComPort.IsSet()) {
        shadow_.DataConfigID = 0;
        engine_.Time().WaitMs(100);
        engine_.Hold();
        shadow_.DeviceConfigID = 0;
        DetectDevice();
        engine_.Time().WaitMs(200);
        shadow_.DataConfigID = shadow_.DeviceConfigID;
        events_.ShadowToTable();
        events_.ShadowToDip();
        events_.ShadowToGui();
        events_.UpdateStatusBar();
        events_.ClearContactLog();
    }
    events_.DeviceCommandsEnabled(true);
}

#pragma once

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/ControlTexts.h"
#include "link/Dialogs.h"
#include "link/MainView.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/SerialLink.h"
#include "link/TransferState.h"
#include "params/ShadowMemory.h"

#include <functional>

// Asks the device for its ConfigID and interpreter selection and judges whether one answered.
class DeviceDetection {
public:
    DeviceDetection(TransferState& transfer, ShadowMemory& shadow, PortState& ports, const Options& options,
                    SerialLink& link, Clock& clock, ControlTexts& controls, MainView& view, Dialogs& dialogs,
                    const LanguageState& language, std::function<void()> clearFileData);

    void DetectDevice();
    // Detection, then the device-type and enable flags for whatever was found.
    void FullDetection();
    // The button cmdRedetectDevice.
    void cmdRedetectDevice();

private:
    void RenewDeviceFlags();
    void SetButtonsEnabled(bool enabled);

    TransferState& transfer_;
    ShadowMemory& shadow_;
    PortState& ports_;
    const Options& options_;
    SerialLink& link_;
    Clock& clock_;
    ControlTexts& controls_;
    MainView& view_;
    Dialogs& dialogs_;
    const LanguageState& language_;
    std::function<void()> clearFileData_;
};

#pragma once

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/ControlTexts.h"
#include "link/DeviceDetection.h"
#include "link/DeviceInfo.h"
#include "link/MainView.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/ProgressState.h"
#include "link/SerialLink.h"
#include "link/TransferState.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"

#include <functional>

// The three reading commands: all parameters with the device information, the information only,
// and the interpreter information.
class DeviceReader {
public:
    DeviceReader(TransferState& transfer, ProgressState& progress, ShadowMemory& shadow, DeviceInfo& info,
                 const PortState& ports, const Options& options, const UserLevelState& level,
                 const LanguageState& language, SerialLink& link, DeviceDetection& detection, Clock& clock,
                 ControlTexts& controls, MainView& view, std::function<void()> clearFileData);

    void cmdRead();
    void ReadDeviceData();
    void cmdInfoRead();
    void ReadDeviceInfo();
    void cmdIR();
    void ReadInterpreterInfo();
    // Reads every parameter of the device into the device values only: the working copy keeps the
    // user's edits. True when every one was answered; otherwise the device values stay as they were.
    bool ReadDeviceValues();

  private:
    void QueueRead(int index, int subindex);
    bool AllAnswered() const;
    void BeginInformationRead();
    void QueueInterpreterReads(int firstSub);

    TransferState& transfer_;
    ProgressState& progress_;
    ShadowMemory& shadow_;
    DeviceInfo& info_;
    const PortState& ports_;
    const Options& options_;
    const UserLevelState& level_;
    const LanguageState& language_;
    SerialLink& link_;
    DeviceDetection& detection_;
    Clock& clock_;
    ControlTexts& controls_;
    MainView& view_;
    std::function<void()> clearFileData_;
};

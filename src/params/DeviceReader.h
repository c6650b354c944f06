#pragma once

#include <functional>

#include "lang/LanguageState.h"
#include "link/TransferEngine.h"
#include "params/DeviceDetection.h"
#include "params/DeviceEvents.h"
#include "params/DeviceInfo.h"
#include "params/ShadowMemory.h"
#include "params/UserLevelState.h"

// The three reading commands: all parameters with the device information, the information only,
// and the interpreter information.
class DeviceReader {
  public:
    // What the device sends goes to `shadow` and `info` through the answer dispatch, not through here.
    DeviceReader(TransferEngine& engine, ShadowMemory& shadow, DeviceInfo& info, DeviceEvents& events,
                 const UserLevelState& level, const LanguageState& language, DeviceDetection& detection,
                 std::function<void()> clearFileData);

    void cmdRead();
    void ReadDeviceData();
    void cmdInfoRead();
    void ReadDeviceInfo();
    void cmdIR();
    void ReadInterpreterInfo();
    // Reads every parameter of the device into the device values only: the working copy keeps the
    // user's edits. Complete when every one was answered; otherwise the device values stay as they were.
    struct ValuesRead {
        int expected = 0;  // parameters of this device
        int received = 0;
        bool complete = false;
    };
    ValuesRead ReadDeviceValues();

  private:
    void QueueRead(int index, int subindex);
    bool AllAnswered() const;
    void BeginInformationRead();
    void QueueInterpreterReads(int firstSub);

    TransferEngine& engine_;
    ShadowMemory& shadow_;
    DeviceInfo& info_;
    DeviceEvents& events_;
    const UserLevelState& level_;
    const LanguageState& language_;
    DeviceDetection& detection_;
    std::function<void()> clearFileData_;
};

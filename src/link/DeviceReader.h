#pragma once

#include <functional>

#include "link/DeviceDetection.h"
#include "link/LinkContext.h"

// The three reading commands: all parameters with the device information, the information only,
// and the interpreter information.
class DeviceReader {
  public:
    DeviceReader(LinkContext& ctx, DeviceDetection& detection, std::function<void()> clearFileData);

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

    LinkContext& ctx_;
    DeviceDetection& detection_;
    std::function<void()> clearFileData_;
};

#pragma once

#include <functional>

#include "link/TransferEngine.h"
#include "params/DeviceEvents.h"
#include "params/ShadowMemory.h"

// Asks the device for its ConfigID and interpreter selection and judges whether one answered.
class DeviceDetection {
  public:
    DeviceDetection(TransferEngine& engine, ShadowMemory& shadow, DeviceEvents& events,
                    std::function<void()> clearFileData);

    void DetectDevice();
    // Detection, then the device-type and enable flags for whatever was found.
    void FullDetection();
    // The button cmdRedetectDevice.
    void cmdRedetectDevice();
    // Whether anything answered the last detection's requests (a ConfigID of 0 included).
    bool Answered() const { return answered_; }

  private:
    void RenewDeviceFlags();

    TransferEngine& engine_;
    ShadowMemory& shadow_;
    DeviceEvents& events_;
    std::function<void()> clearFileData_;
    bool answered_ = false;
};

#pragma once

#include <functional>

#include "link/LinkContext.h"

// Asks the device for its ConfigID and interpreter selection and judges whether one answered.
class DeviceDetection {
  public:
    DeviceDetection(LinkContext& ctx, std::function<void()> clearFileData);

    void DetectDevice();
    // Detection, then the device-type and enable flags for whatever was found.
    void FullDetection();
    // The button cmdRedetectDevice.
    void cmdRedetectDevice();

  private:
    void RenewDeviceFlags();
    void SetButtonsEnabled(bool enabled);

    LinkContext& ctx_;
    std::function<void()> clearFileData_;
};

#pragma once

#include <QByteArray>

#include "params/DeviceEvents.h"
#include "params/DeviceInfo.h"
#include "params/ShadowMemory.h"

// Stores what the device's data answers carry: information texts, parameter values, the ConfigID
// and the interpreter information.
class DeviceResponses {
  public:
    DeviceResponses(ShadowMemory& shadow, DeviceInfo& info, DeviceEvents& events);

    void ProcessResponse(const QByteArray& packet);

  private:
    void StoreInformation(int index, int sub, const QByteArray& packet);
    bool StoreParameters(int index, int sub, const QByteArray& packet);
    void StoreConfigId(const QByteArray& packet);
    void StoreInterpreterInformation(int sub, const QByteArray& packet);
    void ShowInterpreterInformation();

    ShadowMemory& shadow_;
    DeviceInfo& info_;
    DeviceEvents& events_;
};

#pragma once

#include "link/PortId.h"

// The port in use and whether it can be used.
struct PortState {
    PortId intComPort;  // none while not connected
    bool ZRTPortFound = false;
    bool SerialTimeout = false;
    PortId LastComPort;  // from the settings file, used once at start-up
};

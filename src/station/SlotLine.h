#pragma once

#include <functional>
#include <memory>

#include "link/Clock.h"
#include "link/SerialPort.h"
#include "station/StationProfile.h"

// What one slot talks through: its own clock and its own port, made inside the slot's thread (a
// serial port belongs to the thread that made it).
struct SlotLine {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SerialPort> port;  // named; the slot opens it
};

// Makes a slot's line; called once in the slot's thread when the slot starts. The default one makes
// a real-time clock and the QSerialPort adapter for the slot's port path.
using SlotLineFactory = std::function<SlotLine(int slot, const StationSlot& spec)>;
SlotLine RealSlotLine(int slot, const StationSlot& spec);

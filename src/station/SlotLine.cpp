/*
 * Builds a slot's default line: a real-time clock and a serial port adapter named after the slot's
 * port, left unopened.
 */
#include "station/SlotLine.h"

#include "link/QtClock.h"
#include "ports/QtSerialPortAdapter.h"

SlotLine RealSlotLine(int /*slot*/, const StationSlot& spec) {
    SlotLine line;
    line.clock = std::make_unique<QtClock>();
    auto port = std::make_unique<QtSerialPortAdapter>();
    port->setPortName(spec.port);
    line.port = std::move(port);
    return line;
}

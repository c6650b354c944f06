#include "ports/RoutingSerialPort.h"

#include "sim/SimulatedPort.h"

RoutingSerialPort::RoutingSerialPort(SerialPort& hardware, SerialPort* simulated)
    : hardware_(hardware), simulated_(simulated), active_(&hardware) {
    auto forward = [this](CommEvent event) {
        if (handler_) handler_(event);
    };
    hardware_.setEventHandler(forward);
    if (simulated_) simulated_->setEventHandler(forward);
}

void RoutingSerialPort::setPortName(const QString& name) {
    // An open port keeps its name, as a port in use does; the link closes it before renaming.
    if (!active_->isOpen()) {
        const bool simulation = simulated_ && name == QLatin1String(SimulatedPort::kPortName);
        active_ = simulation ? simulated_ : &hardware_;
    }
    active_->setPortName(name);
}

void RoutingSerialPort::setSettings(const QString& settings) {
    // Both get them, so whichever is chosen later opens with the line settings in force.
    hardware_.setSettings(settings);
    if (simulated_) simulated_->setSettings(settings);
}

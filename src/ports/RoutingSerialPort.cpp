#include "ports/RoutingSerialPort.h"

RoutingSerialPort::RoutingSerialPort(SerialPort& hardware) : hardware_(hardware), active_(&hardware) {
    hardware_.setEventHandler([this](CommEvent event) {
        if (handler_) handler_(event);
    });
}

void RoutingSerialPort::RegisterSimulation(const QString& name, SerialPort& simulated) {
    simulated_ = &simulated;
    simulatedName_ = name;
    simulated_->setEventHandler([this](CommEvent event) {
        if (handler_) handler_(event);
    });
}

void RoutingSerialPort::setPortName(const QString& name) {
    // An open port keeps its name, as a port in use does; the link closes it before renaming.
    if (!active_->isOpen()) {
        const bool simulation = simulated_ && name == simulatedName_;
        active_ = simulation ? simulated_ : &hardware_;
    }
    active_->setPortName(name);
}

void RoutingSerialPort::setSettings(const QString& settings) {
    // Both get them, so whichever is chosen later opens with the line settings in force.
    hardware_.setSettings(settings);
    if (simulated_) simulated_->setSettings(settings);
}

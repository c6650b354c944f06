/*
 * Wraps the serial port for the transfer: opening and closing it with its modem lines, probing
 * whether a port opens, writing frames, and pulsing DTR to reset the device. Each frame goes to
 * TransferEvents and to the tap before the write, and a failed write forgets the port.
 */
#include "link/SerialLink.h"

#include "link/LinkConstants.h"
#include "link/LinkLogging.h"

SerialLink::SerialLink(SerialPort& port, Clock& clock, PortState& ports, const Options& options,
                       TransferEvents& events)
    : port_(port), clock_(clock), ports_(ports), options_(options), events_(events) {}

qint64 SerialLink::LongDelayMs(qint64 fallbackMs) const {
    // With ChkLongDelay on and LongDelayValue 3, the delay is 3000 ms; when the option is off or
    // set to 0 seconds, the fallback is used.
    if (!options_.ChkLongDelay) return fallbackMs;
    const qint64 ms = qint64(options_.LongDelayValue) * 1000;
    return ms > 0 ? ms : fallbackMs;
}

bool SerialLink::OpenPort() {
    port_.setPortName(ports_.intComPort.Name());
    port_.setSettings(QString::fromLatin1(Link::kLineSettings));
    port_.setRts(true);
    port_.setDtr(true);
    clock_.WaitMs(LongDelayMs(1));
    // A port that is already open is reused; an unset port is never opened.
    if (!port_.isOpen() && (!ports_.intComPort.IsSet() || !port_.open())) return false;
    // Modem lines can only be switched on an open port; a port without them refuses harmlessly.
    port_.setRts(true);
    port_.setDtr(true);
    return true;
}

void SerialLink::ClosePort() {
    if (port_.isOpen()) port_.close();
    port_.setDtr(false);
    port_.setRts(false);
}

bool SerialLink::PortAvailable(const PortId& port) {
    // COM numbers outside 1..16 are refused without trying to open them.
    if (port.IsComName() && (port.ComNumber() < 1 || port.ComNumber() > 16)) return false;
    if (!port.IsSet()) return false;
    port_.setPortName(port.Name());
    const bool opened = port_.isOpen() || port_.open();
    // This only probes: a port that opens is closed again.
    if (opened) port_.close();
    return opened;
}

void SerialLink::SendFrame(const QByteArray& frame) {
    events_.FrameWritten(frame);
    if (tap_) tap_->FrameToDevice(frame);
    if (!port_.isOpen() || !port_.write(frame)) {
        // Silent by design: the pump's time-out follows without a message.
        ports_.intComPort = PortId();
        ports_.ZRTPortFound = false;
    }
}

void SerialLink::ResetDevice() {
    ++resets_;
    qCInfo(lcLink, "device reset");
    events_.DeviceResetting(true);
    // DTR goes low for 200 ms, then the wait is 2 s plus the long delay (750 ms by default) before
    // the device is taken to be back.
    port_.setDtr(false);
    clock_.WaitMs(200);
    port_.setDtr(true);
    clock_.WaitMs(2000);
    clock_.WaitMs(LongDelayMs(750));
    events_.DeviceResetting(false);
}

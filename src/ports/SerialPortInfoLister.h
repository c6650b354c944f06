#pragma once

#include <QList>
#include <QString>

#include "ports/PortEntry.h"

// What the operating system tells about one serial port.
struct SystemSerialPort {
    QString portName;        // "COM3", "ttyUSB0"
    QString systemLocation;  // "\\\\.\\COM3", "/dev/ttyUSB0"
    QString description;     // the readable device name, may be empty
    QString manufacturer;
    QString hardwareId;  // e.g. "USB VID:PID=0403:6001", empty when unknown
};

// The serial ports present, in the order the system reports them, followed by the ports the tool
// was given (a path from the command line, the simulated transmitter).
class SerialPortInfoLister : public PortLister {
  public:
    explicit SerialPortInfoLister(QList<PortEntry> extraEntries = {});

    QList<PortEntry> GetComPortList() override;

    // The menu entries for `ports` and then the extra ones; an extra port the system lists too
    // appears once. `useSystemLocation`: name the ports by their device path (everywhere but Windows).
    static QList<PortEntry> Entries(const QList<SystemSerialPort>& ports,
                                    const QList<PortEntry>& extraEntries, bool useSystemLocation);

    static QList<SystemSerialPort> SystemPorts();

  private:
    QList<PortEntry> extraEntries_;
};

#pragma once

#include <QList>
#include <QString>

#include "link/PortId.h"

// One serial port as the Interface menu lists it: its name (COMn, a device path, or the simulated
// transmitter) and, when known, a readable device name.
struct PortEntry {
    QString name;
    QString description;

    QString Caption() const { return description.isEmpty() ? name : name + QLatin1Char(' ') + description; }
    PortId Id() const { return PortId(name); }
    // COM names above 16 are listed but cannot be chosen.
    bool Selectable() const { return !Id().IsComName() || Id().ComNumber() < 17; }
};

// Where the port list comes from: the operating system's serial ports plus any the tool was given.
class PortLister {
  public:
    virtual ~PortLister() = default;
    virtual QList<PortEntry> GetComPortList() = 0;
};

/*
 * Builds the Interface menu's port list from QSerialPortInfo. SystemPorts copies each reported
 * port into a plain SystemSerialPort. Entries turns these into named, described entries and
 * appends the extra entries not already present; it is static and works on plain records, so it
 * can be called without querying the system.
 */
#include "ports/SerialPortInfoLister.h"

#include <QSerialPortInfo>
#include <algorithm>

SerialPortInfoLister::SerialPortInfoLister(QList<PortEntry> extraEntries)
    : extraEntries_(std::move(extraEntries)) {}

QList<PortEntry> SerialPortInfoLister::GetComPortList() {
#ifdef Q_OS_WIN
    const bool useSystemLocation = false;
#else
    const bool useSystemLocation = true;
#endif
    return Entries(SystemPorts(), extraEntries_, useSystemLocation);
}

QList<PortEntry> SerialPortInfoLister::Entries(const QList<SystemSerialPort>& ports,
                                               const QList<PortEntry>& extraEntries, bool useSystemLocation) {
    QList<PortEntry> entries;
    for (const SystemSerialPort& port : ports) {
        const QString name = (useSystemLocation ? port.systemLocation : port.portName).trimmed();
        if (name.isEmpty()) continue;
        // The device's friendly name, else its hardware identifier, else the bare port name.
        QString description = port.description.trimmed();
        if (description.isEmpty()) description = port.hardwareId.trimmed();
        entries.append(PortEntry{name, description});
    }
    for (const PortEntry& extra : extraEntries) {
        // Matching is by exact name, so an extra given in a different spelling of the same device
        // is listed beside the system's entry; an extra with an empty name is never added.
        const bool listed = std::any_of(entries.cbegin(), entries.cend(), [&extra](const PortEntry& entry) {
            return entry.name == extra.name;
        });
        if (!listed && !extra.name.isEmpty()) entries.append(extra);
    }
    return entries;
}

QList<SystemSerialPort> SerialPortInfoLister::SystemPorts() {
    QList<SystemSerialPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString hardwareId;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            // Four upper-case hex digits, zero-padded: vendor 0x403 gives "0403" and product
            // 0x6001 gives "6001".
            auto hex = [](quint16 id) {
                return QString::number(id, 16).toUpper().rightJustified(4, QLatin1Char('0'));
            };
            hardwareId = QStringLiteral("USB VID:PID=%1:%2")
                             .arg(hex(info.vendorIdentifier()), hex(info.productIdentifier()));
        }
        // The fields follow SystemSerialPort's declaration order; the manufacturer is copied, but
        // Entries does not use it.
        ports.append(
            {info.portName(), info.systemLocation(), info.description(), info.manufacturer(), hardwareId});
    }
    return ports;
}

#include "ports/QtSerialPortAdapter.h"

#include <QSerialPortInfo>

#include "ports/DeviceFileGroup.h"

QtSerialPortAdapter::QtSerialPortAdapter() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        if (handler_) handler_(CommEvent::Receive);
    });
}

void QtSerialPortAdapter::setPortName(const QString& name) {
    if (port_.isOpen()) return;  // the open port stays what it is, like a serial control in use
    // A path is used as given; QSerialPort would otherwise look the name up under /dev.
    if (name.contains(QLatin1Char('/'))) port_.setPort(QSerialPortInfo(name));
    port_.setPortName(name);
}

void QtSerialPortAdapter::setSettings(const QString& settings) {
    // Only "baud,parity,data,stop" with N and 1 is used by the tool.
    const QStringList parts = settings.split(QLatin1Char(','));
    bool ok = false;
    const qint32 baud = parts.value(0).toInt(&ok);
    if (ok && baud > 0) baudRate_ = baud;
    if (port_.isOpen()) ApplySettings();
}

void QtSerialPortAdapter::ApplySettings() {
    port_.setBaudRate(baudRate_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
}

bool QtSerialPortAdapter::open() {
    if (port_.isOpen()) return true;
    if (!port_.open(QIODevice::ReadWrite)) return false;
    ApplySettings();
    return true;
}

void QtSerialPortAdapter::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPortAdapter::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush();
    return port_.error() != QSerialPort::ResourceError;
}

void QtSerialPortAdapter::setDtr(bool on) {
    if (!port_.isOpen()) return;
    // A pseudo-terminal has no modem lines; its refusal is harmless.
    if (!port_.setDataTerminalReady(on)) port_.clearError();
}

void QtSerialPortAdapter::setRts(bool on) {
    if (!port_.isOpen()) return;
    if (!port_.setRequestToSend(on)) port_.clearError();
}

// Windows reports a port that another program holds as "access denied" too; there the tool's own
// "in use" message is the right one, and device files have no owning group to name.
bool QtSerialPortAdapter::accessDenied() const {
#ifdef Q_OS_UNIX
    return port_.error() == QSerialPort::PermissionError;
#else
    return false;
#endif
}

QString QtSerialPortAdapter::devicePath() const {
    const QString name = port_.portName();
#ifdef Q_OS_UNIX
    // QSerialPort finds a bare name ("ttyUSB0") under /dev.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) return QStringLiteral("/dev/") + name;
#endif
    return name;
}

QString QtSerialPortAdapter::deviceGroup() const { return DeviceFileGroup(devicePath()); }

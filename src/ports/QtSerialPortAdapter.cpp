#include "ports/QtSerialPortAdapter.h"

#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#include "ports/DeviceFileGroup.h"
#include "ports/PortsLogging.h"

QtSerialPortAdapter::QtSerialPortAdapter() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { ScheduleDelivery(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

void QtSerialPortAdapter::setPortName(const QString& name) {
    if (port_.isOpen()) return;  // the open port stays what it is, like a serial control in use
    // A path is used as given, relative ones from the working folder (made absolute: QSerialPort takes
    // only absolute paths as they are and looks anything else up under /dev).
    port_.setPortName(name.contains(QLatin1Char('/')) ? QFileInfo(name).absoluteFilePath() : name);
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
    if (!port_.open(QIODevice::ReadWrite)) {
        qCInfo(lcPorts, "%s cannot be opened: %s", qUtf8Printable(port_.portName()),
               qUtf8Printable(port_.errorString()));
        return false;
    }
    ApplySettings();
    RequestLowLatency();
    return true;
}

// USB-serial adapters hold received characters up to 16 ms before passing them on, which would cost
// more than the answer itself. Drivers that know no such setting (a pseudo-terminal) refuse: harmless.
void QtSerialPortAdapter::RequestLowLatency() {
#ifdef Q_OS_LINUX
    const int fd = static_cast<int>(port_.handle());
    serial_struct serial{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

void QtSerialPortAdapter::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPortAdapter::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush();
    return port_.isOpen() && port_.error() != QSerialPort::ResourceError;
}

// QSerialPort emits no readyRead while a slot of it still runs, and the handler may wait (a device
// reset, an open message box). So the slot only queues the delivery: characters that arrive during
// such a wait are then delivered inside it, as the simulated port does.
void QtSerialPortAdapter::ScheduleDelivery() {
    if (deliveryQueued_) return;
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(
        &port_,
        [this] {
            deliveryQueued_ = false;
            DeliverReceived();
        },
        Qt::QueuedConnection);
}

void QtSerialPortAdapter::DeliverReceived() {
    if (!handler_ || !port_.isOpen() || port_.bytesAvailable() == 0) return;
    // The handler may be entered again from its own wait; nothing here is used after it.
    const EventHandler handler = handler_;
    handler(CommEvent::Receive);
}

void QtSerialPortAdapter::OnError(QSerialPort::SerialPortError error) {
    const bool fatal = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                       error == QSerialPort::WriteError;
    if (!fatal || !port_.isOpen()) return;
    // Closed at once: a port whose other end is gone keeps reporting ready, which would spin the event
    // loop, and every write into it fails again.
    port_.close();
    port_.clearError();
    if (handler_) handler_(CommEvent::PortFailed);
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

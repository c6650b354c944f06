#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Line events the serial service reports besides received characters. PortFailed: the operating
// system gave up on the port (adapter unplugged, read or write error); the port is closed already.
enum class CommEvent { Receive, RxOver, TxFull, PortFailed };

// What the link needs of a serial port. Implemented by the QSerialPort adapter (real adapters,
// pseudo-terminals) and by the in-process simulated transmitter.
class SerialPort {
  public:
    using EventHandler = std::function<void(CommEvent)>;

    virtual ~SerialPort() = default;

    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    // "38400,N,8,1" style; applied now when open, else on open.
    virtual void setSettings(const QString& settings) = 0;
    virtual bool open() = 0;  // false on any error; errorString() tells why
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;
    // After a failed open(): whether the system refused access to the device file, its path and the
    // group that owns it (empty where there is none to name). Only device files have owners.
    virtual bool accessDenied() const { return false; }
    virtual QString devicePath() const { return portName(); }
    virtual QString deviceGroup() const { return QString(); }
    virtual bool write(const QByteArray& bytes) = 0;  // false when the bytes could not be handed over
    virtual QByteArray readAll() = 0;
    // Ports without modem lines (pseudo-terminals) refuse these; that is no error for the tool.
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
    virtual void setEventHandler(EventHandler handler) = 0;
};

/*
 * Adapts a QSerialPort to the link's SerialPort interface. The stored baud rate is applied on open
 * with fixed 8N1 framing and no flow control. readyRead becomes a queued Receive event for the
 * handler. A resource, read or write error closes the port and reports PortFailed.
 */
#pragma once

#include <QSerialPort>

#include "link/SerialPort.h"

// Real adapters and pseudo-terminals through QSerialPort.
class QtSerialPortAdapter : public SerialPort {
  public:
    QtSerialPortAdapter();

    void setPortName(const QString& name) override;
    QString portName() const override { return port_.portName(); }
    void setSettings(const QString& settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    QString errorString() const override { return port_.errorString(); }
    bool accessDenied() const override;
    QString devicePath() const override;
    QString deviceGroup() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override { return port_.readAll(); }
    void setDtr(bool on) override;
    void setRts(bool on) override;
    void setEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

  private:
    void ApplySettings();
    void RequestLowLatency();
    void ScheduleDelivery();
    void DeliverReceived();
    void OnError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    EventHandler handler_;
    // Kept when setSettings gives a first field that is not a positive number.
    qint32 baudRate_ = 38400;
    // Set while a delivery is queued, so a burst of readyRead signals adds one delivery, not
    // several.
    bool deliveryQueued_ = false;
};

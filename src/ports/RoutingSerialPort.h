#pragma once

#include "link/SerialPort.h"

// One port for the link that is either the hardware port or the in-process simulated transmitter,
// chosen by the port name when the port is named: the simulated transmitter's name goes to the
// simulation, every other name to the hardware. Events of both reach the one handler.
class RoutingSerialPort : public SerialPort {
  public:
    // `simulated` may be null: then every name goes to the hardware port.
    RoutingSerialPort(SerialPort& hardware, SerialPort* simulated);

    void setPortName(const QString& name) override;
    QString portName() const override { return active_->portName(); }
    void setSettings(const QString& settings) override;
    bool open() override { return active_->open(); }
    void close() override { active_->close(); }
    bool isOpen() const override { return active_->isOpen(); }
    QString errorString() const override { return active_->errorString(); }
    bool accessDenied() const override { return active_->accessDenied(); }
    QString devicePath() const override { return active_->devicePath(); }
    QString deviceGroup() const override { return active_->deviceGroup(); }
    bool write(const QByteArray& bytes) override { return active_->write(bytes); }
    QByteArray readAll() override { return active_->readAll(); }
    void setDtr(bool on) override { active_->setDtr(on); }
    void setRts(bool on) override { active_->setRts(on); }
    void setEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

    bool RoutesToSimulation() const { return active_ == simulated_; }

  private:
    SerialPort& hardware_;
    SerialPort* simulated_;
    SerialPort* active_;
    EventHandler handler_;
};

#pragma once

#include <QString>

#include "link/SerialPort.h"

// One port for the link that is either the hardware port or an in-process simulated transmitter,
// chosen by the port name when the port is named: the name a program registered its simulation under
// goes to the simulation, every other name to the hardware. Events of both reach the one handler.
class RoutingSerialPort : public SerialPort {
  public:
    // Without a registered simulation every name goes to the hardware port.
    explicit RoutingSerialPort(SerialPort& hardware);
    // From now on the port named `name` is `simulated` (which must outlive this router).
    void RegisterSimulation(const QString& name, SerialPort& simulated);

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
    SerialPort* simulated_ = nullptr;
    QString simulatedName_;
    SerialPort* active_;
    EventHandler handler_;
};

#pragma once

#include <QByteArray>
#include <QString>

#include "link/Clock.h"
#include "link/SerialPort.h"
#include "sim/ReplayScript.h"
#include "sim/SimFrameAssembler.h"

// A device that answers as the one in a session log did (see ReplayScript): each request frame
// written to it is looked up, and the answers logged after it come back after a frame's time on the
// wire.
class ReplayPort : public SerialPort {
  public:
    // 20 characters at 38400 baud and a little device time.
    static constexpr qint64 kAnswerDelayMs = 6;

    ReplayPort(Clock& clock, ReplayScript script);

    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void setSettings(const QString& /*settings*/) override {}
    bool open() override {
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    QString errorString() const override { return QString(); }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void setDtr(bool /*on*/) override {}
    void setRts(bool /*on*/) override {}
    void setEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

  private:
    Clock& clock_;
    ReplayScript script_;
    SimFrameAssembler assembler_;
    QString name_;
    bool open_ = false;
    QByteArray received_;  // answers the client has not read yet
    EventHandler handler_;
};

#pragma once

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "link/Clock.h"
#include "link/SerialPort.h"
#include "sim/SimFaults.h"
#include "sim/SimFrameAssembler.h"
#include "sim/TransmitterModel.h"

// The simulated transmitter behind an in-process serial port. Bytes written travel to the model at
// 38400 baud; its answer travels back the same way after the device's processing time, and arrives
// through the clock as a receive event: never inside write(). A frame written at t is answered at
// about t + 5.2 ms + processing + 5.2 ms. DTR low holds the device in reset (unflashed values are
// lost); DTR high again lets it boot, during which it stays silent.
class SimulatedPort : public SerialPort {
  public:
    // The name under which the tool offers this port.
    static constexpr const char* kPortName = "Simulated transmitter";
    static constexpr int kRxBufferSize = 4096;
    // Nanoseconds since an arbitrary start.
    using TimeSource = std::function<qint64()>;

    // Serves `model`, which must outlive the port.
    SimulatedPort(Clock& clock, TransmitterModel& model);
    // Serves a model of its own.
    explicit SimulatedPort(Clock& clock, int configId = 3);
    ~SimulatedPort() override;
    SimulatedPort(const SimulatedPort&) = delete;
    SimulatedPort& operator=(const SimulatedPort&) = delete;

    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void setSettings(const QString& settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    QString errorString() const override { return error_; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    void setDtr(bool on) override;
    void setRts(bool on) override { rts_ = on; }
    void setEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

    // The adapter is pulled out: the port closes and reports the failure, as the system would.
    void Unplug();
    // The transmitter is taken off the adapter, or put back: the port stays open either way. A removed
    // unit hears nothing and loses what it had not flashed; put back, it boots before it answers.
    void SetUnitPresent(bool present);
    bool unitPresent() const { return present_; }

    TransmitterModel& model() { return *model_; }
    const TransmitterModel& model() const { return *model_; }
    SimFaults& faults() { return faults_; }
    void setFaults(const SimFaults& faults) { faults_ = faults; }

    void setProcessingTimeMs(qint64 ms) { processingNs_ = std::max<qint64>(0, ms) * 1'000'000; }
    void setBootTimeMs(qint64 ms) { bootNs_ = std::max<qint64>(0, ms) * 1'000'000; }
    // Names open() accepts; empty (the default) accepts any name.
    void setServedPortNames(const QStringList& names) { served_ = names; }
    // Where "now" comes from, in nanoseconds; the default is the clock's. Answers are scheduled to the
    // nanosecond in virtual time; a real-time clock rounds each delay to the nearest millisecond.
    void setTimeSource(TimeSource nowNs) { nowNs_ = std::move(nowNs); }

    QString settings() const { return settings_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    // Powered (DTR high) and done booting.
    bool deviceReady() const;
    quint64 requestsReceived() const { return requests_; }
    quint64 answersSent() const { return answers_; }
    // Where in the model's packet log each device reset (DTR low) fell, oldest first.
    const std::vector<std::size_t>& resetsAt() const { return resetsAt_; }
    void clearResets() { resetsAt_.clear(); }

  private:
    void ScheduleHandling(const QByteArray& frame, qint64 arrivalNs);
    void Handle(const QByteArray& frame, qint64 handledNs);
    QByteArray AnswerFor(const QByteArray& frame, quint64 requestNumber);
    QByteArray ApplyAnswerFaults(QByteArray answer, quint64 requestNumber) const;
    void Deliver(const QByteArray& chunk);
    bool LineSettingsMatch() const;
    // Unflashed values and whatever the device was doing are lost.
    void PowerDown();

    Clock& clock_;
    std::unique_ptr<TransmitterModel> ownModel_;
    TransmitterModel* model_;
    TimeSource nowNs_;
    // Callbacks still queued in the clock hold a weak reference, so a destroyed port is never touched.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    QString name_;
    QString settings_ = QStringLiteral("38400,N,8,1");
    QString error_;
    QStringList served_;
    bool open_ = false;
    bool dtr_ = true;
    bool rts_ = true;
    EventHandler handler_;
    QByteArray rx_;

    SimFaults faults_;
    qint64 processingNs_;
    qint64 bootNs_;
    qint64 bootUntilNs_ = 0;
    qint64 requestLineFreeNs_ = 0;
    qint64 answerLineFreeNs_ = 0;
    // Bumped by a device reset (drops what the device was doing) and by close (drops what was
    // still on its way to the port).
    quint64 deviceEpoch_ = 0;
    quint64 portEpoch_ = 0;
    SimFrameAssembler assembler_;
    quint64 requests_ = 0;
    quint64 answers_ = 0;
    bool unplugged_ = false;
    bool present_ = true;
    std::vector<std::size_t> resetsAt_;
};

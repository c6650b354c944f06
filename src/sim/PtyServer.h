#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>

#include "link/QtClock.h"
#include "sim/SimulatedPort.h"
#include "sim/TransmitterModel.h"

// Serves a transmitter model on a pseudo-terminal, so a client opens the slave path like any serial
// port. A pseudo-terminal has no baud rate: answers are held back until 38400 baud would have
// delivered them. The server keeps the master (and one slave handle) open, so clients may close and
// reopen the slave any number of times.
class PtyServer : public QObject {
  public:
    explicit PtyServer(TransmitterModel& model, QObject* parent = nullptr);
    ~PtyServer() override;

    // Creates the pseudo-terminal; false with `error` set when that fails.
    bool Start(QString* error);
    QString SlavePath() const { return slavePath_; }
    SimulatedPort& Port() { return *port_; }

  private:
    void ReadMaster();
    void WriteMaster(const QByteArray& bytes);
    void FlushOut();
    void PauseReading();

    QElapsedTimer elapsed_;
    QtClock clock_;
    std::unique_ptr<SimulatedPort> port_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer retry_;
    QByteArray out_;
};

#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <memory>

#include "link/FrameTap.h"
#include "link/QtClock.h"
#include "link/SerialPort.h"
#include "sim/ReplayScript.h"
#include "sim/SimFrameAssembler.h"
#include "sim/SimulatedPort.h"
#include "sim/TransmitterModel.h"

// Serves a transmitter model (or the replay of a session log) on a pseudo-terminal, so a client opens the
// slave path like any serial port. A pseudo-terminal has no baud rate: answers are held back until 38400 baud
// would have delivered them. The server keeps the master (and one slave handle) open, so clients may close
// and reopen the slave any number of times.
class PtyServer : public QObject {
  public:
    explicit PtyServer(TransmitterModel& model, QObject* parent = nullptr);
    explicit PtyServer(ReplayScript script, QObject* parent = nullptr);
    ~PtyServer() override;

    // Creates the pseudo-terminal; false with `error` set when that fails.
    bool Start(QString* error);
    QString SlavePath() const { return slavePath_; }
    // The simulated transmitter served; nullptr for a replay.
    SimulatedPort* Simulated() { return simulated_; }
    // Every complete frame in either direction goes to `tap` too (none: nullptr).
    void SetFrameTap(FrameTap* tap) { tap_ = tap; }

  private:
    void Attach(std::unique_ptr<SerialPort> port);
    void ReadMaster();
    void WriteMaster(const QByteArray& bytes);
    void FlushOut();
    void PauseReading();
    // Hands the complete frames among `bytes` to the tap.
    void Observe(SimFrameAssembler& assembler, const QByteArray& bytes,
                 void (FrameTap::*report)(const QByteArray&));

    QElapsedTimer elapsed_;
    QtClock clock_;
    std::unique_ptr<SerialPort> port_;
    SimulatedPort* simulated_ = nullptr;
    FrameTap* tap_ = nullptr;
    SimFrameAssembler requests_;
    SimFrameAssembler answers_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer retry_;
    QByteArray out_;
};

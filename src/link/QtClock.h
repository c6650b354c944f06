#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "link/Clock.h"

// Real time: waits run a nested event loop (blocking for the next event, never spinning a core).
class QtClock : public Clock {
  public:
    explicit QtClock(QObject* timerParent = nullptr);
    qint64 TickCount() const override;
    void WaitUntil(qint64 deadline, const Condition& done = {}) override;
    void CallLater(qint64 delayMs, Callback callback) override;
    qint64 NowNs() const override { return elapsed_.nsecsElapsed(); }
    void StartRepeating(const char* name, qint64 intervalMs, Callback callback) override;

  private:
    QObject* timerParent_;
    QObject ownParent_;
    QElapsedTimer elapsed_;
};

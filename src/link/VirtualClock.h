#pragma once

#include <QByteArray>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "link/Clock.h"

// Time that only moves when someone waits: events run in time order, a wait of n ms runs every event
// due within those n ms. Events are kept to the nanosecond, so modelled line times stay exact. Tests and
// benchmarks run a whole transfer in microseconds, the same every run.
class VirtualClock : public Clock {
  public:
    qint64 TickCount() const override { return nowNs_ / kNsPerMs; }
    qint64 NowNs() const override { return nowNs_; }
    void WaitUntil(qint64 deadline, const Condition& done = {}) override;
    void CallLater(qint64 delayMs, Callback callback) override {
        CallLaterNs(delayMs * kNsPerMs, std::move(callback));
    }
    void CallLaterNs(qint64 delayNs, Callback callback) override;
    void StartRepeating(const char* name, qint64 intervalMs, Callback callback) override;

    // Runs every event due up to now + ms (the same as WaitMs, for readability in tests).
    void Advance(qint64 ms) { WaitMs(ms); }

  private:
    static constexpr qint64 kNsPerMs = 1'000'000;
    struct Repeating {
        qint64 interval;  // ns
        Callback callback;
        bool running = false;
    };
    void ScheduleRepeat(const std::shared_ptr<Repeating>& timer, qint64 at);

    qint64 nowNs_ = 0;  // nanoseconds: the line's characters take fractions of a millisecond
    quint64 sequence_ = 0;
    // (time in ns, sequence) keeps events of the same time in the order they were scheduled.
    std::map<std::pair<qint64, quint64>, Callback> events_;
    std::vector<std::shared_ptr<Repeating>> timers_;
};

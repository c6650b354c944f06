/*
 * Simulates time with events held in a map ordered by due time and then by scheduling sequence.
 * WaitUntil takes the earliest event, moves the clock to its time and runs it, until the condition
 * holds or the next event lies past the deadline. Repeating timers reschedule themselves on every
 * firing.
 */
#include "link/VirtualClock.h"

void VirtualClock::WaitUntil(qint64 deadline, const Condition& done) {
    const qint64 deadlineNs = deadline * kNsPerMs;
    while (!(done && done())) {
        auto next = events_.begin();
        // Events that a callback schedules within the deadline run in this same loop.
        if (next == events_.end() || next->first.first > deadlineNs) break;
        nowNs_ = std::max(nowNs_, next->first.first);
        Callback callback = std::move(next->second);
        events_.erase(next);
        callback();
    }
    // When the condition ended the wait early, time stays at the last event run instead of jumping
    // to the deadline.
    if (!(done && done())) nowNs_ = std::max(nowNs_, deadlineNs);
}

void VirtualClock::CallLaterNs(qint64 delayNs, Callback callback) {
    events_.emplace(std::make_pair(nowNs_ + std::max<qint64>(0, delayNs), sequence_++), std::move(callback));
}

void VirtualClock::StartRepeating(const char*, qint64 intervalMs, Callback callback) {
    auto timer = std::make_shared<Repeating>(
        Repeating{std::max<qint64>(1, intervalMs) * kNsPerMs, std::move(callback)});
    timers_.push_back(timer);
    ScheduleRepeat(timer, nowNs_ + timer->interval);
}

void VirtualClock::ScheduleRepeat(const std::shared_ptr<Repeating>& timer, qint64 at) {
    events_.emplace(std::make_pair(at, sequence_++), [this, timer, at] {
        // The next tick is scheduled before the handler runs and is counted from the planned time,
        // not from now, so the ticks do not drift while a handler waits.
        ScheduleRepeat(timer, at + timer->interval);
        // A handler that is still waiting is not entered again; its next tick comes after it returns.
        if (timer->running) return;
        timer->running = true;
        timer->callback();
        timer->running = false;
    });
}

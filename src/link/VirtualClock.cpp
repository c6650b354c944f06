#include "link/VirtualClock.h"

void VirtualClock::WaitUntil(qint64 deadline, const Condition& done) {
    while (!(done && done())) {
        auto next = events_.begin();
        if (next == events_.end() || next->first.first > deadline) break;
        now_ = std::max(now_, next->first.first);
        Callback callback = std::move(next->second);
        events_.erase(next);
        callback();
    }
    if (!(done && done())) now_ = std::max(now_, deadline);
}

void VirtualClock::CallLater(qint64 delayMs, Callback callback) {
    events_.emplace(std::make_pair(now_ + std::max<qint64>(0, delayMs), sequence_++), std::move(callback));
}

void VirtualClock::StartRepeating(const char*, qint64 intervalMs, Callback callback) {
    auto timer = std::make_shared<Repeating>(Repeating{std::max<qint64>(1, intervalMs), std::move(callback)});
    timers_.push_back(timer);
    ScheduleRepeat(timer, now_ + timer->interval);
}

void VirtualClock::ScheduleRepeat(const std::shared_ptr<Repeating>& timer, qint64 at) {
    events_.emplace(std::make_pair(at, sequence_++), [this, timer, at] {
        ScheduleRepeat(timer, at + timer->interval);
        // A handler that is still waiting is not entered again; its next tick comes after it returns.
        if (timer->running) return;
        timer->running = true;
        timer->callback();
        timer->running = false;
    });
}

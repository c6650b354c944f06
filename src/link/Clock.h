#pragma once

#include <QtGlobal>
#include <algorithm>
#include <functional>

// The one source of time for the whole tool. Every wait keeps processing events, so timer ticks and
// serial events run inside it; the desktop uses a nested Qt event loop, tests a virtual clock.
class Clock {
  public:
    using Callback = std::function<void()>;
    using Condition = std::function<bool()>;

    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start.
    virtual qint64 TickCount() const = 0;

    // Processes events until TickCount() reaches `deadline` or `done` (when given) returns true.
    virtual void WaitUntil(qint64 deadline, const Condition& done = {}) = 0;

    // Runs `callback` once, `delayMs` from now, from the event loop.
    virtual void CallLater(qint64 delayMs, Callback callback) = 0;

    // Finer time for what models the line: nanoseconds since the same start as TickCount().
    virtual qint64 NowNs() const { return TickCount() * 1'000'000; }
    // As CallLater, to the nanosecond where the clock can (a timer of whole milliseconds rounds).
    virtual void CallLaterNs(qint64 delayNs, Callback callback) {
        CallLater((std::max<qint64>(0, delayNs) + 500'000) / 1'000'000, std::move(callback));
    }

    // Runs `callback` every `intervalMs` until the clock is destroyed. `name` names the timer
    // (the desktop gives its QTimer that object name, e.g. "tmrMain").
    virtual void StartRepeating(const char* name, qint64 intervalMs, Callback callback) = 0;

    void WaitMs(qint64 ms) { WaitUntil(TickCount() + ms); }

    // Lasts between `s` and `s` + 1 seconds: until the whole-second count passes the one at the start + s.
    void WaitSeconds(int s) {
        const qint64 endSecond = TickCount() / 1000 + s;
        WaitUntil((endSecond + 1) * 1000);
    }

    // Waits for `done`, but never past `timeoutMs`; returns whether `done` came true.
    bool WaitFor(const Condition& done, qint64 timeoutMs) {
        WaitUntil(TickCount() + timeoutMs, done);
        return done();
    }
};

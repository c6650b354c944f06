/*
 * Provides real time to the link. TickCount and NowNs count from construction. WaitUntil runs
 * events until a condition holds or a deadline passes. Timers are parented to the given object or,
 * without one, to an internal object, so they go away with their parent.
 */
#include "link/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

QtClock::QtClock(QObject* timerParent) : timerParent_(timerParent ? timerParent : &ownParent_) {
    elapsed_.start();
}

qint64 QtClock::TickCount() const { return elapsed_.elapsed(); }

void QtClock::WaitUntil(qint64 deadline, const Condition& done) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    // The condition is tested before the deadline, so a condition that already holds returns at
    // once; an empty condition waits out the whole deadline.
    while (!(done && done())) {
        const qint64 remaining = deadline - TickCount();
        if (remaining <= 0) break;
        // The timer guarantees an event at the deadline, so blocking for the next event cannot hang.
        wake.start(static_cast<int>(remaining));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void QtClock::CallLater(qint64 delayMs, Callback callback) {
    QTimer::singleShot(static_cast<int>(std::max<qint64>(0, delayMs)), Qt::PreciseTimer, timerParent_,
                       std::move(callback));
}

void QtClock::StartRepeating(const char* name, qint64 intervalMs, Callback callback) {
    auto* timer = new QTimer(timerParent_);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(static_cast<int>(intervalMs));
    auto running = std::make_shared<bool>(false);
    // The running flag skips a tick that fires while the callback is still inside, for example
    // while it waits in WaitUntil's nested event loop.
    QObject::connect(timer, &QTimer::timeout, timer, [callback = std::move(callback), running] {
        if (*running) return;
        *running = true;
        callback();
        *running = false;
    });
    timer->start();
}

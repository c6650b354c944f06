#pragma once

#include <QMutex>
#include <QString>
#include <atomic>

// What the station's thread tells a running slot: stop, and the label scanned for its next unit.
class SlotControl {
  public:
    void RequestStop() { stop_ = true; }
    bool StopRequested() const { return stop_; }

    void SetLabel(const QString& label) {
        const QMutexLocker lock(&mutex_);
        label_ = label;
    }
    QString Label() const {
        const QMutexLocker lock(&mutex_);
        return label_;
    }
    // A scanned label belongs to one unit.
    QString TakeLabel() {
        const QMutexLocker lock(&mutex_);
        return std::exchange(label_, QString());
    }

  private:
    std::atomic<bool> stop_{false};
    mutable QMutex mutex_;
    QString label_;
};

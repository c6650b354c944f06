/*
 * Runs each slot on its own QThread and carries the slots' reports back to the station's thread.
 * Start makes a fresh SlotControl and a thread that builds and runs a SlotFlow. The flow's hooks
 * post queued calls, so status_ and the signals are touched only in the station's thread. Stop
 * only asks the control to stop. The thread's finished signal later brings OnThreadEnded, which
 * deletes the thread and reports the slot stopped.
 */
#include "station/Station.h"

#include <QThread>

#include "station/SharedFolders.h"
#include "station/SlotControl.h"
#include "station/SlotFlow.h"

// A slot's thread and what the station says to it.
class SlotRunner {
  public:
    std::unique_ptr<SlotControl> control;
    QThread* thread = nullptr;  // owned; deleted once it has ended
};

Station::Station(StationProfile profile, StationSetup setup, QObject* parent)
    : QObject(parent),
      profile_(std::move(profile)),
      setup_(std::move(setup)),
      folders_(std::make_unique<SharedFolders>()) {
    // Registered so both types can be carried by queued connections.
    qRegisterMetaType<SlotStatus>();
    qRegisterMetaType<SlotResult>();
    for (int i = 0; i < SlotCount(); ++i) {
        runners_.push_back(std::make_unique<SlotRunner>());
        SlotStatus s;
        s.slot = i;
        s.label = profile_.slotList[i].label;
        status_.append(s);
    }
}

Station::~Station() {
    // Asks every slot to stop, then blocks until each thread that has not been cleaned up ends.
    StopAll();
    for (const auto& runner : runners_) {
        if (!runner->thread) continue;
        runner->thread->wait();
        delete runner->thread;
    }
}

// An out-of-range slot gives a default status (slot -1, Stopped).
SlotStatus Station::Status(int slot) const { return status_.value(slot); }

bool Station::Running(int slot) const {
    // A slot counts as running from Start until OnThreadEnded clears its thread, including the gap
    // after the flow returns but before the queued end is handled.
    return slot >= 0 && slot < SlotCount() && runners_[slot]->thread != nullptr;
}

bool Station::AnyRunning() const {
    for (int i = 0; i < SlotCount(); ++i)
        if (Running(i)) return true;
    return false;
}

void Station::Start(int slot) {
    if (slot < 0 || slot >= SlotCount() || Running(slot)) return;
    SlotRunner& runner = *runners_[slot];
    // A fresh control on each start, so a stop requested in an earlier run does not carry over.
    runner.control = std::make_unique<SlotControl>();
    // Only a label changed from the profile's is passed on; when it equals the profile's, the
    // control gets none.
    if (status_[slot].label != profile_.slotList[slot].label) runner.control->SetLabel(status_[slot].label);
    SlotControl* control = runner.control.get();
    // The flow reports from its own thread; the reports are carried over to this one.
    SlotFlow::Hooks hooks;
    // The status is copied into the queued lambda, since the reference is gone by the time the
    // call runs in this thread.
    hooks.status = [this, slot](const SlotStatus& status) {
        QMetaObject::invokeMethod(
            this, [this, slot, status] { OnStatus(slot, status); }, Qt::QueuedConnection);
    };
    hooks.finished = [this, slot](const SlotResult& result) {
        QMetaObject::invokeMethod(
            this, [this, slot, result] { emit unitFinished(slot, result); }, Qt::QueuedConnection);
    };
    // The flow is built inside the thread, so its port and clock belong there; control and
    // folders_ stay alive because the destructor waits for the thread.
    runner.thread = QThread::create([this, slot, control, hooks] {
        SlotFlow flow(slot, profile_, setup_, *control, *folders_, hooks);
        flow.Run();
    });
    runner.thread->setObjectName(QStringLiteral("slot %1").arg(profile_.slotList[slot].name));
    // Queued, so OnThreadEnded runs in the station's thread after the slot's thread has finished.
    connect(
        runner.thread, &QThread::finished, this, [this, slot] { OnThreadEnded(slot); }, Qt::QueuedConnection);
    runner.thread->start();
}

void Station::Stop(int slot) {
    if (Running(slot)) runners_[slot]->control->RequestStop();
}

void Station::StartAll() {
    for (int i = 0; i < SlotCount(); ++i) Start(i);
}

void Station::StopAll() {
    for (int i = 0; i < SlotCount(); ++i) Stop(i);
}

void Station::SetLabel(int slot, const QString& label) {
    if (slot < 0 || slot >= SlotCount()) return;
    const QString trimmed = label.trimmed();
    // A running slot gets the trimmed label at once; a label of spaces clears it like an empty
    // one.
    if (Running(slot)) runners_[slot]->control->SetLabel(trimmed);
    status_[slot].label = trimmed;
    emit statusChanged(slot, status_[slot]);
}

void Station::OnStatus(int slot, const SlotStatus& status) {
    // A label scanned since the flow last reported is the one in force.
    const QString label = Running(slot) ? runners_[slot]->control->Label() : QString();
    status_[slot] = status;
    if (!label.isEmpty()) status_[slot].label = label;
    emit statusChanged(slot, status_[slot]);
}

void Station::OnThreadEnded(int slot) {
    SlotRunner& runner = *runners_[slot];
    // A late call, arriving after the slot was restarted with a new thread still running, finds
    // that thread unfinished and does nothing.
    if (!runner.thread || !runner.thread->isFinished()) return;
    runner.thread->wait();
    delete runner.thread;
    runner.thread = nullptr;
    emit slotStopped(slot);
    if (!AnyRunning()) emit allStopped();
}

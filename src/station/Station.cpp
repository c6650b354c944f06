#include "station/Station.h"

class SlotRunner {};

Station::Station(StationProfile profile, StationSetup setup, QObject* parent)
    : QObject(parent), profile_(std::move(profile)), setup_(std::move(setup)) {
    for (int i = 0; i < SlotCount(); ++i) {
        SlotStatus s;
        s.slot = i;
        s.label = profile_.slotList[i].label;
        status_.append(s);
    }
}

Station::~Station() = default;

SlotStatus Station::Status(int slot) const { return status_.value(slot); }
void Station::Start(int) {}
void Station::Stop(int) {}
void Station::StartAll() {}
void Station::StopAll() {}
bool Station::Running(int) const { return false; }
bool Station::AnyRunning() const { return false; }
void Station::SetLabel(int slot, const QString& label) {
    if (slot >= 0 && slot < status_.size()) status_[slot].label = label;
}
void Station::OnStatus(int slot, const SlotStatus& status) {
    status_[slot] = status;
    emit statusChanged(slot, status);
}
void Station::OnThreadEnded(int slot) { emit slotStopped(slot); }

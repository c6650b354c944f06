#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "params/DeviceEvents.h"
#include "station/SlotControl.h"
#include "station/SlotLine.h"
#include "station/SlotStatus.h"
#include "station/StationProfile.h"

struct StationSetup;
class MainLogic;
class SharedFolders;
class SlotJournalSink;
class RecordKeeper;
class StationDialogs;
class StationView;
struct UnitRecord;

// One slot's work, run in the slot's own thread: open the port (or wait for the adapter), wait for a
// unit, configure it, give the verdict, wait until it is taken out; again, until told to stop or the
// unit count is reached. Asks no questions and shares nothing with other slots but the folders.
class SlotFlow {
  public:
    struct Hooks {
        std::function<void(const SlotStatus&)> status;
        std::function<void(const SlotResult&)> finished;
    };

    SlotFlow(int slot, const StationProfile& profile, const StationSetup& setup, SlotControl& control,
             SharedFolders& folders, Hooks hooks);
    ~SlotFlow();

    void Run();

    // Between two detections of a waiting slot, and between tries to open a missing port.
    static constexpr qint64 kPollMs = 500;
    static constexpr qint64 kAdapterRetryMs = 1000;
    // A unit counts as taken out when it has not answered for this long (longer than a reset's boot).
    static constexpr qint64 kRemovedAfterMs = 4000;
    // The line time assumed for the time left until a unit has been done.
    static constexpr qint64 kExpectedLineMs = 4300;

  private:
    bool OpenPort();
    bool WaitForUnit();
    void WaitForRemoval();
    bool Detected();
    // One unit, detected: nothing when the slot was stopped while waiting for the unit's label.
    std::optional<SlotResult> RunUnit();
    bool WaitForLabel(QString* label);
    // The unit's newest unfinished write, not counting writes still under way in other slots.
    QString OpenJournalEntry();
    SlotResult Fail(SlotResult result, SlotPhase phase, const char* reasonKey, const QStringList& args = {});
    void JudgeWrite(SlotResult* result, bool finished);
    void OpenSessionLog();
    UnitRecord StartRecord(const SlotResult& result) const;
    void FinishRecord(UnitRecord record, const SlotResult& result);

    bool Wait(qint64 ms);  // false when a stop was requested
    void Show(SlotState state, SlotPhase phase = SlotPhase::None);
    void OnStep(JobPhase phase);
    void OnProgress();
    void Publish();
    qint64 Now() const;

    int slot_;
    const StationProfile& profile_;
    const StationSetup& setup_;
    const StationSlot spec_;
    SlotControl& control_;
    SharedFolders& folders_;
    Hooks hooks_;

    SlotLine line_;
    std::unique_ptr<StationView> view_;
    std::unique_ptr<StationDialogs> dialogs_;
    std::unique_ptr<class OneSlotLister> lister_;
    std::unique_ptr<MainLogic> logic_;
    std::unique_ptr<SlotJournalSink> journalSink_;
    std::unique_ptr<RecordKeeper> records_;
    std::unique_ptr<class SessionLog> log_;
    bool recordsOpen_ = false;

    SlotStatus status_;
    std::optional<SlotStatus> published_;
    qint64 unitStartMs_ = 0;
    qint64 expectedLineMs_ = kExpectedLineMs;
};

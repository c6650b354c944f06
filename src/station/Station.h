#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "station/SlotLine.h"
#include "station/SlotStatus.h"
#include "station/StationProfile.h"

class SharedFolders;
class SlotRunner;

// What a station runs with besides its profile.
struct StationSetup {
    int level = 10;         // the level the password gave
    QString password;       // the level's password text, as the journal and backups record it
    int language = 0;       // 0 English, 1 German: the texts of messages kept in journal and records
    QString backupFolder;   // empty: the default; the journal and the records go beside it
    QString journalFolder;  // empty: "journal" beside the backup folder
    QString recordsUrl;     // the plant's central records database, or empty
    // Non-empty: each slot keeps a session log of its own, "<logProgram>-<slot>", in the logs folder
    // beside the backups, so a slot's session can be replayed alone.
    QString logProgram;
    int unitsPerSlot = 0;  // >0: a slot stops right after its n-th verdict, without waiting for removal
    SlotLineFactory lineFactory;  // unset: RealSlotLine
};

// A production station: one flow per slot, each in its own thread with its own event loop, clock,
// port and engine, so that one slot's fault, time-out or lost cable never reaches another. Lives in
// the thread that made it (the window's, or the command-line tool's); its signals arrive there.
class Station : public QObject {
    Q_OBJECT

  public:
    Station(StationProfile profile, StationSetup setup, QObject* parent = nullptr);
    ~Station() override;  // stops every slot and waits for it

    const StationProfile& profile() const { return profile_; }
    int SlotCount() const { return static_cast<int>(profile_.slotList.size()); }
    SlotStatus Status(int slot) const;

    // Start is harmless on a running slot. Stop lets a unit under way finish (a write is never cut
    // short), then the slot stops; a waiting slot stops at once.
    void Start(int slot);
    void Stop(int slot);
    void StartAll();
    void StopAll();
    bool Running(int slot) const;
    bool AnyRunning() const;

    // The label scanned for the slot's next unit (empty clears it); used for one unit.
    void SetLabel(int slot, const QString& label);

  signals:
    void statusChanged(int slot, const SlotStatus& status);
    void unitFinished(int slot, const SlotResult& result);
    // The slot's thread has ended (stopped, or its unit count reached).
    void slotStopped(int slot);
    // Every slot has stopped.
    void allStopped();

  private:
    void OnStatus(int slot, const SlotStatus& status);
    void OnThreadEnded(int slot);

    StationProfile profile_;
    StationSetup setup_;
    std::unique_ptr<SharedFolders> folders_;
    std::vector<std::unique_ptr<SlotRunner>> runners_;
    QList<SlotStatus> status_;
};

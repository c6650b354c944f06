#pragma once

#include <QString>

#include "station/SlotStatus.h"

// The colour of a tile, which tells the verdict from across the room.
enum class TileTone {
    Idle,       // stopped
    Waiting,    // waiting for a unit
    Attention,  // the worker must act: no adapter, a label to scan
    Busy,       // a unit is being configured
    Pass,       // green
    Fail,       // red
};

// What one slot's tile shows, in one language; empty texts are not shown.
struct SlotTile {
    TileTone tone = TileTone::Idle;
    QString headline;   // PASS, FAIL, the step under way, or the state
    QString state;      // the state, when the headline is the last unit's verdict of a stopped slot
    QString step;       // the step a failed unit stopped in
    QString detail;     // the reason of a failure, a note, what to do next
    QString serial;     // the unit's serial number, once read
    QString label;      // the label in force for the slot
    int progress = -1;  // percent of the unit's flow while it runs, else -1
    QString timeLeft;   // while a unit runs and the time is known
};

SlotTile TileFor(const SlotStatus& status, int language);

#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// Where a slot stands, as its tile shows it.
enum class SlotState {
    Stopped,          // not started, or stopped
    NoAdapter,        // the slot's port is missing; tried again every second
    WaitingForUnit,   // the port is open, no unit answers yet
    WaitingForLabel,  // a unit is in, the profile wants its label scanned first
    Running,          // a unit is being configured (see SlotPhase)
    Passed,           // the last unit passed; waiting for it to be taken out
    Failed,           // the last unit failed; waiting for it to be taken out
};

// The step of a unit's flow, in order. A failure names the step it happened in.
enum class SlotPhase {
    None,
    Detect,    // the unit answers; its type is checked
    Read,      // its values and identity are read; label and open journal entries are checked
    Backup,    // its values are saved before anything is sent
    Write,     // the profile's file goes out (journal kept)
    ReadBack,  // the values are read back and compared
    Record,    // the unit's record is stored
};

enum class SlotOutcome { None, Pass, Fail };

// One finished unit.
struct SlotResult {
    int slot = -1;
    QString slotName;
    QString serial;  // as the serial-number field shows it; empty when not read
    int configId = 0;
    SlotOutcome outcome = SlotOutcome::None;
    SlotPhase phase = SlotPhase::None;  // the step a failure happened in
    // The reason in plain words: a caption key (see StationTexts) and the texts for its %1, %2, ...
    QString reasonKey;
    QStringList reasonArgs;
    qint64 lineTimeMs = 0;  // from the first packet of the flow to PASS or FAIL
    qint64 handlingTimeMs =
        0;             // from the previous unit's verdict (or the slot's start) to this one's detection
    QString backup;    // the backup made, or empty
    QString journal;   // the journal entry's id, or empty
    QString recordId;  // the record stored, or empty
};

// What a slot's tile shows now.
struct SlotStatus {
    int slot = -1;
    SlotState state = SlotState::Stopped;
    SlotPhase phase = SlotPhase::None;
    int progress = 0;        // percent of the current unit's flow, 0..100
    qint64 timeLeftMs = -1;  // estimated, -1 when not known
    QString label;           // the label in force for the next or current unit
    QString serial;          // the unit's serial, once read
    SlotResult last;         // the last finished unit (outcome None before the first)
    // A note for the tile besides the state (why no adapter, which port), a caption key and its texts.
    QString noteKey;
    QStringList noteArgs;
};

Q_DECLARE_METATYPE(SlotStatus)
Q_DECLARE_METATYPE(SlotResult)

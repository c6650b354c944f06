#pragma once

#include <QString>
#include <array>

// The user level in force and the level-menu bookkeeping around it.
struct UserLevelState {
    qint16 blnAuthLevel = 0;  // 10..60; 0 until start-up sets 10
    qint16 OldAuthLevel = 0;
    // Index 1..6 for levels 10..60; index 0 unused.
    std::array<bool, 7> blnTestLevel{};
    std::array<bool, 7> blnKeyLevel{};
    QString blnAuthLevelFileString;
    bool blnUpdateKey = false;
    bool blnTerminalEnable = false;
    bool blnContatcViewEnable = false;

    static int SlotOf(int level) { return level / 10; }
};

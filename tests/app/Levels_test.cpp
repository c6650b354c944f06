/*
 * Tests the user levels of MainLogic on a SimRig: choosing a level from the menu, what each level
 * shows and allows, the wrong-password message, the clearing of the working copy, the diagnostic
 * windows and the unlock text kept in the settings file. The helpers repeat the menu's order of
 * calls. RequestLevel says whether the password dialog is needed, PasswordOk stands in for the
 * dialog's answer, and AfterLevelRequest always runs last as the menu's clean-up. CheckedLevel
 * reads the menu's check marks back as a level number, so each test can compare the checked entry
 * with blnAuthLevel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/LogicOnFolder.h"
#include "params/ParamCatalog.h"
#include "support/SimRig.h"

namespace {

// Gives the stored password for levels 20 to 60. Any other level, including 10, gives an empty
// string, which the cases below show is never accepted.
QString Password(const MainLogic& logic, int level) {
    switch (level) {
        case 20:
            return logic.passwords.Passwd_Level2;
        case 30:
            return logic.passwords.Passwd_Level3;
        case 40:
            return logic.passwords.Passwd_LevelSrv;
        case 50:
            return logic.passwords.Passwd_LevelProd;
        case 60:
            return logic.passwords.Passwd_LevelEW;
        default:
            return QString();
    }
}

// A level chosen from the menu: the dialog (when asked for) answers with `typed`; returns whether a
// password was accepted.
bool ChooseLevel(MainLogic& logic, int level, const QString& typed) {
    bool accepted = false;
    // PasswordOk is only reached when RequestLevel asks for the dialog. Choosing level 10, or a
    // level below the current one, returns false and needs no password.
    if (logic.RequestLevel(level)) accepted = logic.PasswordOk(typed);
    // The clean-up runs on every path, including cancel and a refused password, and that is the
    // step that empties the working copy.
    logic.AfterLevelRequest(level);
    return accepted;
}

bool Unlock(MainLogic& logic, int level) { return ChooseLevel(logic, level, Password(logic, level)); }

// Gives ten times the only checked slot among slots 1 to 6, 0 if none is checked, and -1 once a
// second one is found. For example, only slot 4 gives 40, while slots 2 and 4 give 20 and then -1,
// and -1 stays for any later slot.
int CheckedLevel(const MainLogic& logic) {
    int checked = 0;
    for (int slot = 1; slot <= 6; ++slot)
        if (logic.level.blnKeyLevel[slot]) checked = checked ? -1 : slot * 10;  // -1: more than one
    return checked;
}

// A control or parameter name with the lowest level that may use it.
struct Availability {
    const char* control;
    int fromLevel;
};

// What each level may use: the three higher tabs and the file and report controls.
constexpr Availability kAvailability[] = {
    {"SSTab.1", 20},
    {"SSTab.2", 30},
    {"SSTab.3", 50},
    {"cmdFileOpen", 30},
    {"CmdClearFileData", 30},
    {"cmdSicherung", 30},
    {"cmdCompareFile", 30},
    {"lblConfigFileHeader", 30},
    {"lblConfigFileName", 30},
    {"lblConfigFileInfo", 30},
    {"lblProductionNumberHeader", 40},
    {"txtProductionNumber", 40},
    {"lblCRC", 50},
    {"ConfigFileIDLabel", 50},
    {"cmdConvertChecksum", 60},
    {"cmdGenReport", 60},
    {"CmdCopyToConfig", 60},
};

// Parameters at the edges of the levels: who may change them.
constexpr Availability kParameters[] = {
    {"SystemAddress", 10},  {"AutoPowerdown", 20},    {"LedBrightness", 20},
    {"ProductionDate", 50}, {"ProductionNumber", 50}, {"Deviation", 60},
};

// Each entry must match in the logic's control state and in the RecordingView, so a level change
// that skips the view fails here. ConfigID must be changeable at every level. The parameter names
// are looked up through ParamCatalog to find their slot numbers.
void ExpectLevelLayout(const SimRig& rig, int level) {
    for (const Availability& a : kAvailability) {
        const QString name = QString::fromLatin1(a.control);
        EXPECT_EQ(rig.logic.controls().Visible(name, false), level >= a.fromLevel)
            << a.control << " at " << level;
        EXPECT_EQ(rig.view.Visible(name), level >= a.fromLevel) << a.control << " at " << level;
    }
    EXPECT_TRUE(rig.logic.shadow.ParamLevelOK[ParamCatalog::ConfigID]) << level;
    for (const Availability& p : kParameters) {
        const int slot = ParamCatalog::ByName(QString::fromLatin1(p.control)).Nr;
        EXPECT_EQ(rig.logic.shadow.ParamLevelOK[slot], level >= p.fromLevel) << p.control << " at " << level;
    }
}

// A fresh rig for each level, so each layout comes from the default level and no earlier choice
// carries over. Level 10 is the starting level: its request asks for no dialog, and blnAuthLevel
// is already 10.
TEST(UserLevels, EachLevelOffersItsTabsControlsAndParameters) {
    for (int level = 10; level <= 60; level += 10) {
        SimRig rig;
        // Checked before the menu request's clean-up, which hides the file indicators until a file is loaded.
        if (level > 10) {
            ASSERT_TRUE(rig.logic.RequestLevel(level));
            ASSERT_TRUE(rig.logic.PasswordOk(Password(rig.logic, level)));
        } else {
            ASSERT_FALSE(rig.logic.RequestLevel(level));
        }
        ASSERT_EQ(rig.logic.level.blnAuthLevel, level);
        ExpectLevelLayout(rig, level);
        EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    }
}

// The accepted cases differ from the stored passwords only in letter case. The refused ones are
// another level's password, an empty string, a trailing space and an unknown word. A refusal keeps
// level 10 checked and shows exactly one dialog.
TEST(UserLevels, OnlyThePasswordOfTheChosenLevelUnlocksItInAnyLetterCase) {
    struct Case {
        int chosen;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {60, "tANNEN4711", true},  {40, "REIS", true}, {20, "kordel", true},   {40, "Gurken", false},
        {20, "Tannen4711", false}, {50, "", false},    {50, "Gurken ", false}, {30, "Tulpe", false},
    };
    for (const Case& c : cases) {
        SimRig rig;
        EXPECT_EQ(ChooseLevel(rig.logic, c.chosen, QString::fromLatin1(c.typed)), c.accepted) << c.typed;
        EXPECT_EQ(rig.logic.level.blnAuthLevel, c.accepted ? c.chosen : 10) << c.typed;
        EXPECT_EQ(CheckedLevel(rig.logic), c.accepted ? c.chosen : 10) << c.typed;
        EXPECT_EQ(rig.dialogs.shown.size(), c.accepted ? 0 : 1) << c.typed;
    }
}

// ActLanguage 0 and 1 choose the English and German texts, and the spaces around each text are
// part of the expected message. The settings file is read before and after, and must match byte
// for byte.
TEST(UserLevels, WrongPasswordKeepsTheLevelShowsTheMessageAndWritesNothing) {
    struct Case {
        int ActLanguage;
        const char* text;
        const char* title;
    };
    for (const Case& c :
         {Case{0, "   Wrong Password!    ", "Error"}, Case{1, "   Falsches Passwort!    ", "Fehler"}}) {
        SimRig rig(3, true);
        ASSERT_TRUE(Unlock(rig.logic, 30));
        const QByteArray before = LogicOnFolder(rig.settingsDir.path(), QLocale::c()).SettingsBytes();
        ASSERT_TRUE(before.contains("AUT=Tulpen\r\n"));
        rig.logic.language.ActLanguage = static_cast<qint16>(c.ActLanguage);

        // This is the level-30 text typed while level 50 is chosen, so being right for another
        // level is not enough.
        EXPECT_FALSE(ChooseLevel(rig.logic, 50, QStringLiteral("Tulpen")));

        EXPECT_EQ(rig.logic.level.blnAuthLevel, 30);
        EXPECT_EQ(CheckedLevel(rig.logic), 30);
        EXPECT_TRUE(rig.logic.controls().Visible(QStringLiteral("SSTab.2")));
        EXPECT_FALSE(rig.logic.controls().Visible(QStringLiteral("SSTab.3")));
        ASSERT_EQ(rig.dialogs.shown.size(), 1);
        const ScriptedDialogs::Shown& shown = rig.dialogs.shown.first();
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        EXPECT_EQ(shown.icon, MsgIcon::None);
        EXPECT_EQ(LogicOnFolder(rig.settingsDir.path(), QLocale::c()).SettingsBytes(), before);
    }
}

// Going down from 60 to 20 skips the dialog, and the Run calls let the ticks hide the terminal and
// the console.
TEST(UserLevels, LoweringNeedsNoPasswordAndTheCheckMarkFollows) {
    SimRig rig(3, true);
    ASSERT_TRUE(Unlock(rig.logic, 60));
    rig.Run(20);
    ASSERT_TRUE(rig.view.terminalVisible && rig.view.consoleVisible);

    EXPECT_FALSE(rig.logic.RequestLevel(20));
    rig.logic.AfterLevelRequest(20);
    rig.Run(20);

    EXPECT_EQ(rig.logic.level.blnAuthLevel, 20);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    ExpectLevelLayout(rig, 20);
    for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot)
        if (ParamCatalog::At(slot).AvaiLevel > 20) {
            EXPECT_FALSE(rig.logic.shadow.ParamLevelOK[slot]) << slot;
        }
    EXPECT_EQ(CheckedLevel(rig.logic), 20);
    EXPECT_FALSE(rig.view.terminalVisible);
    EXPECT_FALSE(rig.view.consoleVisible);
    // The stored unlock text stays: the next start comes back at Development.
    EXPECT_TRUE(
        LogicOnFolder(rig.settingsDir.path(), QLocale::c()).SettingsBytes().contains("AUT=Tannen4711\r\n"));
    // Going back up asks for the password again.
    EXPECT_TRUE(rig.logic.RequestLevel(60));
}

// Each case goes through a different path of the menu, but every one ends in AfterLevelRequest.
// The level-10 case never reaches its dialog lambda, because RequestLevel returns false.
TEST(UserLevels, EveryMenuChoiceEmptiesTheWorkingCopy) {
    struct Case {
        const char* what;
        int chosen;
        std::function<void(MainLogic&)> dialog;  // what the password dialog does, if it is asked for
    };
    const Case cases[] = {
        {"cancelled", 40, [](MainLogic&) {}},
        {"wrong password", 50, [](MainLogic& logic) { logic.PasswordOk(QStringLiteral("nope")); }},
        {"accepted", 20, [](MainLogic& logic) { logic.PasswordOk(QStringLiteral("Kordel")); }},
        {"Level 1", 10, [](MainLogic&) {}},
    };
    for (const Case& c : cases) {
        SimRig rig;
        rig.Connect();
        rig.logic.cmdRead();
        rig.RunUntilIdle();
        ASSERT_FALSE(rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress].isEmpty()) << c.what;
        rig.logic.shadow.FileValues[ParamCatalog::SystemAddress] = QStringLiteral("7");
        rig.logic.shadow.FV_Flag = true;
        rig.logic.file.strTextsImage = "texts";

        if (rig.logic.RequestLevel(c.chosen)) c.dialog(rig.logic);
        rig.logic.AfterLevelRequest(c.chosen);

        for (int slot = 1; slot <= ParamCatalog::kLast; ++slot) {
            EXPECT_TRUE(rig.logic.shadow.ShadowValues[slot].isEmpty()) << c.what << " slot " << slot;
            EXPECT_TRUE(rig.logic.shadow.DeviceValues[slot].isEmpty()) << c.what << " slot " << slot;
            EXPECT_TRUE(rig.logic.shadow.FileValues[slot].isEmpty()) << c.what << " slot " << slot;
        }
        EXPECT_FALSE(rig.logic.shadow.FV_Flag) << c.what;
        EXPECT_TRUE(rig.logic.file.strTextsImage.isEmpty()) << c.what;
        // Everything read or loaded is cleared, but DeviceConfigID is kept.
        EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 3) << c.what;  // the device type is still known
    }
}

// The windows change on the next MainTick, not when the level is chosen. The terminal opens from
// level 50 up, the console only at 60, and the tick clears blnUpdateKey.
TEST(UserLevels, DiagnosticWindowsFollowTheLevelAtTheNextTick) {
    struct Case {
        int level;
        bool terminal;
        bool console;
    };
    for (const Case& c : {Case{10, false, false}, Case{30, false, false}, Case{40, false, false},
                          Case{50, true, false}, Case{60, true, true}}) {
        SimRig rig;
        // Both windows start in the opposite state to the expected terminal, so a tick that
        // changes nothing fails the test.
        rig.view.terminalVisible = rig.view.consoleVisible = !c.terminal;  // so a missing refresh shows
        if (c.level > 10) {
            ASSERT_TRUE(Unlock(rig.logic, c.level));
        }
        rig.logic.MainTick();
        EXPECT_EQ(rig.view.terminalVisible, c.terminal) << c.level;
        EXPECT_EQ(rig.view.consoleVisible, c.console) << c.level;
        EXPECT_FALSE(rig.logic.level.blnUpdateKey) << c.level;
    }
}

// The first run saves the password with its letter case as typed. A second core on the same folder
// restores level 40 in Start, and 20 ms of virtual time lets the ticks update the windows.
TEST(UserLevels, TheUnlockingPasswordAsTypedRestoresTheLevelAtTheNextStart) {
    QTemporaryDir folder;
    {
        LogicOnFolder first(folder.path(), QLocale(QLocale::English));
        first.logic.level.blnAuthLevel = 10;
        first.logic.InitParamTables();
        ASSERT_TRUE(ChooseLevel(first.logic, 40, QStringLiteral("rEIS")));
        EXPECT_TRUE(first.SettingsBytes().endsWith("AUT=rEIS\r\n"));
    }

    LogicOnFolder next(folder.path(), QLocale(QLocale::English));
    next.logic.Start();
    next.clock.WaitMs(20);

    EXPECT_EQ(next.logic.level.blnAuthLevel, 40);
    EXPECT_EQ(next.logic.level.blnAuthLevelFileString, QStringLiteral("rEIS"));
    EXPECT_EQ(CheckedLevel(next.logic), 40);
    EXPECT_TRUE(next.logic.controls().Visible(QStringLiteral("txtProductionNumber")));
    EXPECT_FALSE(next.logic.controls().Visible(QStringLiteral("SSTab.3")));
    EXPECT_FALSE(next.view.terminalVisible);
}

// Mixed-case stored texts still restore their level and open the right windows. An empty or
// unknown AUT value falls back to level 10 with both windows closed.
TEST(UserLevels, RestoredProductionAndDevelopmentOpenTheirWindowsAndCheckTheirEntry) {
    struct Case {
        const char* stored;
        int level;
        bool terminal;
        bool console;
    };
    for (const Case& c : {Case{"gURKEN", 50, true, false}, Case{"TANNEN4711", 60, true, true},
                          Case{"", 10, false, false}, Case{"unknown", 10, false, false}}) {
        QTemporaryDir folder;
        LogicOnFolder start(folder.path(), QLocale(QLocale::English));
        start.WriteSettings(QByteArray("COM=0\r\nLNG=0\r\nAUT=") + c.stored + "\r\n");
        start.logic.Start();
        start.clock.WaitMs(20);
        EXPECT_EQ(start.logic.level.blnAuthLevel, c.level) << c.stored;
        EXPECT_EQ(CheckedLevel(start.logic), c.level) << c.stored;
        EXPECT_EQ(start.view.terminalVisible, c.terminal) << c.stored;
        EXPECT_EQ(start.view.consoleVisible, c.console) << c.stored;
    }
}

}  // namespace

/*
 * Exercises ShadowMemory's per-slot tables for slots 0 to 62: working (Shadow), device and file
 * values, along with flag columns. The flags are built in order: SetParamDeviceFlags from
 * DeviceConfigID, ApplyLevelFlags from a user level, then UpdateParamEnabled, which combines the
 * two. Copy steps move device or file values into the working column only for slots the device
 * type has. Each clear operation resets a different subset, and several resets spare slots 0 and
 * 1.
 */
#include "params/ShadowMemory.h"

#include <gtest/gtest.h>

#include "params/ParamCatalog.h"

namespace {

// Slot numbers equal the catalogue's Nr for these parameters. The comments name each one's CfgId
// or level where a test depends on it.
constexpr int kOptMantisse = 0, kConfigID = 1, kSystemAddress = 2, kDeviation = 18, kMultiUserID = 36,
              kZeroPos = 38, kLCDContrast = 62;

// Every working, device and file value filled with a recognisable text.
void FillValues(ShadowMemory& m) {
    // The texts s/d/f plus the slot number show which column a value came from and whether it
    // moved.
    for (int i = 0; i <= 62; ++i) {
        m.ShadowValues[i] = QStringLiteral("s%1").arg(i);
        m.DeviceValues[i] = QStringLiteral("d%1").arg(i);
        m.FileValues[i] = QStringLiteral("f%1").arg(i);
    }
}

// Type 1 turns off entries listed only for types 10, 51 or 3 and 5. The returned text is empty
// while FileConfigID is unset and becomes "FileID: 5" once it is 5. Type 0 matches no CfgId, so
// every slot is off, ConfigID included.
TEST(ShadowMemoryTest, DeviceTypeDecidesWhichParametersApply) {
    ShadowMemory m;
    m.DeviceConfigID = 1;
    EXPECT_EQ(m.SetParamDeviceFlags(), QString());
    EXPECT_TRUE(m.ParamForDevice[kConfigID]);
    EXPECT_TRUE(m.ParamForDevice[kSystemAddress]);
    EXPECT_FALSE(m.ParamForDevice[kDeviation]);    // "_10_"
    EXPECT_FALSE(m.ParamForDevice[kMultiUserID]);  // "_51_"
    EXPECT_FALSE(m.ParamForDevice[kOptMantisse]);  // "_3_5_"

    m.DeviceConfigID = 5;
    m.FileConfigID = 5;
    EXPECT_EQ(m.SetParamDeviceFlags(), QStringLiteral("FileID: 5"));
    EXPECT_TRUE(m.ParamForDevice[kOptMantisse]);
    EXPECT_TRUE(m.ParamForDevice[kLCDContrast]);
    EXPECT_FALSE(m.ParamForDevice[kDeviation]);

    m.DeviceConfigID = 0;
    m.SetParamDeviceFlags();
    for (int i = 0; i <= 62; ++i) EXPECT_FALSE(m.ParamForDevice[i]) << i;
    EXPECT_FALSE(m.AppliesToDevice(kConfigID));
}

// Enabled needs both the level flag and the device flag. A slot failing only the level keeps its
// working value (ZeroPos stays "s38"). A slot the device type lacks has its working value emptied
// (LCDContrast, Deviation), while its device value stays.
TEST(ShadowMemoryTest, UpdateParamEnabledCombinesFlagsAndEmptiesForeignValues) {
    ShadowMemory m;
    FillValues(m);
    m.DeviceConfigID = 52;
    m.SetParamDeviceFlags();
    m.ApplyLevelFlags(20);
    m.UpdateParamEnabled();

    EXPECT_TRUE(m.ParamEnabled[kSystemAddress]);  // level 10, all types
    EXPECT_FALSE(m.ParamEnabled[kZeroPos]);       // type 52, but level 30
    EXPECT_EQ(m.ShadowValues[kZeroPos], QStringLiteral("s38"));
    EXPECT_FALSE(m.ParamEnabled[kLCDContrast]);  // level 20, but type 5 only
    EXPECT_TRUE(m.ShadowValues[kLCDContrast].isEmpty());
    EXPECT_TRUE(m.ShadowValues[kDeviation].isEmpty());
    EXPECT_EQ(m.DeviceValues[kDeviation], QStringLiteral("d18"));

    // No device: every ordinary working value goes, ConfigID and OptMantisse survive.
    m.DeviceConfigID = 0;
    m.SetParamDeviceFlags();
    m.UpdateParamEnabled();
    // With DeviceConfigID 0 every slot from 2 to 62 is disabled and emptied; slots 0 and 1 keep
    // their working values.
    for (int i = 2; i <= 62; ++i) {
        EXPECT_TRUE(m.ShadowValues[i].isEmpty()) << i;
        EXPECT_FALSE(m.ParamEnabled[i]) << i;
    }
    EXPECT_EQ(m.ShadowValues[kOptMantisse], QStringLiteral("s0"));
    EXPECT_EQ(m.ShadowValues[kConfigID], QStringLiteral("s1"));
}

// ParamLevelOK is AvaiLevel <= level. Level 60 therefore enables every slot, and level 10 still
// admits ConfigID at level 0 but not LCDContrast at 20.
TEST(ShadowMemoryTest, LevelFlagsFollowAvailableLevel) {
    ShadowMemory m;
    m.ApplyLevelFlags(60);
    for (int i = 0; i <= 62; ++i) EXPECT_TRUE(m.ParamLevelOK[i]) << i;

    m.ApplyLevelFlags(20);
    for (int i = 0; i <= 62; ++i) {
        EXPECT_EQ(m.ParamLevelOK[i], ParamCatalog::At(i).AvaiLevel <= 20) << i;
    }
    EXPECT_TRUE(m.ParamLevelOK[kLCDContrast]);  // equal level is enough
    EXPECT_FALSE(m.ParamLevelOK[kZeroPos]);

    m.ApplyLevelFlags(10);
    EXPECT_TRUE(m.ParamLevelOK[kConfigID]);
    EXPECT_FALSE(m.ParamLevelOK[kLCDContrast]);
}

// A slot with a non-empty device value gets it copied into the working value. A slot with an empty
// device value keeps its working value (slot 3). A slot outside device type 1 is emptied even if
// the device sent something (Deviation, OptMantisse). DataConfigID then takes the device's ID, and
// ParamAnswerArrived is reset.
TEST(ShadowMemoryTest, CopyDeviceToShadowTakesOnlyAnsweredApplicableValues) {
    ShadowMemory m;
    m.DeviceConfigID = 1;
    m.SetParamDeviceFlags();
    m.ShadowValues[kSystemAddress] = QStringLiteral("100");  // answered: replaced
    m.DeviceValues[kSystemAddress] = QStringLiteral("200");
    m.ShadowValues[3] = QStringLiteral("7");            // not answered: kept
    m.ShadowValues[kDeviation] = QStringLiteral("30");  // answered, but not a type-1 parameter
    m.DeviceValues[kDeviation] = QStringLiteral("31");
    m.DeviceValues[kOptMantisse] = QStringLiteral("5");
    m.ParamAnswerArrived = true;

    m.CopyDeviceToShadow();
    EXPECT_EQ(m.ShadowValues[kSystemAddress], QStringLiteral("200"));
    EXPECT_EQ(m.ShadowValues[3], QStringLiteral("7"));
    EXPECT_TRUE(m.ShadowValues[kDeviation].isEmpty());
    EXPECT_TRUE(m.ShadowValues[kOptMantisse].isEmpty());
    EXPECT_EQ(m.DataConfigID, 1);
    EXPECT_FALSE(m.ParamAnswerArrived);
}

// Language 1 loads German Info texts and 0 loads English. Names come from the catalogue. Working
// values 2..62 are emptied, while device and file values and slots 0 and 1 are untouched.
TEST(ShadowMemoryTest, LoadParamTextsSetsTextsAndEmptiesWorkingValues) {
    ShadowMemory m;
    FillValues(m);
    m.LoadParamTexts(1);
    for (int i = 2; i <= 62; ++i) {
        EXPECT_TRUE(m.ShadowValues[i].isEmpty()) << i;
        EXPECT_EQ(m.ParamName[i], ParamCatalog::At(i).Name);
        EXPECT_EQ(m.ParamInfo[i], ParamCatalog::At(i).InfoDe);
        EXPECT_EQ(m.DeviceValues[i], QStringLiteral("d%1").arg(i));
        EXPECT_EQ(m.FileValues[i], QStringLiteral("f%1").arg(i));
    }
    EXPECT_EQ(m.ShadowValues[kConfigID], QStringLiteral("s1"));
    EXPECT_EQ(m.ShadowValues[kOptMantisse], QStringLiteral("s0"));

    m.LoadParamTexts(0);
    EXPECT_EQ(m.ParamInfo[19], QStringLiteral("(-128..127) Gain compensation"));
}

// For device type 5, each applicable slot's file value replaces its working value and is marked
// modified. Slot 7, absent from the file, ends up empty and unmarked. Deviation, a type 10
// parameter, is emptied and left unmarked. FileConfigID is read from the ConfigID file value, and
// FV_Flag is set.
TEST(ShadowMemoryTest, FileToShadowCopiesApplicableFileValuesAndMarksThem) {
    ShadowMemory m;
    m.DeviceConfigID = 5;
    m.SetParamDeviceFlags();
    FillValues(m);
    m.FileValues[kConfigID] = QStringLiteral("5");
    m.FileValues[7].clear();  // not in the file: the working value goes too
    m.ParamModified[kDeviation] = false;

    m.FileToShadow();
    EXPECT_EQ(m.ShadowValues[kConfigID], QStringLiteral("5"));
    EXPECT_EQ(m.ShadowValues[kOptMantisse], QStringLiteral("f0"));
    EXPECT_EQ(m.ShadowValues[kLCDContrast], QStringLiteral("f62"));
    EXPECT_TRUE(m.ShadowValues[7].isEmpty());
    EXPECT_TRUE(m.ShadowValues[kDeviation].isEmpty());  // type 10 only
    EXPECT_TRUE(m.ParamModified[kLCDContrast]);
    EXPECT_TRUE(m.ParamModified[kOptMantisse]);
    EXPECT_FALSE(m.ParamModified[7]);
    EXPECT_FALSE(m.ParamModified[kDeviation]);
    EXPECT_EQ(m.FileConfigID, 5);
    EXPECT_TRUE(m.FV_Flag);

    // Without a device the ConfigID does not apply either, so the file's ID is unknown.
    ShadowMemory none;
    none.FileValues[kConfigID] = QStringLiteral("3");
    none.FileToShadow();
    EXPECT_EQ(none.FileConfigID, 0);
    EXPECT_TRUE(none.FV_Flag);
}

// ClearTables empties the three value columns, ParamUninit, FileConfigID and FV_Flag, but keeps
// ParamModified, DeviceConfigID and the enabled flags. ClearForRead empties working and device
// values plus the modified and received flags, but keeps file values. InitTables also resets every
// flag column.
TEST(ShadowMemoryTest, ClearingKeepsWhatTheCallerOwns) {
    ShadowMemory m;
    m.DeviceConfigID = 3;
    m.SetParamDeviceFlags();
    m.ApplyLevelFlags(60);
    m.UpdateParamEnabled();
    FillValues(m);
    m.FileConfigID = 3;
    m.FV_Flag = true;
    m.ParamUninit[5] = true;
    m.ParamModified[5] = true;
    m.ParamReceived[5] = true;

    m.ClearTables();
    for (int i = 0; i <= 62; ++i) {
        EXPECT_TRUE(m.ShadowValues[i].isEmpty() && m.DeviceValues[i].isEmpty() && m.FileValues[i].isEmpty())
            << i;
    }
    EXPECT_FALSE(m.ParamUninit[5]);
    EXPECT_TRUE(m.ParamModified[5]);
    EXPECT_EQ(m.FileConfigID, 0);
    EXPECT_FALSE(m.FV_Flag);
    EXPECT_EQ(m.DeviceConfigID, 3);
    EXPECT_TRUE(m.ParamEnabled[kSystemAddress]);

    FillValues(m);
    m.ClearForRead();
    for (int i = 0; i <= 62; ++i) {
        EXPECT_TRUE(m.ShadowValues[i].isEmpty() && m.DeviceValues[i].isEmpty()) << i;
        EXPECT_FALSE(m.ParamModified[i] || m.ParamReceived[i]) << i;
        EXPECT_EQ(m.FileValues[i], QStringLiteral("f%1").arg(i));
    }

    m.InitTables();
    for (int i = 0; i <= 62; ++i) {
        EXPECT_TRUE(m.ShadowValues[i].isEmpty());
        EXPECT_FALSE(m.ParamEnabled[i] || m.ParamForDevice[i] || m.ParamLevelOK[i] || m.ParamUninit[i]) << i;
    }
}

// Indexing outside 0..62 hits an assertion whose message contains "slot outside" in debug builds.
// In release builds the statements run, and the test checks that slots 62 and 0 are unchanged.
TEST(ShadowMemoryTest, SlotOutsideTheTablesIsRejected) {
    // The threadsafe death-test style runs each death statement in a freshly started child process
    // rather than a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ShadowMemory m;
    m.ShadowValues[62] = QStringLiteral("last");
    m.ShadowValues[0] = QStringLiteral("first");
    EXPECT_DEBUG_DEATH(m.ShadowValues[63] = QStringLiteral("x"), "slot outside");
    EXPECT_DEBUG_DEATH(m.ParamModified[-1] = true, "slot outside");
    EXPECT_DEBUG_DEATH(m.SetParamEntry(100, QStringLiteral("v"), QStringLiteral("n"), QStringLiteral("d")),
                       "slot outside");
    EXPECT_DEBUG_DEATH(m.AppliesToDevice(63), "slot outside");
    // In a release build the calls above ran: nothing next to the table changed.
    EXPECT_EQ(m.ShadowValues[62], QStringLiteral("last"));
    EXPECT_EQ(m.ShadowValues[0], QStringLiteral("first"));
    EXPECT_FALSE(m.ParamModified[0]);
#ifdef QT_NO_DEBUG
    // A const reference selects the const accessors. In release builds they return an empty text
    // or false for slots 63 and -1.
    const ShadowMemory& c = m;
    EXPECT_TRUE(c.ShadowValues[63].isEmpty());
    EXPECT_FALSE(c.ParamModified[-1]);
    EXPECT_FALSE(m.AppliesToDevice(63));
#endif
}

}  // namespace

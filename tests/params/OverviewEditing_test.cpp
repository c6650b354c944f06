/*
 * Tests the overview table's edit cycle. BeginEdit decides whether a named parameter may be edited
 * and records the row's shown value in OldListValue. EndEdit checks the typed text, then either
 * stores it in the shadow values, marks it modified and refreshes the view, or refuses it with a
 * dialog. EditFixture builds the shadow for one device type and user level, with OEM code 1 and a
 * chosen product group. CountingView counts refreshes, and the callback counts clears of the file
 * data.
 */
#include "params/OverviewEditing.h"

#include <gtest/gtest.h>

#include "params/ValueRange.h"
#include "support/ScriptedDialogs.h"

namespace {

using P = ParamCatalog::Slot;

// Only view refreshes are counted, so a test can tell whether an accepted edit reached the
// display.
class CountingView : public DeviceEvents {
  public:
    void ShadowToGui() override { ++guiRefreshes; }
    int guiRefreshes = 0;
};

struct EditFixture {
    // The device flags and level flags are set before UpdateParamEnabled, because the enabled
    // state is worked out from both.
    EditFixture(int dataConfigId, const QString& prodGrp, int authLevel = 60) {
        shadow.DeviceConfigID = dataConfigId;
        shadow.DataConfigID = dataConfigId;
        shadow.SetParamDeviceFlags();
        shadow.ApplyLevelFlags(authLevel);
        shadow.UpdateParamEnabled();
        shadow.ShadowValues[P::OemCode] = "1";
        shadow.ShadowValues[P::ProdGrp] = prodGrp;
    }

    // The widget's part: begin on the row as shown, then end with the typed text.
    OverviewEditing::EditResult Edit(const QString& name, const QString& typed) {
        // A refused BeginEdit is reported with a marker row text and refused set to false, so it
        // cannot be confused with a refusal by EndEdit.
        const int slot = ParamCatalog::ByName(name).Nr;
        if (!editing.BeginEdit(name, shadow.ShadowValues[slot])) return {"<not editable>", false};
        return editing.EndEdit(name, typed);
    }

    ShadowMemory shadow;
    LanguageState language;
    CountingView view;
    ScriptedDialogs dialogs;
    int clears = 0;
    OverviewEditing editing{shadow, language, view, dialogs, [this] { ++clears; }};
};

struct OemCase {
    int dataConfigId;
    const char* prodGrp;
    const char* typed;
    const char* stored;
    bool refused;
};

class OemCodeRule : public ::testing::TestWithParam<OemCase> {};

// The product rule applies only with data config 1 and a product group of exactly "0", so "00" is
// exempt. Codes 3 through 246 are refused and the stored 1 is kept, while 2, 247 and 255 pass.
TEST_P(OemCodeRule, AppliesOnlyToTypeOneWithProductGroupZero) {
    const OemCase c = GetParam();
    EditFixture f(c.dataConfigId, c.prodGrp);
    const OverviewEditing::EditResult result = f.Edit("OemCode", c.typed);

    EXPECT_EQ(f.shadow.ShadowValues[P::OemCode], c.stored);
    EXPECT_EQ(result.rowText, c.stored);  // the row never shows what is not held
    EXPECT_EQ(result.refused, c.refused);
    // Outside what a byte carries (256, -1, 2.5) the range check refuses it before the product rule.
    const bool code = NormaliseTyped(P::OemCode, QString::fromLatin1(c.typed)).has_value();
    EXPECT_EQ(f.shadow.ParamModified[P::OemCode], code);  // a refused code still goes out (the old one)
    EXPECT_EQ(f.view.guiRefreshes, code ? 1 : 0);
    ASSERT_EQ(f.dialogs.shown.size(), c.refused ? 1 : 0);
    if (c.refused && !code) {
        EXPECT_EQ(f.dialogs.shown[0].title, "Invalid value");
    }
    if (c.refused && code) {
        const auto& shown = f.dialogs.shown[0];
        EXPECT_EQ(shown.text,
                  "Please enter the correct product group first.\r\n"
                  "The OEM code is not allowed with this product group value.");
        EXPECT_EQ(shown.title, "Checksum Error");
        EXPECT_EQ(shown.icon, MsgIcon::Information);
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OemCodeRule,
    ::testing::Values(OemCase{1, "0", "2", "2", false}, OemCase{1, "0", "3", "1", true},
                      OemCase{1, "0", "246", "1", true}, OemCase{1, "0", "247", "247", false},
                      OemCase{1, "0", "255", "255", false}, OemCase{1, "0", "256", "1", true},
                      OemCase{1, "0", "-1", "1", true}, OemCase{1, "0", "2.5", "1", true},
                      OemCase{1, "5", "100", "100", false}, OemCase{1, "00", "100", "100", false},
                      OemCase{2, "0", "100", "100", false}));

// The limit is the unsigned 32-bit maximum, 4294967295. Text with trailing letters is refused
// whole, and the empty starting value stays.
TEST(OverviewEditing, ProductionNumberTakesOnlyWhatThirtyTwoBitsCarry) {
    struct Case {
        const char* typed;
        const char* stored;
        bool refused;
    };
    for (const Case c : {Case{"4294967295", "4294967295", false}, Case{"4294967296", "", true},
                         Case{"12abc", "", true}, Case{"abc", "", true}}) {
        EditFixture f(3, "0");
        EXPECT_EQ(f.Edit("ProductionNumber", c.typed).rowText, c.stored) << c.typed;
        EXPECT_EQ(f.shadow.ShadowValues[P::ProductionNumber], c.stored) << c.typed;
        EXPECT_EQ(f.shadow.ParamModified[P::ProductionNumber], !c.refused) << c.typed;
        EXPECT_EQ(f.dialogs.shown.size(), c.refused ? 1 : 0) << c.typed;
    }
}

// A refused BeginEdit still records OldListValue. ShutdownDelay is refused here because it needs
// level 40 and the level is 20.
TEST(OverviewEditing, EditStartsOnlyForEnabledParameters) {
    EditFixture f(3, "0", 20);
    f.shadow.ShadowValues[P::ShutdownDelay] = "500";
    EXPECT_FALSE(f.editing.BeginEdit("ShutdownDelay", "500"));  // level 40 parameter
    EXPECT_EQ(f.editing.OldListValue, "500");
    EXPECT_TRUE(f.editing.BeginEdit("OemCode", "1"));
    EXPECT_FALSE(f.editing.BeginEdit("Deviation", "30"));  // not on this device type
    EXPECT_FALSE(f.editing.BeginEdit("NoSuchParameter", ""));
    EXPECT_FALSE(f.editing.BeginEdit("OptMantisse", "0"));  // never a row
    EXPECT_EQ(f.editing.OldListValue, "0");
}

// Slot 7 holds TransmitPower. A refusal keeps 27, sets no modified flag and clears no file data,
// and the dialog names the allowed range.
TEST(OverviewEditing, TextWhereANumberBelongsIsRefusedWithTheRange) {
    EditFixture f(3, "0");
    f.shadow.ShadowValues[7] = "27";
    const OverviewEditing::EditResult result = f.Edit("TransmitPower", "abc");
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.rowText, "27");
    EXPECT_EQ(f.shadow.ShadowValues[7], "27");
    EXPECT_FALSE(f.shadow.ParamModified[7]);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].title, "Invalid value");
    EXPECT_EQ(f.dialogs.shown[0].text,
              "TransmitPower: \"abc\" is not allowed. Allowed are whole numbers 0..255.");
    EXPECT_EQ(f.clears, 0);
}

// EndEdit checks the level again. Because the level dropped after BeginEdit, it calls the clear
// callback exactly once.
TEST(OverviewEditing, AnEditAboveTheLevelClearsTheFileData) {
    EditFixture f(3, "0", 60);
    ASSERT_TRUE(f.editing.BeginEdit("ShutdownDelay", "500"));
    f.shadow.ApplyLevelFlags(20);  // the level dropped while the edit was open
    f.editing.EndEdit("ShutdownDelay", "600");
    EXPECT_EQ(f.clears, 1);
}

// Leading spaces are skipped and the longest leading number is read. A sign must touch its digits
// ("- 3" reads 0), and text with no number reads 0. Results are doubles, so values above 32 bits
// come through whole.
TEST(OverviewEditing, LeadingNumberReadsTheNumberATextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case c :
         {Case{"12", 12}, Case{" 12abc", 12}, Case{"-3.5x", -3.5}, Case{"+7", 7}, Case{".5", 0.5},
          Case{"abc", 0}, Case{"", 0}, Case{"- 3", 0}, Case{"4294967297", 4294967297.0}})
        EXPECT_EQ(OverviewEditing::LeadingNumber(c.text), c.value) << c.text;
}

}  // namespace

/*
 * Tests the write command against a simulated transmitter. Each case builds a WriteRig that has
 * already read the unit, then sets options, level, shadow values or dialog answers, calls
 * cmdConfigWrite, and checks the packets the transmitter logged and the messages the dialog stub
 * recorded. The cases cover the send-only-changed option, full writes at level 50, shared packets,
 * calibration questions, ConfigID mismatches, a swapped or missing device, uninitialised values
 * and values the encoders refuse. Written() drops DownloadRequest packets, so expected lists hold
 * only what the write itself sent.
 */
#include "params/WriteProcedure.h"

#include <gtest/gtest.h>

#include "WriteRig.h"
#include "lang/CaptionTable.h"
#include "params/ValueEncoders.h"
#include "sim/TransmitterDictionary.h"

namespace {

using P = ParamCatalog::Slot;
// Catalogue numbers for values used without a P:: name; they index ShadowValues directly, and the
// refusal text below shows 7 is TransmitPower.
constexpr int kTransmitPower = 7, kBatteryType = 13, kAutoPowerdown = 6;

// Gives expected payloads in the form DataOf returns them, bytes 4 to 7 of a packet; each int is
// cut to a char, so a value above 255 would lose its high bits.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out.append(char(b));
    return out;
}

// With ChkSendNewDataOnly set and nothing edited since the rig's read, no value is marked, so
// after a Yes only the ConfigEnable and FlashConfig frame goes out.
TEST(WriteProcedure, OnlyChangedValuesWithNothingEditedSendsTheFrameOnly) {
    WriteRig rig(3, 20);
    rig.logic.options.ChkSendNewDataOnly = true;
    // Nothing to preview: the write asks whether the frame alone should go out; Yes sends it.
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.Written(), (std::vector<Sent>{ConfigEnablePacket(), FlashConfigPacket()}));
    // The transmitter keeps two uninitialised values, which the notice names; a parameters-only
    // write ends with "Done!" too, once nothing was found wrong.
    const QStringList texts = rig.dialogs.Texts();
    // Exactly three messages in order: the uninitialised notice, the nothing-changed question and
    // the final message; any extra prompt fails this count.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(Caption("msg.write.uninitInfo", 0) + "\r\nNot initialised: "))
        << texts[0].toStdString();
    EXPECT_EQ(texts[1], "Nothing has changed. Write anyway?");
    EXPECT_EQ(rig.dialogs.shown[1].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(rig.dialogs.previews.isEmpty());
    EXPECT_EQ(texts[2], FinalMessage(rig.logic));
    // Both checks together show that the write has finished: the progress indicator is hidden and
    // the engine has stopped.
    EXPECT_FALSE(rig.logic.progress.visible);
    EXPECT_FALSE(rig.logic.engine.Running());
}

// Parameterised by ConfigID, so each listed transmitter type is written at level 50.
class ProductionSendsEverything : public ::testing::TestWithParam<int> {};

// At level 50 the send-only-changed option has no effect, and the packets must match EveryValue
// for the shadow as read.
TEST_P(ProductionSendsEverything, EvenWithOnlyChangedValuesTicked) {
    const int configId = GetParam();
    WriteRig rig(configId, 50);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;  // calibration questions
    // EveryValue uses only ParamForDevice and non-empty shadow values, so it lists each applicable
    // value once, with each shared packet appearing once at its first member.
    const std::vector<Sent> expected = EveryValue(rig.logic.shadow);
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.Written(), expected);
    EXPECT_TRUE(rig.WasWritten(UploadOf(P::ConfigID)));
    // Of the four types listed, OptMantisse is expected to be sent only for 3 and 5.
    EXPECT_EQ(rig.WasWritten(UploadOf(P::OptMantisse)), configId == 3 || configId == 5);
    // After the write, no applicable value is left marked as modified; 62 is the highest catalogue
    // number that the rig's loops cover.
    for (int i = 0; i <= 62; ++i)
        if (rig.logic.shadow.ParamForDevice[i]) {
            EXPECT_FALSE(rig.logic.shadow.ParamModified[i]) << i;
        }
}

INSTANTIATE_TEST_SUITE_P(Types, ProductionSendsEverything, ::testing::Values(1, 3, 5, 52));

// OemCode has no packet of its own; EveryValue skips it as part of a shared packet. Editing it
// therefore sends the SystemAddress upload with the unit's address, the new OEM code and the group
// together.
TEST(WriteProcedure, EditingOnlyTheOemCodeSendsTheSharedAddressPacket) {
    WriteRig rig(3, 20);
    rig.logic.options.ChkSendNewDataOnly = true;
    ASSERT_TRUE(rig.logic.overview.BeginEdit("OemCode", rig.logic.shadow.ShadowValues[P::OemCode]));
    rig.logic.overview.EndEdit("OemCode", "7");
    rig.logic.cmdConfigWrite();

    const Sent shared = UploadOf(P::SystemAddress);
    EXPECT_EQ(rig.Written(), (std::vector<Sent>{ConfigEnablePacket(), shared, FlashConfigPacket()}));
    EXPECT_EQ(rig.DataOf(shared), Bytes({0x34, 0x12, 7, 0}));  // system address 0x1234, OEM 7, no group
    EXPECT_EQ(rig.device().Param(P::OemCode), 7);
    EXPECT_EQ(rig.device().Param(P::SystemAddress), 0x1234);
}

// One calibration scenario: the level, whether the values came from a file (FV_Flag), the answer
// given to every question, the number of calibration questions expected and whether FreqComp and
// GainComp are sent.
struct CalibrationCase {
    int level;
    bool fromFile;
    MsgAnswer answer;
    int questions;
    bool sent;
    bool deviceHoldsOther = true;  // the write would change the device's adjusted values
};

class CalibrationRule : public ::testing::TestWithParam<CalibrationCase> {};

TEST_P(CalibrationRule, DecidesWhetherTheAdjustedValuesAreOverwritten) {
    const CalibrationCase c = GetParam();
    WriteRig rig(3, c.level);
    rig.logic.shadow.FV_Flag = c.fromFile;
    // These device values differ from what the shadow sends (FreqComp 1 against 3, GainComp -7
    // against -3), so the write would change them; without this block the device and shadow agree.
    if (c.deviceHoldsOther) {
        rig.logic.shadow.DeviceValues[P::FreqComp] = "1";
        rig.logic.shadow.DeviceValues[P::GainComp] = "-7";
    }
    rig.dialogs.defaultAnswer = c.answer;
    rig.logic.cmdConfigWrite();

    // Counts the messages titled as the frequency or gain/phase question; two means both were
    // asked, one per calibration packet.
    int questions = 0;
    for (const auto& shown : rig.dialogs.shown)
        if (shown.title == Caption("msg.write.freqComp.title", 0) ||
            shown.title == Caption("msg.write.gainPhase.title", 0)) {
            EXPECT_EQ(shown.buttons, MsgButtons::YesNo);
            EXPECT_EQ(shown.icon, MsgIcon::Critical);
            // The question names what would change, device value first.
            EXPECT_TRUE(shown.text.contains("FreqComp: 1 -> 3") ||
                        shown.text.contains("GainComp: -7 -> -3\r\nPhaseComp: 5 -> 5"))
                << shown.text.toStdString();
            ++questions;
        }
    // Declined values are not previewed: the preview lists what is sent.
    ASSERT_EQ(rig.dialogs.previews.size(), 1);
    bool previewed = false;
    for (const WritePreviewRow& row : rig.dialogs.previews[0]) previewed |= row.name == "FreqComp";
    EXPECT_EQ(previewed, c.sent);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(rig.WasWritten(UploadOf(P::FreqComp)), c.sent);
    EXPECT_EQ(rig.WasWritten(UploadOf(P::GainComp)), c.sent);
    EXPECT_TRUE(rig.WasWritten(UploadOf(P::ShutdownDelay)));  // the rest goes either way
    if (c.sent) {
        EXPECT_EQ(rig.DataOf(UploadOf(P::FreqComp)), Bytes({13, 0, 0, 0}));    // +3 travels as 13
        EXPECT_EQ(rig.DataOf(UploadOf(P::GainComp)), Bytes({0xFD, 5, 0, 0}));  // gain -3, phase 5
    }
    // FreqComp is left unmarked after the write whether it was sent or declined.
    EXPECT_FALSE(rig.logic.shadow.ParamModified[P::FreqComp]);
}

// Level 20 without file values asks nothing and sends none of the calibration. Level 30 with file
// values sends without asking, even with No. At level 40 both questions appear and the answer
// decides. The last two cases show that matching values are sent unasked even with No.
INSTANTIATE_TEST_SUITE_P(Cases, CalibrationRule,
                         ::testing::Values(CalibrationCase{20, false, MsgAnswer::Yes, 0, false},
                                           CalibrationCase{30, true, MsgAnswer::No, 0, true},
                                           CalibrationCase{40, true, MsgAnswer::Yes, 2, true},
                                           CalibrationCase{40, true, MsgAnswer::No, 2, false},
                                           CalibrationCase{60, false, MsgAnswer::Yes, 2, true},
                                           // Writing what the device holds overwrites nothing: no question.
                                           CalibrationCase{40, true, MsgAnswer::No, 0, true, false},
                                           CalibrationCase{60, false, MsgAnswer::No, 0, true, false}));

// One mismatch scenario: the level, the answer given, and whether the incompatibility message
// appears and the write goes ahead.
struct MismatchCase {
    int level;
    MsgAnswer answer;
    MsgButtons buttons;  // of the incompatibility message; Ok with no message expected means none
    bool message;
    bool written;
};

class ConfigIdMismatch : public ::testing::TestWithParam<MismatchCase> {};

// The file is loaded with ConfigID 5 while the rig's unit is 3, so every case starts from
// incompatible data.
TEST_P(ConfigIdMismatch, StopsOrAsksByLevel) {
    const MismatchCase c = GetParam();
    WriteRig rig(3, c.level);
    rig.LoadValues({{P::ShutdownDelay, "700"}}, 5);
    rig.dialogs.defaultAnswer = c.answer;
    rig.logic.cmdConfigWrite();

    const QString text = "Data (ConfigID=5) not compatible to connected hardware (ConfigID=3)";
    if (c.message) {
        ASSERT_FALSE(rig.dialogs.shown.isEmpty());
        const auto& shown = rig.dialogs.shown.first();
        // Yes/No buttons add the continue question to the incompatibility text; Ok shows the text
        // alone.
        EXPECT_EQ(shown.text,
                  c.buttons == MsgButtons::Ok ? text : text + "\r\nDo You really want to continue?");
        EXPECT_EQ(shown.buttons, c.buttons);
        EXPECT_EQ(shown.icon, MsgIcon::Critical);
        EXPECT_EQ(shown.title, "Error");
    } else {
        EXPECT_FALSE(rig.dialogs.Texts().join("|").contains("not compatible"));
    }
    EXPECT_EQ(rig.WasWritten(UploadOf(P::ShutdownDelay)), c.written);
    // Without a write, no packet may reach the unit, and FV_Flag is cleared together with the
    // loaded value.
    if (!c.written) {
        EXPECT_TRUE(rig.Written().empty());
        EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], "");  // the working copy is gone
        EXPECT_FALSE(rig.logic.shadow.FV_Flag);
    }
}

// Level 30 gets an Ok-only error and nothing is written; level 40 is asked and follows the answer;
// level 60 writes with no message.
INSTANTIATE_TEST_SUITE_P(Levels, ConfigIdMismatch,
                         ::testing::Values(MismatchCase{30, MsgAnswer::Yes, MsgButtons::Ok, true, false},
                                           MismatchCase{40, MsgAnswer::Yes, MsgButtons::YesNo, true, true},
                                           MismatchCase{40, MsgAnswer::No, MsgButtons::YesNo, true, false},
                                           MismatchCase{60, MsgAnswer::Yes, MsgButtons::Ok, false, true}));

// The unit's ConfigID changes after the rig's read. The write ends with DeviceConfigID at 5, no
// packet sent and no dialog shown.
TEST(WriteProcedure, EndsSilentlyWhenTheDeviceWasSwappedAfterReading) {
    WriteRig rig(3, 40);
    rig.device().SetParam(P::ConfigID, 5);
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 5);
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
}

// With DeviceNotFound set, the warning is the only message, and the device's own log stays empty.
TEST(WriteProcedure, WithoutADeviceShowsTheWarningAndSendsNothing) {
    WriteRig rig(3, 40);
    rig.logic.info.DeviceNotFound = true;
    rig.logic.cmdConfigWrite();

    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].text,
              "Please check your serial connection and COM-Port settings! \r\nDevice type not detected.");
    EXPECT_EQ(rig.dialogs.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(rig.device().LogSize(), 0u);
}

struct InitCase {
    int level;
    QString expectedText;
    MsgButtons buttons;
    MsgIcon icon;
    QByteArray shutdownDelayData;
};

class Uninitialised : public ::testing::TestWithParam<InitCase> {};

TEST_P(Uninitialised, DevelopmentMayInitialiseOthersAreWarned) {
    const InitCase c = GetParam();
    WriteRig rig(3, c.level);
    // 65535 is read back as ShutdownDelay and is reported as not initialised.
    rig.device().SetParam(P::ShutdownDelay, 65535);
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    rig.Forget();
    ASSERT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], "65535");
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();

    ASSERT_FALSE(rig.dialogs.shown.isEmpty());
    const auto& shown = rig.dialogs.shown.first();
    EXPECT_TRUE(shown.text.startsWith(c.expectedText + "\r\nNot initialised: ")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("ShutdownDelay"));
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.title, "");
    // At level 60, Yes replaces it with 500 before sending: 0xF4, 0x01 little-endian is 0x01F4 =
    // 500. At level 40 the Ok-only warning leaves 65535 (0xFF, 0xFF) to go out unchanged.
    EXPECT_EQ(rig.DataOf(UploadOf(P::ShutdownDelay)), c.shutdownDelayData);
    if (c.level == 60) {
        EXPECT_EQ(rig.logic.shadow.ShadowValues[P::ShutdownDelay], "500");
        EXPECT_EQ(rig.logic.shadow.ShadowValues[kAutoPowerdown], "0");
        EXPECT_EQ(rig.logic.shadow.ShadowValues[kBatteryType], "0");
    }
}

// Level 60 gets a Yes/No question with the question icon; level 40 gets an Ok-only warning with no
// icon.
INSTANTIATE_TEST_SUITE_P(
    Levels, Uninitialised,
    ::testing::Values(
        InitCase{60, "ATTENTION! Some values may not be initialized correctly. Do you want to do this now?",
                 MsgButtons::YesNo, MsgIcon::Question, Bytes({0xF4, 0x01, 0, 0})},
        InitCase{40, "ATTENTION! Some values may not be initialized correctly.", MsgButtons::Ok,
                 MsgIcon::None, Bytes({0xFF, 0xFF, 0, 0})}));

// Neither a negative TransmitPower nor the production date given can be encoded, so the write
// stops before ConfigEnable. The refusal names both bad values, each followed by its reason in
// parentheses.
TEST(WriteProcedure, RefusesValuesTheEncodersCannotRepresentBeforeSendingAnything) {
    WriteRig rig(3, 40);
    rig.logic.shadow.ShadowValues[kTransmitPower] = "-5";
    rig.logic.shadow.ShadowValues[P::ProductionDate] = "24.12.1999";
    rig.logic.cmdConfigWrite();

    EXPECT_TRUE(rig.Written().empty());
    ASSERT_EQ(rig.dialogs.shown.size(), 2);  // the uninitialised warning, then the refusal
    const auto& refusal = rig.dialogs.shown[1];
    EXPECT_EQ(refusal.title, "Invalid values");
    EXPECT_EQ(refusal.icon, MsgIcon::Critical);
    EXPECT_TRUE(refusal.text.contains("TransmitPower = -5 (")) << refusal.text.toStdString();
    EXPECT_TRUE(refusal.text.contains("ProductionDate = 24.12.1999 (")) << refusal.text.toStdString();
    EXPECT_TRUE(refusal.text.contains("Nothing was sent."));
}

// Same setup as the first test, but defaultAnswer is not set to Yes. The write ends at the
// nothing-changed question, sends nothing and keeps no backup.
TEST(WriteProcedure, NothingChangedAnsweredNoSendsNothing) {
    WriteRig rig(3, 20);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.logic.cmdConfigWrite();

    EXPECT_TRUE(rig.Written().empty());
    ASSERT_EQ(rig.dialogs.shown.size(), 2);  // the uninitialised notice, then the question
    EXPECT_EQ(rig.dialogs.shown[1].title, "Nothing has changed");
    EXPECT_TRUE(rig.logic.writer.LastBackup().isEmpty());
}

// Validation covers only values that will be sent, so the write goes ahead with the frame alone
// despite the -5 in the shadow.
TEST(WriteProcedure, AValueThatWouldNotBeSentDoesNotBlockTheWrite) {
    WriteRig rig(3, 40);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;            // "Nothing has changed. Write anyway?"
    rig.logic.shadow.ShadowValues[kTransmitPower] = "-5";  // not marked: not sent, not checked
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.Written(), (std::vector<Sent>{ConfigEnablePacket(), FlashConfigPacket()}));
}

}  // namespace

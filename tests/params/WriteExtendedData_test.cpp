/*
 * Runs whole writes through a WriteRig to check how a loaded file's extended data blocks reach the
 * device. It checks the order and addresses of their Upload packets, the resets between blocks,
 * and the progress counters. It also checks the Yes/No/Cancel question that decides what is sent.
 * Finally it checks the lock that, depending on user level and the erase-after-write option, stops
 * the same file being written twice. LoadFileWithExtendedData gives each image a known size so
 * packet counts can be derived, and each test reads the simulated transmitter's log through
 * Written and resetsAt.
 */
#include <gtest/gtest.h>

#include "WriteRig.h"
#include "lang/CaptionTable.h"

namespace {

QByteArray Filled(int size, char c) { return QByteArray(size, c); }

// A loaded file with every kind of extended data and one parameter value.
void LoadFileWithExtendedData(WriteRig& rig) {
    // The value is loaded under the ConfigID the shadow holds for the connected device.
    rig.LoadValues({{ParamCatalog::ShutdownDelay, "800"}}, rig.logic.shadow.DeviceConfigID);
    LoadedFile& f = rig.logic.file;
    f.strInterperterImage = Filled(20, 'I');    // 5 packets after EraseIL2
    f.strTextindicesImage = Filled(6, 'a');     // 3 packets of 2
    f.strTextsImage = Filled(8, 'b');           // 2 of 4
    f.strPictureindicesImage = Filled(6, 'c');  // 3 of 2
    f.strPicturesImage = Filled(8, 'd');        // 2 of 4
    f.strDisplay_tableImage = Filled(12, 'e');  // 12 of 1
    f.strDefaultsImage = Filled(8, 'f');        // 2 of 4
    f.strFrequency_tableImage = "B#433050\r\nK#433075\r\n";
    // Zeroed first so the table holds exactly the two frequencies set below.
    f.FreqTable.fill(0);
    f.FreqTable[0] = 433050;
    f.FreqTable[1] = 433075;  // 2 entries and the end mark
    // Unlocked so the blocks are offered; a successful write sets the lock again, as the first
    // test checks.
    f.ExtDataLocked = false;
}

// Counts packets of one type whose index lies in the inclusive range firstIndex..lastIndex.
int CountOf(const std::vector<Sent>& sent, int type, int firstIndex, int lastIndex) {
    int n = 0;
    for (const Sent& s : sent)
        if (s.type == type && s.index >= firstIndex && s.index <= lastIndex) ++n;
    return n;
}

TEST(WriteExtendedData, SendsEveryBlockInOrderThenTheParametersAndResetsBeforeEachDisplayBlock) {
    WriteRig rig(3, 40);
    LoadFileWithExtendedData(rig);
    rig.logic.options.chkResetBeforeTransmit = true;
    rig.logic.options.DisAutoRes = true;  // only the resets the option asks for
    rig.logic.options.check01 = true;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();

    const std::vector<Sent> sent = rig.Written();
    // Block starts in the transmitter's log (detection's two reads come first).
    std::vector<std::size_t> expectedResets{0};   // detection
    // Positions index the transmitter's request log, where detection's reads take 0 and 1. The
    // loop pushes resets at 8, 11, 13, 16, 18, 30 and 32, and the parameters' reset lands at 35.
    std::size_t position = 2 + 1 + 5;             // reads, EraseIL2 and the interpreter: no reset before it
    for (int packets : {3, 2, 3, 2, 12, 2, 3}) {  // six display blocks, then the frequency table
        expectedResets.push_back(position);
        position += packets;
    }
    expectedResets.push_back(position);  // before the parameters
    EXPECT_EQ(rig.port.resetsAt(), expectedResets);

    // Written leaves out detection's two reads, so sent[k] is log position k + 2. For example,
    // 0x4000 at sent[6] matches the reset at 8, and ConfigEnable at sent[33] matches the reset at
    // 35.
    ASSERT_GE(sent.size(), 33u);
    EXPECT_EQ(sent[0], (Sent{PacketType::EraseIL2, 0, 0}));
    EXPECT_EQ(CountOf(sent, PacketType::Upload, 0x6000, 0x6000), 5);
    EXPECT_EQ(sent[6], (Sent{PacketType::Upload, 0x4000, 0}));
    EXPECT_EQ(sent[9], (Sent{PacketType::Upload, 0x4010, 0}));
    EXPECT_EQ(sent[11], (Sent{PacketType::Upload, 0x4100, 0}));
    EXPECT_EQ(sent[14], (Sent{PacketType::Upload, 0x4110, 0}));
    EXPECT_EQ(sent[16], (Sent{PacketType::Upload, 0x4200, 0}));
    EXPECT_EQ(sent[26], (Sent{PacketType::Upload, 0x4201, 0}));
    EXPECT_EQ(sent[28], (Sent{PacketType::Upload, 0x4300, 0}));
    EXPECT_EQ(sent[30], (Sent{PacketType::Upload, 0x5000, 0}));
    EXPECT_EQ(sent[32], (Sent{PacketType::Upload, 0x5000, 255}));
    EXPECT_EQ(sent[33], ConfigEnablePacket());
    EXPECT_EQ(sent.back(), FlashConfigPacket());
    EXPECT_EQ(rig.device().Param(ParamCatalog::ShutdownDelay), 800);

    // The first dialog is the extended-data question, answered by the scripted default Yes.
    const auto& question = rig.dialogs.shown.first();
    EXPECT_EQ(question.text,
              "Extended Data is to be written to the device. That could take a while.\r\n"
              "YES to proceed, NO to write parameters only or CANCEL to finish.");
    EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(rig.dialogs.shown.last().text, FinalMessage(rig.logic));
    EXPECT_EQ(rig.dialogs.shown.last().title, "");
    const ProgressState& progress = rig.logic.progress;
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(progress.InterpreterSendLength, 5);
    EXPECT_EQ(progress.DisplayLength, (std::array<qint32, 6>{3, 2, 1, 2, 3, 2}));
    EXPECT_EQ(progress.FrequencySendLength, 0);  // a table text this short is not counted
    EXPECT_EQ(progress.ConfigSendLength, 2);     // the file's ConfigID and ShutdownDelay
    // InterpreterSendLength plus the six DisplayLength entries (3+2+1+2+3+2 = 13) plus
    // ConfigSendLength.
    EXPECT_EQ(progress.TotalSendLength, 5 + 13 + 2);
    // The first seven terms are the byte sizes of the images loaded above, 68 in all.
    EXPECT_EQ(progress.OverallSentLength, 20 + 6 + 8 + 6 + 8 + 12 + 8 + 2 * 4);
    EXPECT_TRUE(progress.AllSent);
    EXPECT_FALSE(progress.writeconfigs);
    EXPECT_TRUE(rig.logic.file.ExtDataLocked);
    EXPECT_FALSE(rig.view.Visible("lblD"));
}

// Scripted answer, whether any block Upload is expected, and whether the parameter write (marked
// by ConfigEnable) is expected.
struct AnswerCase {
    MsgAnswer answer;
    bool blocks;
    bool parameters;
};

class ExtendedDataQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ExtendedDataQuestion, DecidesWhatIsSent) {
    const AnswerCase c = GetParam();
    WriteRig rig(3, 40);
    LoadFileWithExtendedData(rig);
    rig.dialogs.defaultAnswer = c.answer;
    rig.logic.cmdConfigWrite();

    const std::vector<Sent> sent = rig.Written();
    // 0x4000..0x6FFF covers every block address this file produces, from the display tables to the
    // interpreter.
    EXPECT_EQ(CountOf(sent, PacketType::Upload, 0x4000, 0x6FFF) > 0, c.blocks);
    EXPECT_EQ(rig.WasWritten(ConfigEnablePacket()), c.parameters);
    EXPECT_EQ(rig.dialogs.shown.last().text, FinalMessage(rig.logic));
}

// Yes sends blocks and parameters, No only the parameters, and Cancel nothing, as the question
// text promises.
INSTANTIATE_TEST_SUITE_P(Answers, ExtendedDataQuestion,
                         ::testing::Values(AnswerCase{MsgAnswer::Yes, true, true},
                                           AnswerCase{MsgAnswer::No, false, true},
                                           AnswerCase{MsgAnswer::Cancel, false, false}));

// Rig user level, the erase-after-write option, and whether a second write of the same loaded file
// still sends packets.
struct LockCase {
    int level;
    bool eraseAfterWrite;
    bool secondWriteSends;
};

class ExtendedDataLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(ExtendedDataLock, DecidesWhetherTheFileCanBeWrittenAgain) {
    const LockCase c = GetParam();
    WriteRig rig(3, c.level);
    LoadFileWithExtendedData(rig);
    rig.logic.options.ChkEraseStringsAfterWrite = c.eraseAfterWrite;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();
    ASSERT_TRUE(rig.WasWritten(ConfigEnablePacket()));

    // Clears what the rig recorded, so Written below shows only the second write.
    rig.Forget();
    rig.logic.cmdConfigWrite();
    EXPECT_EQ(!rig.Written().empty(), c.secondWriteSends);
    if (!c.secondWriteSends) {
        // Nothing is sent, and the user is told why.
        ASSERT_EQ(rig.dialogs.shown.size(), 1) << rig.dialogs.Texts().join("|").toStdString();
        EXPECT_EQ(rig.dialogs.shown[0].title, Caption("msg.write.locked.title", 0));
        EXPECT_EQ(rig.dialogs.shown[0].text, Caption("msg.write.locked.written", 0));
        EXPECT_FALSE(rig.logic.progress.visible);
    }
}

// At level 50 with erasing on, and at 60 with erasing off, the file can be written again. Levels
// 20 and 40 as tested, and 60 with erasing on, lock it.
INSTANTIATE_TEST_SUITE_P(Levels, ExtendedDataLock,
                         ::testing::Values(LockCase{20, false, false}, LockCase{40, true, false},
                                           LockCase{50, true, true}, LockCase{60, false, true},
                                           LockCase{60, true, false}));

}  // namespace

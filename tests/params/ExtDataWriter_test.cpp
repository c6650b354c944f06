/*
 * Checks how the external-data writer splits interpreter images, interpreter files, data blocks
 * and the frequency table into upload packets. Each test starts a write through WriteRig, runs
 * until the engine is idle, and compares the packets written (type, index, sub-index) with an
 * expected list. It then reads back what the simulated device stored. Pattern supplies test bytes,
 * and Uploads builds the expected run of consecutive uploads.
 */
#include "params/ExtDataWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "WriteRig.h"
#include "lang/CaptionTable.h"

namespace {

// Byte i is (7*i + 1) & 0xFF, giving 0x01, 0x08, 0x0F and so on. Since 7 is odd, values repeat
// only every 256 bytes, so a shifted or repeated chunk changes the data.
QByteArray Pattern(int size) {
    QByteArray out;
    for (int i = 0; i < size; ++i) out.append(char((i * 7 + 1) & 0xFF));
    return out;
}

// The sub-index wraps at subsPerIndex and the index then advances. For example, with 256 subs, n =
// 256 gives firstIndex + 1, sub 0.
std::vector<Sent> Uploads(int firstIndex, int count, int subsPerIndex) {
    std::vector<Sent> out;
    for (int n = 0; n < count; ++n)
        out.push_back({PacketType::Upload, firstIndex + n / subsPerIndex, n % subsPerIndex});
    return out;
}

// 1025 bytes in 4-byte packets make 256 full packets plus one holding a single byte. That last
// packet is 0x6001 sub 0, padded with three zero bytes, and the area is erased exactly once
// beforehand.
TEST(ExtDataWriter, InterpreterImageOf1025BytesErasesThenUploads257Packets) {
    WriteRig rig(3, 60);
    const QByteArray image = Pattern(1025);
    rig.logic.extData.WriteInterpreterImage(image);
    rig.RunUntilIdle();

    std::vector<Sent> expected{{PacketType::EraseIL2, 0, 0}};
    const std::vector<Sent> uploads = Uploads(0x6000, 257, 256);
    expected.insert(expected.end(), uploads.begin(), uploads.end());
    EXPECT_EQ(rig.Written(), expected);
    EXPECT_EQ(rig.DataOf({PacketType::Upload, 0x6001, 0}), image.right(1) + QByteArray(3, '\0'));
    EXPECT_EQ(rig.device().InterpreterArea().Collect(0x6000, 4), image + QByteArray(3, '\0'));
    EXPECT_EQ(rig.device().EraseCount(), 1u);
}

struct BlockCase {
    int size;
    int base;
    int unit;
    int index;
    int subsPerIndex;
};

class DataBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(DataBlock, SendsTheWholeImageAtConsecutiveAddresses) {
    const BlockCase c = GetParam();
    WriteRig rig(3, 60);
    const QByteArray image = Pattern(c.size);
    rig.logic.extData.WriteDataBlock(image, c.base, c.unit);
    EXPECT_EQ(rig.logic.progress.lblText2, "sending data  ...");
    rig.RunUntilIdle();

    // This is ceiling division. For example, 600 bytes in 2-byte units make 300 packets, which run
    // as 0x4000 sub 0..255 and then 0x4001 sub 0..43.
    const int packets = (c.size + c.unit - 1) / c.unit;
    EXPECT_EQ(rig.Written(), Uploads(c.index, packets, c.subsPerIndex));
    // Every byte arrives, the last one included.
    EXPECT_EQ(rig.device().DisplayArea().Collect(c.index, c.unit, c.subsPerIndex).left(c.size), image);
}

INSTANTIATE_TEST_SUITE_P(Blocks, DataBlock,
                         ::testing::Values(BlockCase{25, 4200, 1, 0x4200, 10},  // display table: 10 per index
                                           BlockCase{600, 4000, 2, 0x4000,
                                                     256},  // text indices: 0x4001 sub 0..43
                                           BlockCase{9, 4300, 4, 0x4300, 256},  // defaults, short last piece
                                           BlockCase{1030, 4110, 4, 0x4110, 256}));

// Sending stops at the first zero entry, index 3, so the 999 at index 4 is never sent. An upload
// at sub 255 marks the end of the table.
TEST(ExtDataWriter, FrequencyTableStopsAtTheFirstZeroAndSendsTheEndMark) {
    WriteRig rig(3, 60);
    rig.logic.file.FreqTable.fill(0);
    rig.logic.file.FreqTable[0] = 433050;
    rig.logic.file.FreqTable[1] = 433075;
    rig.logic.file.FreqTable[2] = 433100;
    rig.logic.file.FreqTable[4] = 999;  // behind the end: never sent
    rig.logic.extData.WriteFreqTable();
    rig.RunUntilIdle();

    EXPECT_EQ(rig.Written(), (std::vector<Sent>{{PacketType::Upload, 0x5000, 0},
                                                {PacketType::Upload, 0x5000, 1},
                                                {PacketType::Upload, 0x5000, 2},
                                                {PacketType::Upload, 0x5000, 255}}));
    EXPECT_EQ(rig.device().FrequencyTable(), (std::vector<qint32>{433050, 433075, 433100}));
    EXPECT_TRUE(rig.device().FrequencyTableEnded());
}

// Six bytes make two 4-byte packets, and the second carries the last two bytes plus two zeros.
TEST(ExtDataWriter, InterpreterFileIsSentByteForByte) {
    WriteRig rig(3, 60);
    QTemporaryDir dir;
    const QString path = dir.filePath("xtest.bin");
    const QByteArray bytes = Pattern(6);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_TRUE(rig.logic.extData.WriteInterpreterFile(path));
    rig.RunUntilIdle();

    EXPECT_EQ(rig.Written(), (std::vector<Sent>{{PacketType::EraseIL2, 0, 0},
                                                {PacketType::Upload, 0x6000, 0},
                                                {PacketType::Upload, 0x6000, 1}}));
    EXPECT_EQ(rig.device().InterpreterArea().Collect(0x6000, 4).left(6), bytes);
    EXPECT_EQ(rig.DataOf({PacketType::Upload, 0x6000, 1}), bytes.right(2) + QByteArray(2, '\0'));
}

// A missing file, an empty file and a directory each return false. Nothing is queued, and the
// engine never starts.
TEST(ExtDataWriter, MissingOrEmptyInterpreterFileSendsNothing) {
    WriteRig rig(3, 60);
    QTemporaryDir dir;
    QFile(dir.filePath("empty.bin")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(rig.logic.extData.WriteInterpreterFile(dir.filePath("missing.bin")));
    EXPECT_FALSE(rig.logic.extData.WriteInterpreterFile(dir.filePath("empty.bin")));
    EXPECT_FALSE(rig.logic.extData.WriteInterpreterFile(dir.path()));  // a folder cannot be read
    rig.RunUntilIdle();

    EXPECT_TRUE(rig.Written().empty());
    EXPECT_FALSE(rig.logic.engine.Running());
    EXPECT_TRUE(ExtDataWriter::InterpreterTestFilePath().endsWith("/xtest.bin"));
}

// Names are chosen by address range, and addresses outside the known ranges give an empty name.
TEST(ExtDataWriter, BlockNamesFollowTheAddresses) {
    EXPECT_EQ(ExtDataWriter::BlockName(0x4001), "TEXTINDICES");
    EXPECT_EQ(ExtDataWriter::BlockName(0x4010), "TEXTS");
    EXPECT_EQ(ExtDataWriter::BlockName(0x4202), "DISPLAY_TABLE");
    EXPECT_EQ(ExtDataWriter::BlockName(0x5000), "FREQTAB");
    EXPECT_EQ(ExtDataWriter::BlockName(0x6003), "INTERPRETER");
    EXPECT_EQ(ExtDataWriter::BlockName(0x2101), "");
    EXPECT_EQ(ExtDataWriter::BlockName(0x7100), "");
}

}  // namespace

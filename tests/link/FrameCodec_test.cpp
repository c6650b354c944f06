/*
 * Checks the serial frame format and the packet helpers around it. An 8-byte packet travels as
 * '@', sixteen upper-case hex digits, two hex digits of check and a carriage return, 20 bytes in
 * all. The check is the complement of the bytes summed with end-around carry, so EncodeFrame,
 * DecodeFrame and FrameCheckOk are tested together on the same cases. Further tests cover where
 * fields sit in a packet as SendPacket builds it and the Get accessors read it, how text slices
 * and dates are assembled, the type names and the FIFO PacketQueue.
 */
#include "link/FrameCodec.h"

#include <gtest/gtest.h>

#include "link/PacketAccess.h"
#include "link/PacketTypeNames.h"
#include "link/TransferEngine.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"

namespace {

// Builds a byte array from int literals, so bytes above 0x7F and NULs need no escapes; each value
// is narrowed to char.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes.append(static_cast<char>(v));
    return bytes;
}

// Worked check for the third case: 0x10 + 0x01 + 0x24 = 0x35, and its complement is 0xCA. For the
// second case, eight 0xFF keep carrying around to 0xFF, whose complement is 00.
TEST(FrameCodec, EncodesFramesWithEndAroundCarryCheck) {
    struct Case {
        QByteArray packet;
        QByteArray frame;
    } cases[] = {
        {QByteArray(8, '\0'), "@0000000000000000FF\r"},
        {QByteArray(8, '\xFF'), "@FFFFFFFFFFFFFFFF00\r"},  // every addition carries around
        {Bytes({0x10, 0x01, 0x24, 0, 0, 0, 0, 0}), "@1001240000000000CA\r"},
        {Bytes({0x80, 0x80, 0, 0, 0, 0, 0, 0}), "@8080000000000000FE\r"},  // 0x100 -> 0x01 -> FE
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeFrame(c.packet), c.frame);
        EXPECT_EQ(DecodeFrame(c.frame), c.packet);
        EXPECT_TRUE(FrameCheckOk(c.frame));
    }
}

// DecodeFrame wants exactly 20 bytes starting with '@': 19 or 21 bytes, or another first byte,
// give an empty array. A wrong check still decodes, so FrameCheckOk has to be tested on its own.
TEST(FrameCodec, DecodeRejectsWrongLengthOrStart) {
    const QByteArray good = EncodeFrame(QByteArray(8, '\x11'));
    EXPECT_EQ(DecodeFrame(good.left(19)), QByteArray());
    EXPECT_EQ(DecodeFrame(good + '\r'), QByteArray());
    QByteArray noAt = good;
    noAt[0] = '#';
    EXPECT_EQ(DecodeFrame(noAt), QByteArray());
    QByteArray badCheck = good;
    badCheck[18] = badCheck[18] == '0' ? '1' : '0';
    EXPECT_EQ(DecodeFrame(badCheck).size(), 8);  // decodes, but the receive side drops it
    EXPECT_FALSE(FrameCheckOk(badCheck));
}

// Per the cases, a two-character text gives one byte built from the hex digits before the first
// non-hex one ("A?" is 0x0A, "?A" and "G1" are 0), while the three-digit "ABC" gives nothing.
// BytesToHex writes two upper-case digits per byte.
TEST(FrameCodec, HexToBytesStopsAtFirstNonHexDigit) {
    struct Case {
        QByteArray text;
        QByteArray bytes;
    } cases[] = {
        {"0aFf", Bytes({0x0A, 0xFF})}, {"A?", Bytes({0x0A})}, {"?A", Bytes({0x00})},
        {"ABC", QByteArray()},         {"", QByteArray()},    {QByteArray("\0\0", 2), Bytes({0})},
        {"\xC3\xA4", Bytes({0})},      {"G1", Bytes({0})},
    };
    for (const Case& c : cases) EXPECT_EQ(HexToBytes(c.text), c.bytes) << c.text.toHex().constData();
    EXPECT_EQ(BytesToHex(Bytes({0x00, 0x0F, 0xA0})), "000FA0");
}

// Feeds 500 byte strings of 0 to 24 bytes, every third non-empty one starting with '@'. The result
// must be empty or a full packet, and the accessors are then called on it, the empty result
// included.
TEST(FrameCodec, DecodeTakesAnyBytesWithoutReadingOutOfBounds) {
    for (int seed = 0; seed < 500; ++seed) {
        QByteArray noise;
        for (int i = 0; i < seed % 25; ++i) noise.append(static_cast<char>((seed * 31 + i * 97) & 0xFF));
        if (!noise.isEmpty() && seed % 3 == 0) noise[0] = '@';
        const QByteArray packet = DecodeFrame(noise);
        EXPECT_TRUE(packet.isEmpty() || packet.size() == 8);
        GetPacketLong(packet);
        GetPacketWord(packet, 3);
    }
}

// A packet is the type, the index low byte then high byte, the subindex and four data bytes from
// the text, zero-padded when the text is shorter and cut after four characters. The index 0x16000
// keeps 0x6000, written as 00 60.
TEST(PacketAccess, SendPacketBuildsTypeIndexSubindexAndFourDataBytes) {
    VirtualClock clock;
    SimulatedPort port(clock);
    TransferEngine engine(port, clock);
    engine.SendPacket(0x12, 0x2401, 7, "");
    engine.SendPacket(0x12, 0x2401, 7, "ABCDEF");
    engine.SendPacket(0x12, 0x16000, 1, "A");  // index above 16 bits keeps its low 16
    EXPECT_EQ(engine.QueuedPackets(), Bytes({0x12, 0x01, 0x24, 7, 0, 0, 0, 0}) +
                                          Bytes({0x12, 0x01, 0x24, 7, 'A', 'B', 'C', 'D'}) +
                                          Bytes({0x12, 0x00, 0x60, 1, 'A', 0, 0, 0}));
}

// Offsets in GetPacketByte and GetPacketWord count from the first data byte (packet byte 4), and
// multi-byte values are little-endian. Word 2 is bytes 6 and 7, giving 0x84D2, and four 0xFF data
// bytes read as -1.
TEST(PacketAccess, ReadsFields) {
    const QByteArray packet = Bytes({0x11, 0x01, 0x11, 3, 0x09, 0x05, 0xD2, 0x84});
    EXPECT_EQ(GetPacketType(packet), 0x11);
    EXPECT_EQ(GetPacketIndex(packet), 0x1101);
    EXPECT_EQ(GetPacketSubindex(packet), 3);
    EXPECT_EQ(GetPacketByte(packet, 1), 5);
    EXPECT_EQ(GetPacketWord(packet, 2), 0x84D2);
    EXPECT_EQ(GetPacketLong(packet), static_cast<qint32>(0x84D20509));
    EXPECT_EQ(GetPacketLong(Bytes({0x11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})), -1);
    EXPECT_EQ(GetPacketType(QByteArray()), 0);
}

// A slice with subindex n goes to character 4*n and replaces everything after that point. Subindex
// 1 carrying 'x', 'y', NUL cuts the twelve characters down to "ABCD" plus "xy".
TEST(PacketAccess, TextSlicesReplaceFromTheirPositionAndStopAtNul) {
    QString text;
    AppendPacketText(text, Bytes({0x11, 2, 0x10, 0, 'A', 'B', 'C', 'D'}));
    AppendPacketText(text, Bytes({0x11, 2, 0x10, 1, 'E', 'F', 'G', 'H'}));
    AppendPacketText(text, Bytes({0x11, 2, 0x10, 2, 'I', 'J', 'K', 'L'}));
    EXPECT_EQ(text, "ABCDEFGHIJKL");
    AppendPacketText(text, Bytes({0x11, 2, 0x10, 1, 'x', 'y', 0, 'z'}));
    EXPECT_EQ(text, "ABCDxy");  // what followed the slice is dropped, the NUL ends the text
    AppendPacketText(text, Bytes({0x11, 2, 0x10, 2, 'I', 'J', 'K', 'L'}));
    EXPECT_EQ(text, "ABCDxyIJKL");
}

// Day 0, month 13 and the years 0 and 255 are rejected; an accepted year is added to 2000, so 254
// becomes 2254.
TEST(PacketAccess, FormatsPlausibleDatesOnly) {
    EXPECT_EQ(FormatPacketDate(7, 3, 21), "07.03.2021");
    EXPECT_EQ(FormatPacketDate(31, 12, 254), "31.12.2254");
    EXPECT_EQ(FormatPacketDate(0, 3, 21), "");
    EXPECT_EQ(FormatPacketDate(1, 13, 21), "");
    EXPECT_EQ(FormatPacketDate(1, 1, 0), "");
    EXPECT_EQ(FormatPacketDate(1, 1, 255), "");
}

// A byte code with no name gives "unknown", while 0x1FF, beyond one byte, has its own name.
TEST(PacketTypeNames, NamesKnownCodesAndUnknownOthers) {
    EXPECT_EQ(PacketTypeName(0x00), "EchoRequest");
    EXPECT_EQ(PacketTypeName(0x21), "ConfigEnable");
    EXPECT_EQ(PacketTypeName(0xFE), "ChkError");
    EXPECT_EQ(PacketTypeName(0x42), "unknown");
    EXPECT_EQ(PacketTypeName(0x1FF), "UnknownResponse");
}

// Length counts bytes, eight per packet, and falls by eight with each DropFront; 3000 packets make
// a long queue.
TEST(PacketQueue, TakesPacketsOffTheFrontInOrder) {
    PacketQueue queue;
    for (int i = 0; i < 3000; ++i) queue.Append(QByteArray(8, static_cast<char>(i & 0x7F)));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(queue.Front(), QByteArray(8, static_cast<char>(i & 0x7F)));
        ASSERT_EQ(queue.Length(), (3000 - i) * 8);
        queue.DropFront();
    }
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace

/*
 * Tests the frame codec and assembler of the simulator's serial protocol. A frame is '@', the
 * 8-byte packet as 16 hex digits, a 2-digit check byte and a carriage return, 20 characters in
 * all; Encode builds it, while Decode returns the packet with a flag for whether the check byte
 * matches, or nothing for a frame of the wrong shape. The assembler takes received characters one
 * at a time and hands back a whole frame once its carriage return arrives.
 */
#include <gtest/gtest.h>

#include "sim/SimFrameAssembler.h"
#include "sim/SimFrameCodec.h"

namespace {

// Builds a byte array from ints so values above 0x7F can be written as plain numbers; each is cast
// to char and stored as one byte.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes.append(static_cast<char>(v));
    return bytes;
}

// One table row: the packet, its expected check byte and its full frame text.
struct FrameCase {
    const char* name;
    QByteArray packet;
    quint8 check;
    QByteArray frame;
};

TEST(SimFrameCodec, EncodesPacketWithEndAroundCarryCheckByte) {
    // The check values are the complement of the byte sum with each carry out of the low byte
    // added back in: 0xFF+0x01 gives 0x100, the carry folds to 0x01, complement 0xFE; three 0x80
    // give 0x100, folded to 0x01, then 0x81, complement 0x7E; all zero gives 0xFF.
    const FrameCase cases[] = {
        {"all zero", Bytes({0, 0, 0, 0, 0, 0, 0, 0}), 0xFF, "@0000000000000000FF\r"},
        {"all 0xFF", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0x00, "@FFFFFFFFFFFFFFFF00\r"},
        {"download 0x2000", Bytes({0x10, 0x00, 0x20, 0, 0, 0, 0, 0}), 0xCF, "@1000200000000000CF\r"},
        {"carry to exactly 256", Bytes({0xFF, 0x01, 0, 0, 0, 0, 0, 0}), 0xFE, "@FF01000000000000FE\r"},
        {"carry then more", Bytes({0x80, 0x80, 0x80, 0, 0, 0, 0, 0}), 0x7E, "@80808000000000007E\r"},
        {"operating time", Bytes({0x11, 0x01, 0x11, 0x00, 0x09, 0x05, 0xD2, 0x04}), 0xF7,
         "@110111000905D204F7\r"},
    };
    for (const auto& c : cases) {
        // Names the failing row, since all rows run inside one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimFrameCodec::CheckByte(c.packet), c.check);
        EXPECT_EQ(SimFrameCodec::Encode(c.packet), c.frame);
        // Each frame must also decode back to its packet with a good check, so Encode and Decode
        // are checked as inverses.
        const auto decoded = SimFrameCodec::Decode(c.frame);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->packet, c.packet);
        EXPECT_TRUE(decoded->checkOk);
    }
}

TEST(SimFrameCodec, DecodeAcceptsLowerCaseAndFlagsWrongCheckByte) {
    // Lower-case hex digits decode the same as the upper-case frame in the table.
    const auto lower = SimFrameCodec::Decode("@110111000905d204f7\r");
    ASSERT_TRUE(lower.has_value());
    EXPECT_TRUE(lower->checkOk);

    // Only the last digit differs: the frame still decodes and its packet is returned, with
    // checkOk false, leaving the caller to decide what to do with it.
    const auto wrong = SimFrameCodec::Decode("@110111000905D204F8\r");
    ASSERT_TRUE(wrong.has_value());
    EXPECT_FALSE(wrong->checkOk);
    EXPECT_EQ(wrong->packet, Bytes({0x11, 0x01, 0x11, 0x00, 0x09, 0x05, 0xD2, 0x04}));
}

TEST(SimFrameCodec, DecodeRefusesMalformedFrames) {
    // Each entry breaks the frame's shape; a wrong check byte alone is not among them, since that
    // still decodes.
    const QByteArray malformed[] = {
        "@0000000000000000F\r",    // 19 characters
        "@0000000000000000FFF\r",  // 21 characters
        "#0000000000000000FF\r",   // no "@"
        "@0000000000000000FFX",    // no carriage return
        "@00000000000000G0FF\r",   // not a hex digit
        "",
    };
    for (const auto& frame : malformed)
        EXPECT_FALSE(SimFrameCodec::Decode(frame).has_value()) << frame.constData();
}

// Pushes characters one at a time, as a serial receive would, and keeps each frame that Push
// completes.
std::vector<QByteArray> Feed(SimFrameAssembler& assembler, const QByteArray& chars) {
    std::vector<QByteArray> frames;
    for (char c : chars)
        if (auto frame = assembler.Push(c)) frames.push_back(*frame);
    return frames;
}

TEST(SimFrameAssembler, CollectsFramesFromPiecesAndSkipsNoise) {
    SimFrameAssembler assembler;
    // Characters before '@', carriage return included, are ignored; once '@' is seen the assembler
    // stays in a frame across calls.
    EXPECT_TRUE(Feed(assembler, "xx\r\n@10002000").empty());
    EXPECT_TRUE(assembler.InFrame());
    const auto frames = Feed(assembler, "00000000CF\r@0000000000000000FF\r");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "@1000200000000000CF\r");
    EXPECT_EQ(frames[1], "@0000000000000000FF\r");
}

TEST(SimFrameAssembler, RestartsOnAtSignAndStaysBounded) {
    SimFrameAssembler assembler;
    // A broken fragment is abandoned when the next frame starts.
    auto frames = Feed(assembler, "@12345@0000000000000000FF\r");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], "@0000000000000000FF\r");

    // A short frame still ends at its carriage return, so the device can answer it.
    frames = Feed(assembler, "@00\r");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], "@00\r");

    // Without a carriage return the fragment is dropped at frame length; what follows is noise.
    frames = Feed(assembler, "@" + QByteArray(40, '0') + "\r");
    EXPECT_TRUE(frames.empty());
    // The trailing carriage return ends no frame, since the assembler left its frame after 20
    // characters.
    EXPECT_FALSE(assembler.InFrame());
}

}  // namespace

/*
 * Tests ContactLog. FormatEntry turns a packet, a direction word and a time into a CRLF-separated
 * entry: a header, the packet in hex, the type with its name, the index, the subindex, and the
 * data in hex with a printable view. The log keeps entries newest first up to kLimit, and
 * TakeChange reports what was added since the last take. HexByteField and HexIndexField parse hex
 * text fields.
 */
#include "core/ContactLog.h"

#include <gtest/gtest.h>

#include "link/PacketAccess.h"

namespace {

// A fixed time makes the header read "[14:03:05]".
const QTime kTime(14, 3, 5);

TEST(ContactLog, EntryLayout) {
    // The index 0x2401 sits in the packet low byte first ("0124") but is shown as "2401". In the
    // printable view 0x00 and 0x0D become '.', giving "[A.B.]".
    const QByteArray packet = MakePacket(0x11, 0x2401, 0x02, QByteArray("\x41\x00\x42\x0d", 4));
    EXPECT_EQ(ContactLog::FormatEntry(packet, QStringLiteral("Receive"), kTime),
              QStringLiteral("[14:03:05]...................Receive\r\n"
                             "   Packet:   110124024100420D\r\n"
                             "   Type:     11 (DownloadResponse)\r\n"
                             "   Index:    2401\r\n"
                             "   Subindex: 02\r\n"
                             "   Data:     41 00 42 0D [A.B.]"));
}

TEST(ContactLog, GermanEntryNamesItsLinesInGerman) {
    const QByteArray packet = MakePacket(0x11, 0x2401, 0x02, QByteArray("\x41\x00\x42\x0d", 4));
    // With language 1 the direction word and the labels turn German, while the type name stays
    // "DownloadResponse".
    EXPECT_EQ(ContactLog::FormatEntry(packet, QStringLiteral("Transmit"), kTime, 1),
              QStringLiteral("[14:03:05]...................Gesendet\r\n"
                             "   Paket:    110124024100420D\r\n"
                             "   Typ:      11 (DownloadResponse)\r\n"
                             "   Index:    2401\r\n"
                             "   Subindex: 02\r\n"
                             "   Daten:    41 00 42 0D [A.B.]"));
}

TEST(ContactLog, TypeNames) {
    struct Case {
        int type;
        const char* line;
    };
    // Element 2 of the split entry is the Type line. A type with no name, such as 0x42, is shown
    // as "unknown".
    for (const Case& c : {Case{0xFE, "   Type:     FE (ChkError)"}, Case{0x42, "   Type:     42 (unknown)"},
                          Case{0x10, "   Type:     10 (DownloadRequest)"}}) {
        const QString entry =
            ContactLog::FormatEntry(MakePacket(c.type, 0, 0), QStringLiteral("Transmit"), kTime);
        EXPECT_EQ(entry.split(QStringLiteral("\r\n")).value(2), QString::fromLatin1(c.line)) << c.type;
    }
}

TEST(ContactLog, NewestFirstShortPacketsSkippedAndBounded) {
    ContactLog log;
    log.Add(MakePacket(0x10, 1, 0), QStringLiteral("Transmit"), kTime);
    // This 3-byte packet is too short to be logged, so only two entries count.
    log.Add(QByteArray("\x11\x01\x00", 3), QStringLiteral("Receive"), kTime);
    log.Add(MakePacket(0x11, 2, 0), QStringLiteral("Receive"), kTime);
    ASSERT_EQ(log.Count(), 2);
    // Newest first: the second Receive entry heads the text.
    EXPECT_TRUE(log.Text().startsWith(QStringLiteral("[14:03:05]...................Receive\r\n")));
    // A packet made without data still ends with four bracketed dots.
    EXPECT_TRUE(log.Entry(1).endsWith(QStringLiteral("[....]")));
    // The last entry is followed by CRLF too.
    EXPECT_TRUE(log.Text().endsWith(QStringLiteral("]\r\n")));
    EXPECT_EQ(log.TakeChange().added, 2);

    // Ten more than kLimit are added. The newest index, kLimit+9, appears as four upper-case hex
    // digits in entry 0.
    for (int i = 0; i < ContactLog::kLimit + 10; ++i)
        log.Add(MakePacket(0x10, i, 0), QStringLiteral("Transmit"), kTime);
    EXPECT_EQ(log.Count(), ContactLog::kLimit);
    const QString newestIndex =
        QStringLiteral("%1").arg(ContactLog::kLimit + 9, 4, 16, QLatin1Char('0')).toUpper();
    EXPECT_TRUE(log.Entry(0).contains(QStringLiteral("Index:    ") + newestIndex));
    EXPECT_TRUE(log.TakeChange().restart);  // more new entries than the log keeps

    log.Clear();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(log.Text(), QString());
}

// Hex fields are parsed leniently. Spaces are skipped (" 1 2" gives 0x12), parsing stops at the
// first non-hex character ("1g" gives 1), and leading zeros are allowed. A minus sign, text that
// is too long, non-ASCII text or a value out of range gives 0, so "2401" is 0 as a byte but 0x2401
// as an index.
TEST(ContactLog, HexFieldsReadAsAmpersandH) {
    struct Case {
        const char* text;
        int asByte;
        int asIndex;
    };
    const Case cases[] = {
        {"10", 0x10, 0x10},   {"2401", 0, 0x2401}, {"8000", 0, 0x8000}, {"FFFF", 0, 0xFFFF},
        {"ff", 0xFF, 0xFF},   {"", 0, 0},          {"zz", 0, 0},        {"12345", 0, 0},
        {" 1 2", 0x12, 0x12}, {"-1", 0, 0},        {"1g", 1, 1},        {"100", 0, 0x100},
        {"0000000001", 1, 1}, {"123456789", 0, 0}, {"\xc3\xa4", 0, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(HexByteField(text), c.asByte) << c.text;
        EXPECT_EQ(HexIndexField(text), c.asIndex) << c.text;
    }
}

}  // namespace

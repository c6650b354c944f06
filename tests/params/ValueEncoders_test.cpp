/*
 * Checks the path from text to packet bytes for parameter values. DecimalText parses and rounds
 * decimal text, and ValToByte, ValToWord and ValToLong turn the number into little-endian bytes.
 * EncodeUploadData picks the encoding for a catalogue slot from the working values in a
 * ShadowMemory. CheckEncodable and CheckUploadData return as text why a value cannot be sent, or
 * an empty string when it can. The encoders clamp and round values that the checks refuse, so the
 * tables pin down both behaviours side by side.
 */
#include "params/ValueEncoders.h"

#include <gtest/gtest.h>

#include <QList>
#include <utility>

#include "params/DecimalText.h"
#include "params/ParamCatalog.h"
#include "params/ShadowMemory.h"

namespace {

// Renders bytes as lowercase hex pairs separated by spaces, e.g. 0xF4 0x01 gives "f4 01", so
// expected packets are plain strings and a failure prints readably.
std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

TEST(DecimalTextTest, NumericValueOfText) {
    // Only plain decimal notation has a value: optional surrounding spaces, one sign directly
    // before the digits, and a point with digits on at least one side. Exponents, commas, words,
    // inner spaces, doubled signs and a lone point give no value.
    const QList<std::pair<const char*, std::optional<double>>> cases = {
        {"12", 12.0},
        {" 12 ", 12.0},
        {"-3", -3.0},
        {"+2.5", 2.5},
        {".5", 0.5},
        {"7.", 7.0},
        {"007", 7.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"- 5", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DecimalText::Value(QString::fromUtf8(text)), expected) << '"' << text << '"';
    }
}

TEST(DecimalTextTest, HalvesRoundToEven) {
    // Exact halves go to the nearest even integer, so 2.5 and 254.5 go down while 3.5 and 255.5 go
    // up. Other fractions go to the nearest integer, and negatives mirror positives; -0.5 gives
    // -0, which compares equal to 0.
    const QList<std::pair<double, double>> cases = {
        {2.5, 2}, {3.5, 4}, {0.5, 0},   {1.5, 2},     {-2.5, -2},   {-3.5, -4}, {-0.5, -0},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {254.5, 254}, {255.5, 256}, {7, 7}};
    for (const auto& [in, out] : cases) EXPECT_EQ(DecimalText::RoundHalfEven(in), out) << in;
}

TEST(ValueEncodersTest, EncodersByValue) {
    struct Case {
        const char* encoder;
        const char* text;
        const char* bytes;
    };
    // Encoders never refuse. Text with no numeric value becomes zero, and the result is rounded
    // half-even and clamped to the unsigned range. Multi-byte values are little-endian, so 500 =
    // 0x01F4 gives "f4 01". ValToLong takes negative text as its 32-bit two's-complement pattern,
    // so -1 gives four ff bytes, while the byte encoder clamps -1 to 00.
    const Case cases[] = {
        {"byte", "0", "00"},
        {"byte", "255", "ff"},
        {"byte", "300", "ff"},
        {"byte", "2.5", "02"},
        {"byte", "3.5", "04"},
        {"byte", " 27 ", "1b"},
        {"byte", "-1", "00"},
        {"byte", "abc", "00"},
        {"byte", "", "00"},
        {"word", "500", "f4 01"},
        {"word", "65535", "ff ff"},
        {"word", "2.5", "02 00"},
        {"word", "1535", "ff 05"},
        {"word", "", "00 00"},
        {"long", "3796992", "00 f0 39 00"},
        {"long", "4294967295", "ff ff ff ff"},
        {"long", "2147483648", "00 00 00 80"},
        {"long", "2147483647", "ff ff ff 7f"},
        {"long", "287571967", "ff ff 23 11"},
        {"long", "-1", "ff ff ff ff"},
        {"long", "0", "00 00 00 00"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::string e = c.encoder;
        // Any encoder name other than byte or word falls through to ValToLong.
        const QByteArray got = e == "byte"   ? ValToByte(text)
                               : e == "word" ? ValToWord(text)
                                             : ValToLong(text);
        EXPECT_EQ(Hex(got), c.bytes) << c.encoder << " \"" << c.text << '"';
    }
    // Gain goes in the high byte and phase in the low byte, each as its 8-bit two's-complement
    // pattern. So 5 and -1 give 5*256+255 = 1535, and -128 becomes 128.
    EXPECT_EQ(PackGainPhase(QStringLiteral("5"), QStringLiteral("-1")), 5 * 256 + 255);
    EXPECT_EQ(PackGainPhase(QStringLiteral("-128"), QStringLiteral("127")), 128 * 256 + 127);
}

// Slot to encode, the working values to set before encoding, and the expected packet in Hex form.
struct UploadCase {
    int slot;
    QList<std::pair<int, const char*>> values;  // working values to set
    const char* bytes;
};

TEST(ValueEncodersTest, UploadDataPerParameter) {
    // Slots that share a packet encode identically: 19 and 20 give the same two bytes, and 2, 3
    // and 4 all give slot 2's word (4660 = 0x1234, "34 12") followed by slot 3's byte and slot 4's
    // byte. Slot 17 travels as value + 10, so -3 gives 07. Slot 14 takes dd.mm.yyyy as day, month
    // and year - 2000, so 24.12.2019 gives 18 0c 13. Slot 63 encodes to nothing.
    const UploadCase cases[] = {
        {19, {{19, "-1"}, {20, "5"}}, "ff 05"},
        {20, {{19, "-1"}, {20, "5"}}, "ff 05"},
        {19, {{19, "127"}, {20, "-128"}}, "7f 80"},
        {30, {{30, "-95"}}, "a1"},
        {30, {{30, "-1"}}, "ff"},
        {30, {{30, "-0.4"}}, "00"},
        {45, {{45, "-128"}}, "80"},
        {17, {{17, "-3"}}, "07"},
        {17, {{17, "-10"}}, "00"},
        {17, {{17, "10"}}, "14"},
        {17, {{17, "255"}}, "ff"},
        {7, {{7, "300"}}, "ff"},
        {7, {{7, "27"}}, "1b"},
        {15, {{15, "4294967295"}}, "ff ff ff ff"},
        {22, {{22, "3796992"}}, "00 f0 39 00"},
        {14, {{14, "24.12.2019"}}, "18 0c 13"},
        {14, {{14, "01.01.2000"}}, "01 01 00"},
        {14, {{14, "0.0.0000"}}, "00 00 00"},
        {2, {{2, "4660"}, {3, "7"}, {4, "200"}}, "34 12 07 c8"},
        {3, {{2, "4660"}, {3, "7"}, {4, "200"}}, "34 12 07 c8"},
        {4, {{2, "65535"}, {3, "255"}, {4, "255"}}, "ff ff ff ff"},
        {5, {{5, "500"}}, "f4 01"},
        {0, {{0, "65535"}}, "ff ff"},
        {1, {{1, "53"}}, "35"},
        {63, {}, ""},
    };
    for (const UploadCase& c : cases) {
        // A fresh ShadowMemory per case keeps values set for one case out of the next.
        ShadowMemory m;
        for (const auto& [slot, text] : c.values) m.ShadowValues[slot] = QString::fromUtf8(text);
        EXPECT_EQ(Hex(EncodeUploadData(c.slot, m)), c.bytes) << "slot " << c.slot;
    }
}

// What a read decodes from the device must pass the check and be written back as the same bytes.
TEST(ValueEncodersTest, ValuesReadFromTheDeviceGoBackUnchanged) {
    // Parallel to the bytes list below: bytes[i] is the encoding expected for cases[i]. The date
    // 31.12.2254 gives 1f 0c fe because 2254 - 2000 = 254.
    const QList<std::pair<int, const char*>> cases = {
        {7, "0"},           {7, "255"},         {30, "-128"},       {30, "127"}, {30, "-1"},
        {5, "0"},           {5, "65535"},       {15, "287571967"},  {15, "-1"},  {15, "-2147483648"},
        {22, "2147483647"}, {14, "31.12.2254"}, {14, "01.01.2001"}, {17, "-10"}, {17, "10"},
    };
    const QList<const char*> bytes = {"00",          "ff",       "80",          "7f",          "ff",
                                      "00 00",       "ff ff",    "ff ff 23 11", "ff ff ff ff", "00 00 00 80",
                                      "ff ff ff 7f", "1f 0c fe", "01 01 01",    "00",          "14"};
    // Stops the loop before it could index past the shorter list.
    ASSERT_EQ(cases.size(), bytes.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const auto& [slot, text] = cases[i];
        ShadowMemory m;
        m.ShadowValues[slot] = QString::fromUtf8(text);
        EXPECT_EQ(CheckEncodable(slot, m.ShadowValues[slot]), QString()) << slot << ' ' << text;
        EXPECT_EQ(Hex(EncodeUploadData(slot, m)), bytes[i]) << slot << ' ' << text;
    }
}

TEST(ValueEncodersTest, CheckEncodableRefusesWhatCannotBeSent) {
    struct Case {
        int slot;
        const char* text;
        bool ok;
    };
    // Unlike the encoders, the check refuses instead of clamping or rounding. Out-of-range,
    // fractional, non-numeric and whitespace-only text fail, while empty text passes. Slot 15
    // accepts the signed and unsigned 32-bit ranges together, -2147483648..4294967295. Dates need
    // two-digit day and month within range and a year of at least 2000. 0.0.0000 passes, even
    // though day 00 and single-digit fields fail elsewhere.
    const Case cases[] = {
        // unsigned 8 bits: 0..255 whole numbers, nothing clamped or rounded
        {7, "", true},
        {7, "300", false},
        {7, " 27 ", true},
        {7, "2.5", false},
        {7, "-1", false},
        {7, "abc", false},
        {7, "12abc", false},
        {7, " ", false},
        {1, "53", true},
        {1, "-5", false},
        // signed 8 bits
        {30, "-128", true},
        {30, "127", true},
        {30, "128", false},
        {30, "-129", false},
        {30, "256", false},
        {19, "300", false},
        {20, "-1", true},
        {20, "x", false},
        // FreqComp travels as value + 10
        {17, "-10", true},
        {17, "-11", false},
        {17, "10", true},
        {17, "11", false},
        // 16 bits
        {5, "65535", true},
        {5, "65536", false},
        {5, "-1", false},
        {0, "0", true},
        // 32 bits: whole numbers only
        {15, "4294967295", true},
        {15, "4294967296", false},
        {15, "1.5", false},
        {15, "-1", true},
        {15, "-2147483649", false},
        {15, "abc", false},
        {22, " 3796992 ", true},
        {22, "1e6", false},
        // date
        {14, "24.12.2019", true},
        {14, "0.0.0000", true},
        {14, "24.12.1999", false},
        {14, "1.1.2001", false},
        {14, "32.01.2020", false},
        {14, "01.13.2020", false},
        {14, "00.01.2020", false},
        {14, "24.12.2256", false},
        {14, "24-12-2019", false},
        {14, "24.12.2019x", false},
        // no such slot
        {63, "1", false},
        {-1, "", false},
    };
    for (const Case& c : cases) {
        const QString reason = CheckEncodable(c.slot, QString::fromUtf8(c.text));
        EXPECT_EQ(reason.isEmpty(), c.ok) << c.slot << " \"" << c.text << "\": " << reason.toStdString();
    }
    // The optional third argument selects the message language: without it the reason is in
    // English, with 1 it is in German.
    EXPECT_EQ(CheckEncodable(7, QStringLiteral("-1")), QStringLiteral("negative values are not allowed"));
    EXPECT_EQ(CheckEncodable(7, QStringLiteral("-1"), 1),
              QStringLiteral("negative Werte sind nicht zulässig"));
}

// CheckUploadData checks every value that travels in the slot's packet. So a bad slot 2 is
// reported when checking slot 4, with that member's name in front of the reason.
TEST(ValueEncodersTest, SharedPacketsCheckEveryMember) {
    ShadowMemory m;
    m.ShadowValues[3] = QStringLiteral("7");
    m.ShadowValues[4] = QStringLiteral("1");
    EXPECT_EQ(CheckUploadData(3, m), QString());  // the empty SystemAddress is sent as 0
    EXPECT_EQ(EncodeUploadData(3, m), QByteArray("\x00\x00\x07\x01", 4));
    m.ShadowValues[2] = QStringLiteral("-4");
    EXPECT_EQ(CheckUploadData(4, m), QStringLiteral("SystemAddress: outside 0..65535"));
    m.ShadowValues[2] = QStringLiteral("4660");
    EXPECT_EQ(CheckUploadData(2, m), QString());

    m.ShadowValues[19] = QStringLiteral("-1");
    EXPECT_EQ(CheckUploadData(19, m, 1), QString());
    // An empty PhaseComp is sent as 0 next to GainComp's -1 as ff.
    EXPECT_EQ(EncodeUploadData(19, m), QByteArray("\xFF\x00", 2));
    m.ShadowValues[20] = QStringLiteral("300");
    EXPECT_EQ(CheckUploadData(20, m), QStringLiteral("PhaseComp: outside -128..127"));
    m.ShadowValues[20] = QStringLiteral("5");
    EXPECT_EQ(CheckUploadData(20, m), QString());

    m.ShadowValues[7] = QStringLiteral("abc");
    EXPECT_EQ(CheckUploadData(7, m), QStringLiteral("TransmitPower: not a number"));
    EXPECT_EQ(CheckUploadData(8, m), QString());  // empty: not sent
}

}  // namespace

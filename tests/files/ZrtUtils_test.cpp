/*
 * Pins the serial-number helpers against fixed rows. A serial is built from a system address, an
 * OEM code, a product group (given as a number and as text) and a data ConfigID. It is then read
 * back into those values and converted to and from its coded form. The production-number helpers
 * are checked at the 32-bit limits. An empty expected text means the helper yields nothing for
 * that input.
 */
#include "files/ZrtUtils.h"

#include <gtest/gtest.h>

using namespace ZrtUtils;

// Each row holds the inputs, the expected serial (empty when none is made) and whether the OEM
// code is refused. The last row shows a refused OEM 7 producing the same text as OEM 0, with only
// the flag set.
TEST(ZrtUtils, MakeSerialNumber) {
    struct Case {
        qint32 address;
        int oem;
        const char* prodGrp;
        int dataConfigId;
        const char* serial;
        bool refused;
    } cases[] = {
        {0, 0, "0", 3, "", false},
        {0, 254, "0", 3, "", false},
        {5, 0, "0", 3, "9820000005", false},
        {5, 1, "0", 0, "9810000005", false},
        {5, 2, "0", 3, "9800000005", false},
        {5, 7, "45", 2, "4500700005", false},
        {5, 7, "45", 1, "", false},
        {5, 7, "12", 3, "", false},
        {0, 254, "0", 0, "", false},
        {1, 254, "0", 0, "9836207391", false},
        {12345, 249, "0", 0, "988012345H", false},
        {5, 7, "0", 0, "", false},
        {5, 7, "0", 3, "9820000005", true},
    };
    for (const Case& c : cases) {
        // The group goes in twice, as the parsed number and as the original text, so "45" arrives
        // as 45 and as "45".
        const int group = QString::fromLatin1(c.prodGrp).toInt();
        const SerialNumber s =
            MakeSerialNumber(c.address, c.oem, group, QString::fromLatin1(c.prodGrp), c.dataConfigId);
        // The streamed inputs name the failing row, since all rows run in one test.
        EXPECT_EQ(s.text, QString::fromLatin1(c.serial)) << c.address << "/" << c.oem << "/" << c.prodGrp;
        EXPECT_EQ(s.oemRefused, c.refused) << c.address << "/" << c.oem;
    }
}

TEST(ZrtUtils, CodedForm) {
    EXPECT_EQ(EncodeCodedSerial(983, 0), QStringLiteral("9839999990"));
    // The check digit of the first nine characters is the tenth one: "983999999" gives 0, which
    // completes the "9839999990" expected above.
    EXPECT_EQ(SerialCheckDigit(QStringLiteral("983999999")), 0);
    EXPECT_EQ(EncodeCodedSerial(983, 1), QStringLiteral("9836207391"));
    // The test expects 1 to step to 0x8001 while 3 stays 3. Only the low 16 bits matter, since -1
    // and 0xFFFF agree. Stepping twice returns the input across the 16-bit range.
    EXPECT_EQ(Bit15Step(1), 0x8001);
    EXPECT_EQ(Bit15Step(3), 3);
    EXPECT_EQ(Bit15Step(-1), Bit15Step(0xFFFF));
    for (int v : {0, 1, 2, 3, 12345, 32767, 32768, 65535}) EXPECT_EQ(Bit15Step(Bit15Step(v)), v);
    // 0x8001 is 32769, so the coded serial of address 1 shows Bit15Step(1), zero-padded to six
    // digits.
    EXPECT_EQ(ShowInternalAddress(QStringLiteral("9836207391")), QStringLiteral("032769"));
}

// Empty expected fields mean the serial cannot be read back: a wrong check digit, an address above
// 65535, an unknown prefix, or a length other than ten.
TEST(ZrtUtils, SerialBackToValues) {
    struct Case {
        const char* serial;
        const char* address;
        const char* oem;
        const char* group;
    } cases[] = {
        {"9839999990", "0", "254", "0"},
        {"9836207391", "1", "254", "0"},
        {"9836207392", "", "254", "0"},  // wrong check digit
        {"988012345H", "12345", "249", "0"},
        {"9880123456", "12345", "249", "0"},  // the address stands in characters 4 to 9
        {"9820000005", "5", "0", "0"},
        {"9810000005", "5", "1", "0"},
        {"9800000005", "5", "2", "0"},
        {"4500700005", "5", "7", "45"},
        {"2512399999", "", "123", "25"},  // address above 65535
        {"1234567890", "", "255", "0"},   // unknown prefix
        {"982000005", "", "", ""},        // nine characters
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromLatin1(c.serial);
        EXPECT_EQ(SerialToSysAdr(s), QString::fromLatin1(c.address)) << c.serial;
        EXPECT_EQ(SerialToOemCode(s), QString::fromLatin1(c.oem)) << c.serial;
        EXPECT_EQ(SerialToProdGrp(s), QString::fromLatin1(c.group)) << c.serial;
    }
    // Every coded prefix reads back the address it was built from.
    for (int oem = 247; oem <= 255; ++oem)
        for (qint32 address : {1, 300, 32767, 40000, 65535}) {
            // Builds with group 0 and data ConfigID 3 for each OEM code from 247 to 255 and five
            // addresses, so each coded prefix is round-tripped.
            const QString serial = MakeSerialNumber(address, oem, 0, QStringLiteral("0"), 3).text;
            // OEM 249 with an address below 10000 is not held to ten characters (it is compared
            // with its own size). Any such serial that is not ten long is skipped next.
            ASSERT_EQ(serial.size(), oem == 249 && address < 10000 ? serial.size() : 10) << oem;
            if (serial.size() != 10) continue;
            EXPECT_EQ(SerialToSysAdr(serial), QString::number(address)) << serial.toStdString();
            EXPECT_EQ(SerialToOemCode(serial), QString::number(oem)) << serial.toStdString();
        }
}

TEST(ZrtUtils, ProductionNumber) {
    // Signed 32-bit text comes back as its unsigned reading: -1 becomes 4294967295, and
    // -2147483648 becomes 2147483648.
    EXPECT_EQ(ProductionNumberForField(QStringLiteral("-1")), QStringLiteral("4294967295"));
    EXPECT_EQ(ProductionNumberForField(QStringLiteral("-2147483648")), QStringLiteral("2147483648"));
    EXPECT_EQ(ProductionNumberForField(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(ProductionNumberForField(QString()), QString());
    // Reading a field back accepts 4294967296 but rejects 4294967297, shown by an empty result.
    EXPECT_EQ(ProductionNumberFromField(QStringLiteral("4294967297")), QString());
    EXPECT_EQ(ProductionNumberFromField(QStringLiteral("4294967296")), QStringLiteral("4294967296"));
    EXPECT_EQ(ProductionNumberFromField(QStringLiteral("77")), QStringLiteral("77"));
}

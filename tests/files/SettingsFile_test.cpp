/*
 * Checks the settings file. FormatSettings writes seven KEY=value lines in fixed order with CRLF
 * and Latin-1, and ParseSettings fills optional fields only for the lines present.
 * ReadSettingsBytes and WriteSettingsBytes move the bytes to and from disk; reading is capped, and
 * a failed write leaves the old file as it was. LongDelaySettingText, LongDelaySeconds and
 * LevelForPassword turn stored text into the delay and the access level. GetSettingsFolder places
 * the file under the writable generic config location.
 */
#include "files/SettingsFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray Bytes(const char* text) { return QByteArray(text); }

TEST(SettingsFormat, SevenLinesInFixedOrderWithCrLf) {
    SettingsValues v;
    v.COM = QStringLiteral("3");
    v.LNG = QStringLiteral("DE");
    v.OP1 = 1;
    v.OP2 = 0;
    v.OP3 = 1;
    v.OP4 = QStringLiteral("2.5");
    v.AUT = QStringLiteral("gUrKen");
    // LNG is written as a number: DE becomes 1.
    EXPECT_EQ(FormatSettings(v),
              Bytes("COM=3\r\nLNG=1\r\nOP1=1\r\nOP2=0\r\nOP3=1\r\nOP4=2.5\r\nAUT=gUrKen\r\n"));
}

TEST(SettingsFormat, UnsetFieldsAreWrittenAsDefaults) {
    // Default values give 0 for every field but AUT, which is written empty.
    EXPECT_EQ(FormatSettings({}), Bytes("COM=0\r\nLNG=0\r\nOP1=0\r\nOP2=0\r\nOP3=0\r\nOP4=0\r\nAUT=\r\n"));
}

TEST(SettingsFormat, Latin1DevicePathAndNoLineBreakInsideAValue) {
    SettingsValues v;
    v.COM = QStringLiteral("/dev/ttyUSB0");
    v.AUT = QStringLiteral("Kördel\r\nAUT=Tannen4711");
    const QByteArray bytes = FormatSettings(v);
    EXPECT_TRUE(bytes.startsWith("COM=/dev/ttyUSB0\r\n"));
    // "ö" becomes the single Latin-1 byte 0xF6, and the CRLF inside the value is dropped, so it
    // cannot start a line of its own.
    EXPECT_TRUE(bytes.endsWith("AUT=K\xF6rdelAUT=Tannen4711\r\n"));
    // Exactly seven line ends, one per key.
    EXPECT_EQ(bytes.count("\r\n"), 7);
}

TEST(SettingsFormat, LongDelayIsZeroWhileTheOptionIsOff) {
    // While the option is off, the text is 0 whatever was typed. When it is on, blanks are
    // trimmed, a comma becomes a point and text that is no number gives 0.
    EXPECT_EQ(LongDelaySettingText(false, QStringLiteral("12")), QStringLiteral("0"));
    EXPECT_EQ(LongDelaySettingText(true, QStringLiteral(" 12 ")), QStringLiteral("12"));
    EXPECT_EQ(LongDelaySettingText(true, QStringLiteral("2.5")), QStringLiteral("2.5"));
    EXPECT_EQ(LongDelaySettingText(true, QStringLiteral("2,5")), QStringLiteral("2.5"));
    EXPECT_EQ(LongDelaySettingText(true, QStringLiteral("x")), QStringLiteral("0"));
}

// Expected fields of a parse; nullptr / -1 means "line not present".
struct ParseCase {
    const char* name;
    QByteArray input;
    const char* com;
    const char* lng;
    int op1;
    const char* op4;
    const char* aut;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class SettingsParse : public ::testing::TestWithParam<ParseCase> {};

// Checks presence first and compares the value only when the line is expected, so an empty
// optional is never dereferenced.
template <typename T, typename U>
void ExpectField(const std::optional<T>& actual, U expected, bool present, const char* field) {
    SCOPED_TRACE(field);
    ASSERT_EQ(actual.has_value(), present);
    if (present) {
        EXPECT_EQ(*actual, expected);
    }
}

TEST_P(SettingsParse, AppliesOnlyTheLinesPresent) {
    const ParseCase& c = GetParam();
    const SettingsValues v = ParseSettings(c.input);
    ExpectField(v.COM, QString::fromLatin1(c.com), c.com != nullptr, "COM");
    ExpectField(v.LNG, QString::fromLatin1(c.lng), c.lng != nullptr, "LNG");
    ExpectField(v.OP1, c.op1, c.op1 >= 0, "OP1");
    ExpectField(v.OP4, QString::fromLatin1(c.op4), c.op4 != nullptr, "OP4");
    ExpectField(v.AUT, QString::fromLatin1(c.aut), c.aut != nullptr, "AUT");
}

// The case names become the test names. Any language other than 1 is English, a NUL value
// included. An out-of-range or empty COM gives 0, and an OP1 that is no number gives 0. A key with
// a blank before "=" is ignored, and a later line for the same key wins.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsParse,
    ::testing::Values(
        ParseCase{"OnlyLanguageOne", "LNG=1\r\n", nullptr, "DE", -1, nullptr, nullptr},
        ParseCase{"LanguageOtherThanOneIsEnglish", "LNG=2\r\n", nullptr, "EN", -1, nullptr, nullptr},
        ParseCase{"LanguageBlanksTrimmed", "LNG=  1  ", nullptr, "DE", -1, nullptr, nullptr},
        ParseCase{"LowerCaseKeyIgnored", "lng=1\r\ncom=3\r\n", nullptr, nullptr, -1, nullptr, nullptr},
        ParseCase{"AnyOrderAndLfOrCrEnds", "AUT=Reis\nOP1=1\rCOM=4\r\n", "4", nullptr, 1, nullptr, "Reis"},
        ParseCase{"DelayZero", "OP4=0\r\n", nullptr, nullptr, -1, "0", nullptr},
        ParseCase{"DelayFraction", "OP4=2.5\r\n", nullptr, nullptr, -1, "2.5", nullptr},
        ParseCase{"DelayNotANumberIsZero", "OP4=soon\r\n", nullptr, nullptr, -1, "0", nullptr},
        ParseCase{"OptionNotANumberIsOff", "OP1=yes\r\n", nullptr, nullptr, 0, nullptr, nullptr},
        ParseCase{"PasswordKeptAsWrittenButTrimmed", "AUT=  gURKEN \r\n", nullptr, nullptr, -1, nullptr,
                  "gURKEN"},
        ParseCase{"EmptyPassword", "AUT=\r\n", nullptr, nullptr, -1, nullptr, ""},
        ParseCase{"DevicePathKept", "COM=/dev/ttyUSB0\r\n", "/dev/ttyUSB0", nullptr, -1, nullptr, nullptr},
        ParseCase{"PortNumberOutOfRangeIsNone", "COM=99999999999\r\n", "0", nullptr, -1, nullptr, nullptr},
        ParseCase{"EmptyPortIsNone", "COM=\r\n", "0", nullptr, -1, nullptr, nullptr},
        ParseCase{"LinesWithoutEqualsIgnored", "COM 3\r\nLNG\r\nOP4 =5\r\nAUT\r\n", nullptr, nullptr, -1,
                  nullptr, nullptr},
        ParseCase{"LaterLineWins", "COM=3\r\nCOM=5\r\n", "5", nullptr, -1, nullptr, nullptr},
        ParseCase{"Empty", "", nullptr, nullptr, -1, nullptr, nullptr},
        ParseCase{"Binary", QByteArray("\x00\xff\x01\r\nLNG=\x00\r\n\xfe", 13), nullptr, "EN", -1, nullptr,
                  nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SettingsParseInput, Latin1PasswordRoundTrips) {
    SettingsValues v;
    v.AUT = QStringLiteral("Grüße");
    // Latin-1 formatting and parsing carry "ü" and "ß" through unchanged.
    EXPECT_EQ(ParseSettings(FormatSettings(v)).AUT, QStringLiteral("Grüße"));
}

TEST(SettingsParseInput, OnlyTheFirstPartOfHugeInputIsRead) {
    // The cap counts from the start, so COM before the filler is read and LNG after it is not.
    QByteArray huge(kSettingsReadCap, 'x');
    huge.prepend("COM=7\r\n");
    huge.append("\r\nLNG=1\r\n");  // past the cap
    const SettingsValues v = ParseSettings(huge);
    EXPECT_EQ(v.COM, QStringLiteral("7"));
    EXPECT_FALSE(v.LNG.has_value());
}

TEST(SettingsValuesTest, LongDelaySecondsIsA16BitConversion) {
    // Rounds half to even and clamps to 32767, as 40000 and 1e9 show; negatives and non-numbers
    // give 0. 32766.5 rounds to the even 32766.
    const std::pair<const char*, int> cases[] = {
        {"0", 0},   {"12", 12}, {"2.5", 2},       {"3.5", 4},     {"2.6", 3},       {"-3", 0},
        {"abc", 0}, {"", 0},    {"40000", 32767}, {"1e9", 32767}, {"32767", 32767}, {"32766.5", 32766},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(LongDelaySeconds(QString::fromLatin1(text)), seconds) << text;
}

TEST(SettingsValuesTest, PasswordRestoresItsLevelIgnoringCase) {
    // The default passwords map to levels 60 down to 20. A match ignores case but not blanks, and
    // anything else, the empty string included, gives level 10.
    const LevelPasswords passwords;
    const std::pair<const char*, int> cases[] = {
        {"Tannen4711", 60}, {"gURKEN", 50}, {"REIS", 40},  {"tulpen", 30},
        {"Kordel", 20},     {"", 10},       {"Reis ", 10}, {"nope", 10},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(LevelForPassword(QString::fromLatin1(text), passwords), level) << text;
}

TEST(SettingsValuesTest, HigherLevelWinsWhenPasswordsCoincide) {
    LevelPasswords passwords;
    passwords.Passwd_Level2 = QStringLiteral("same");
    passwords.Passwd_LevelSrv = QStringLiteral("SAME");
    // When two levels share a password, the higher level, 40 here, wins.
    EXPECT_EQ(LevelForPassword(QStringLiteral("Same"), passwords), 40);
}

class SettingsOnDisk : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(SettingsOnDisk, WriteThenReadGivesTheSameValues) {
    const QString folder = dir.filePath(QStringLiteral("conf/Velmora"));
    ASSERT_TRUE(EnsureSettingsFolder(folder));
    // Creating the folder works with missing parents and again when the folder already exists.
    ASSERT_TRUE(EnsureSettingsFolder(folder));  // existing folder is fine
    const QString path = GetSettingsPath(folder);
    // A file that does not exist reads as nullopt, not as empty bytes.
    EXPECT_EQ(ReadSettingsBytes(path), std::nullopt);

    SettingsValues v;
    v.COM = QStringLiteral("12");
    v.LNG = QStringLiteral("EN");
    v.OP1 = 0;
    v.OP2 = 1;
    v.OP3 = 0;
    v.OP4 = QStringLiteral("3");
    v.AUT = QStringLiteral("Reis");
    ASSERT_TRUE(WriteSettingsBytes(path, FormatSettings(v)));
    // A second, shorter write replaces the whole file.
    v.AUT = QString();
    ASSERT_TRUE(WriteSettingsBytes(path, FormatSettings(v)));

    const auto bytes = ReadSettingsBytes(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, FormatSettings(v));
    const SettingsValues back = ParseSettings(*bytes);
    EXPECT_EQ(back.COM, v.COM);
    EXPECT_EQ(back.LNG, v.LNG);
    EXPECT_EQ(back.OP1, v.OP1);
    EXPECT_EQ(back.OP2, v.OP2);
    EXPECT_EQ(back.OP3, v.OP3);
    EXPECT_EQ(back.OP4, v.OP4);
    // An empty password round-trips as an empty string.
    EXPECT_EQ(back.AUT, QString());
}

TEST_F(SettingsOnDisk, FolderBlockedByAFileIsReportedAndNothingIsWritten) {
    const QString blocker = dir.filePath(QStringLiteral("Velmora"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file at the folder's path, or an empty path, makes folder creation fail.
    EXPECT_FALSE(EnsureSettingsFolder(blocker));
    EXPECT_FALSE(EnsureSettingsFolder(QString()));
    EXPECT_FALSE(WriteSettingsBytes(GetSettingsPath(blocker), "COM=1\r\n"));
    EXPECT_EQ(ReadSettingsBytes(GetSettingsPath(blocker)), std::nullopt);
}

TEST_F(SettingsOnDisk, FailedWriteLeavesTheOldFileIntact) {
    // A name so long that no temporary file can be made beside it: the save must fail before it
    // touches the file (this holds for every user, root included, unlike a read-only folder).
    const QString path = dir.filePath(QString(250, QLatin1Char('s')));
    const QByteArray old = "COM=3\r\nLNG=1\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    // The new bytes differ from the old ones, so finding the old bytes afterwards shows the write
    // did not land.
    EXPECT_FALSE(WriteSettingsBytes(path, FormatSettings({})));
    EXPECT_EQ(ReadSettingsBytes(path), old);
}

TEST_F(SettingsOnDisk, ReadingIsCapped) {
    const QString path = dir.filePath(QStringLiteral("settings.cfg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kSettingsReadCap * 2, 'x'));
    file.close();
    // Reading stops at kSettingsReadCap bytes, even for a file twice that size.
    EXPECT_EQ(ReadSettingsBytes(path)->size(), kSettingsReadCap);
}

TEST(SettingsLocation, TestModeKeepsAwayFromTheRealFolder) {
    // The test main turns test mode on for every test.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    const QString folder = GetSettingsFolder();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The folder is the cleaned config location plus a fixed subfolder, and the file in it is
    // settings.cfg.
    EXPECT_EQ(folder, QDir::cleanPath(base + QStringLiteral("/Velmora")));
    EXPECT_TRUE(GetSettingsPath(folder).endsWith(QStringLiteral("/Velmora/settings.cfg")));
}

}  // namespace

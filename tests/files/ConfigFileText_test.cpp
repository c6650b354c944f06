/*
 * Checks the text ConfigFileText builds from a ConfigFileContent: the description and header
 * block, which parameters get written, the ConfigID trailer, and that ParseScd reads the result
 * back. Content builds a shared baseline for device config 3, with its applicable flags taken from
 * ParamCatalog. LinesOf splits the output on CR LF so that whole layouts can be compared line by
 * line.
 */
#include <gtest/gtest.h>

#include "files/ConfigFileText.h"
#include "files/ScdParser.h"
#include "params/ParamCatalog.h"

namespace {

// Baseline content. Applicability is computed for each catalog entry against config 3, so a test
// that changes DeviceConfigID or an applicable flag departs from that baseline on purpose. Only
// SystemAddress and slot 7 carry values.
ConfigFileContent Content(ConfigFileContent::Kind kind) {
    ConfigFileContent c;
    c.kind = kind;
    c.generatedOn = QStringLiteral("12/12/26");
    c.computerName = QStringLiteral("bench");
    c.userName = QStringLiteral("tech");
    c.toolName = QStringLiteral("Velmora");
    c.toolVersion = QStringLiteral("3.0.1");
    c.DeviceConfigID = 3;
    // The bound is inclusive because kLast is itself a valid index, so applicable holds kLast + 1
    // entries.
    for (int n = 0; n <= ParamCatalog::kLast; ++n)
        c.applicable[static_cast<std::size_t>(n)] = ParamCatalog::AppliesTo(ParamCatalog::At(n), 3);
    c.values[ParamCatalog::SystemAddress] = QStringLiteral("5");
    c.values[7] = QStringLiteral("27");  // TransmitPower
    return c;
}

QStringList LinesOf(const QByteArray& text) {
    QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    // Text ending in CR LF splits with one empty string after the last line; removing it leaves
    // exactly the written lines. Without a final CR LF, a real line would be dropped instead.
    lines.removeLast();  // after the last CR LF
    return lines;
}

}  // namespace

TEST(ConfigFileText, ConfigFileLayout) {
    ConfigFileContent c = Content(ConfigFileContent::Kind::ConfigFile);
    // Empty fields are skipped rather than written as bare "* " lines, so these five fields give
    // two lines.
    c.description = {QStringLiteral("first"), QString(), QStringLiteral("third"), QString(), QString()};
    const QByteArray text = ConfigFileText(c);
    // Blank lines written as CR LF never put two LF bytes side by side, so a blank line written
    // with a lone LF would fail here.
    EXPECT_FALSE(text.contains("\n\n"));  // every line ends with CR LF
    // Expected order: description, ruler, four header lines, two blanks, then the parameters.
    // ProductionDate has no value and is written as "?". ConfigID follows a blank line, and two
    // blank lines end the text.
    EXPECT_EQ(LinesOf(text), (QStringList{
                                 "* first", "* third",
                                 "* -------------------------------------------------------------",
                                 "* ZRT Config-File ", "* generated on 12/12/26", "* on bench by tech",
                                 "* using Velmora 3.0.1", "", "",
                                 "SystemAddress=5", "TransmitPower=27", "ProductionDate=?",
                                 "", "ConfigID=3", "", ""}));

    // With every field empty, no description line is written and the ruler opens the text.
    c.description = QStringList(5, QString());
    EXPECT_TRUE(ConfigFileText(c).startsWith("* -----"));
    // A stored production date replaces the "?" placeholder in a config file.
    c.values[ParamCatalog::ProductionDate] = QStringLiteral("24.12.2019");
    EXPECT_TRUE(ConfigFileText(c).contains("\r\nProductionDate=24.12.2019\r\n"));
}

TEST(ConfigFileText, BackupLayout) {
    ConfigFileContent c = Content(ConfigFileContent::Kind::Backup);
    // A backup leaves out the description even when one is set.
    c.description = {QStringLiteral("not in a backup")};
    c.values[ParamCatalog::ProductionDate] = QStringLiteral("24.12.2019");
    c.hardware = QStringLiteral("HW 2.1");
    // An interpreter of " - " writes no Interpreter line, as the eight expected lines show.
    c.interpreter = QStringLiteral(" - ");
    const QStringList lines = LinesOf(ConfigFileText(c));
    EXPECT_EQ(lines.mid(0, 8), (QStringList{
                                   "* -------------------------------------------------------------",
                                   "* ZRT Config-File ", "* generated on 12/12/26", "* on bench by tech",
                                   "* using Velmora 3.0.1", "* ", "* Hardware: HW 2.1", ""}));
    // Even with a production date stored, the backup writes the "?" placeholder.
    EXPECT_TRUE(lines.contains(QStringLiteral("ProductionDate=?")));

    c.hardware = QStringLiteral("-");
    c.interpreter = QStringLiteral("IP 7");
    const QStringList other = LinesOf(ConfigFileText(c));
    // With hardware "-" and an interpreter set, no "* " spacer line is written.
    EXPECT_FALSE(other.contains(QStringLiteral("* ")));
    // Without the spacer, the interpreter line sits right after the "using" line.
    EXPECT_EQ(other[5], QStringLiteral("* Interpreter: IP 7"));
    c.hardware = QStringLiteral("???");
    EXPECT_FALSE(LinesOf(ConfigFileText(c)).contains(QStringLiteral("* ")));
}

TEST(ConfigFileText, OnlyApplicableParametersAreWritten) {
    ConfigFileContent c = Content(ConfigFileContent::Kind::ConfigFile);
    c.values[ParamCatalog::OptMantisse] = QStringLiteral("1");  // slot 0 is never written
    c.values[6] = QStringLiteral("30");                       // AutoPowerdown: applies to 3
    c.applicable[6] = false;                                  // but not flagged for this device
    c.values[ParamCatalog::FreqBand] = QStringLiteral("1");   // applies to 3
    c.DeviceConfigID = 1;                                     // FreqBand's list lacks "_1_"
    // Three ways of being left out are checked: slot 0, a cleared applicable flag for a parameter
    // the catalog applies to config 3, and a DeviceConfigID that FreqBand's list does not name,
    // even though its flag was computed for config 3.
    const QByteArray text = ConfigFileText(c);
    EXPECT_FALSE(text.contains("OptMantisse"));
    EXPECT_FALSE(text.contains("AutoPowerdown"));
    EXPECT_FALSE(text.contains("FreqBand"));
    // ConfigID is written from DeviceConfigID, not from the config the flags were computed for.
    EXPECT_TRUE(text.contains("\r\nConfigID=1\r\n"));

    // What the writer writes, the parser reads back.
    const ScdParseResult back = ParseScd(ConfigFileText(Content(ConfigFileContent::Kind::ConfigFile)));
    EXPECT_EQ(back.ValueOf(ParamCatalog::SystemAddress), QStringLiteral("5"));
    EXPECT_EQ(back.ValueOf(ParamCatalog::ProductionDate), QStringLiteral("?"));
    EXPECT_EQ(back.configIdText, QStringLiteral("3"));
    // The baseline sets no description, and the generated "*" header block yields no headerLines
    // either.
    EXPECT_TRUE(back.headerLines.isEmpty());
}

/*
 * Checks the parser for .scd files. ParseScd reads CRLF, LF or CR lines and sorts them into header
 * comments, key=value lines matched against the catalogue, and the data lines of named sections.
 * ScdConfigIdValue and ParseFreqTable turn the ConfigID text and the FreqTab section into numbers.
 * A result holds the header lines, the key values in order of first appearance and the ConfigID
 * text. For each section it also holds the joined text and a seen flag, which the helpers below
 * read by Section.
 */
#include <gtest/gtest.h>

#include "files/ScdParser.h"
#include "params/ParamCatalog.h"

namespace {

QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray text;
    // Every line gets CRLF; the other line endings are tested separately below.
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}

using Section = ScdParseResult::Section;
// The Section value is cast to an index into the per-section arrays.
QByteArray SectionText(const ScdParseResult& r, Section s) { return r.sectionText[static_cast<std::size_t>(s)]; }
bool Seen(const ScdParseResult& r, Section s) { return r.sectionSeen[static_cast<std::size_t>(s)]; }

}  // namespace

TEST(ScdParser, HeaderLinesAndTheirEnd) {
    // Header lines are "*" comments with the star and surrounding blanks removed, and at most six
    // are kept. A dashed separator, a "[" line or any key line, known or not, ends the header,
    // while a plain line without "=" does not. TEXTS_START and FREQTAB_START leave the header
    // open, but TEXTINDICES_START and INTERPRETER_START close it.
    struct Case {
        const char* name;
        QByteArray file;
        QStringList header;
    } cases[] = {
        {"two lines, then the separator",
         Lines({"*  First line  ", "* Second", "* -------------", "* not taken"}), {"First line", "Second"}},
        {"seven lines: six taken",
         Lines({"* 1", "* 2", "* 3", "* 4", "* 5", "* 6", "* 7", "* ---"}), {"1", "2", "3", "4", "5", "6"}},
        {"\"[\" ends the header", Lines({"* a", "* [x]", "* b"}), {"a"}},
        {"a key line ends it, even an unknown one", Lines({"* a", "Unknown=1", "* b"}), {"a"}},
        {"a line without \"=\" does not", Lines({"* a", "plain", "* b"}), {"a", "b"}},
        {"after TEXTS_START comments still count", Lines({"* TEXTS_START", "* desc", "* TEXTS_STOP"}), {"desc"}},
        {"after TEXTINDICES_START they do not",
         Lines({"* TEXTINDICES_START", "* desc", "* TEXTINDICES_STOP"}), {}},
        {"after INTERPRETER_START they do not", Lines({"* INTERPRETER_START", "* desc"}), {}},
        {"FREQTAB_START leaves the header open", Lines({"* FREQTAB_START", "* desc"}), {"desc"}},
    };
    for (const Case& c : cases) {
        const ScdParseResult r = ParseScd(c.file);
        EXPECT_EQ(r.headerLines, c.header) << c.name;
    }
    // HeaderText puts CRLF after each kept line, and a star with no blank after it still starts a
    // header line.
    EXPECT_EQ(ParseScd(Lines({"* a", "*b"})).HeaderText(), QStringLiteral("a\r\nb\r\n"));
}

TEST(ScdParser, KeyLines) {
    // For a key only the first usable line counts, though a "?" value can still be replaced by a
    // later real one, and an empty value is skipped. OptMantisse is not taken as a key, keys are
    // case-sensitive, and both ConfigID and ComfigID set configIdText, the last one winning.
    const ScdParseResult r = ParseScd(Lines({
        "TransmitPower = 3",
        "TransmitPower=5",          // first key wins
        "ProductionDate=?",         // marker, later value still taken
        "ProductionDate=01.02.2020",
        "ChannelStart=?",
        "ChannelStart=",            // empty: ignored
        "OptMantisse=7",            // name of slot 0: not a key
        "ConfigID=52",
        "=5",                       // "=" as first character
        "transmitpower=9",          // case matters
        "ComfigID=3",               // the variant counts; the last ConfigID line wins
    }));
    using V = ScdParseResult::KeyValue;
    // Each value pairs a catalogue slot with its text, in order of first appearance: 7 for
    // TransmitPower, 14 for ProductionDate and 8 for ChannelStart.
    EXPECT_EQ(r.values, (QList<V>{{7, "3"}, {14, "01.02.2020"}, {8, "?"}}));
    EXPECT_TRUE(r.configIdGiven);
    EXPECT_EQ(r.configIdText, QStringLiteral("3"));
    EXPECT_EQ(r.ValueOf(ParamCatalog::ProductionDate), QStringLiteral("01.02.2020"));
    // ValueOf gives an empty string for a slot that got no value.
    EXPECT_EQ(r.ValueOf(ParamCatalog::OptMantisse), QString());
}

TEST(ScdParser, ConfigIdValue) {
    // Fractions round half to even (2.5 to 2, 3.5 to 4), and text after leading digits is dropped.
    // Anything outside the signed 16-bit range, such as 32768 or -32769, gives 0, as does text
    // with no number.
    const std::pair<const char*, int> cases[] = {
        {"52", 52}, {"", 0}, {"3.5", 4}, {"2.5", 2}, {"12abc", 12}, {"abc", 0}, {"-5", -5},
        {"32767", 32767}, {"32768", 0}, {"-32769", 0}, {"99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ScdConfigIdValue(QString::fromLatin1(text)), value) << text;
}

TEST(ScdParser, SectionsJoinTheirDataLines) {
    // Inside a section every line is data, key lines included, until the section's own STOP line.
    // A STOP line for another section is dropped without closing it. Data lines are trimmed and
    // joined with nothing between them, except in FreqTab, where each keeps a CRLF.
    const ScdParseResult r = ParseScd(Lines({
        "* INTERPRETER_START", "  0A0B  ", "0C", "* INTERPRETER_STOP",
        "TransmitPower=4",
        "* TEXTS_START", "0102", "TransmitPower=9",  // inside a section: data, not a key
        "* INTERPRETER_STOP",                          // closes only its own section
        "03", "* TEXTS_STOP",
        "* FREQTAB_START", "B#433000000", " K#433100000 ", "* FREQTAB_STOP",
    }));
    EXPECT_EQ(SectionText(r, Section::Interpreter), QByteArray("0A0B0C"));
    EXPECT_EQ(SectionText(r, Section::Texts), QByteArray("0102TransmitPower=903"));
    EXPECT_EQ(SectionText(r, Section::FreqTab), QByteArray("B#433000000\r\nK#433100000\r\n"));
    EXPECT_TRUE(Seen(r, Section::Interpreter));
    EXPECT_FALSE(Seen(r, Section::Defaults));
    // Only the TransmitPower line outside the sections became a value.
    EXPECT_EQ(r.values.size(), 1);
}

TEST(ScdParser, LineEndsAndUntrustedBytes) {
    // LF, CR and a last line with no ending each end a line.
    EXPECT_EQ(ParseScd("TransmitPower=1\nChannelStart=2\rChannelStop=3").values.size(), 3);
    // Binary noise, NULs and a truncated last line parse without harm.
    QByteArray noise;
    // A fixed byte pattern, the same on every run.
    for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>((i * 7919) & 0xFF));
    const ScdParseResult r = ParseScd(noise + "\r\n*" + QByteArray(3, '\0') + "TransmitPow");
    // Even from noise, no more than six header lines are kept.
    EXPECT_LE(r.headerLines.size(), 6);
    EXPECT_TRUE(ParseScd({}).values.isEmpty());
    const char withNul[] = "Shutdown\0Delay=1\r\nShutdownDelay\0=2\r\n";
    // A NUL inside the key makes it match no catalogue name, so neither line gives a value; the
    // size leaves out the literal's terminating NUL.
    EXPECT_TRUE(ParseScd(QByteArray(withNul, sizeof withNul - 1)).values.isEmpty());
    // A megabyte-long key is no catalogue name.
    EXPECT_TRUE(ParseScd(QByteArray(1 << 20, 'K') + "=1\r\n").values.isEmpty());
}

// The first line must start with B, in either case, for the table to be usable. K lines then fill
// entries until a line without K, a value of 0 or a value of 10^9 or more. count is the number of
// K entries taken, or -1 when B itself is 0. Entries after those taken stay 0, and values round
// half to even.
TEST(ScdParser, FrequencyTable) {
    struct Case {
        const char* name;
        QByteArray text;
        bool usable;
        int count;
        std::vector<qint32> entries;  // the leading entries expected
    } cases[] = {
        {"B and two K", Lines({"B#433000000", "K#433100000", "k#433200000"}), true, 2,
         {433000000, 433100000, 433200000, 0}},
        {"first line not B", Lines({"K#433000000"}), false, -1, {}},
        {"third K is 0", Lines({"b#1", "K#2", "K#3", "K#0", "K#5"}), true, 2, {1, 2, 3, 0, 0}},
        {"a line without K ends it", Lines({"B#1", "K#2", "X#3", "K#4"}), true, 1, {1, 2, 0, 0}},
        {"10^9 is too large", Lines({"B#1", "K#999999999", "K#1000000000"}), true, 1, {1, 999999999, 0}},
        {"B is 0", Lines({"B#0", "K#2"}), true, -1, {0, 0}},
        {"rounded half to even", Lines({"B#2.5", "K#3.5"}), true, 1, {2, 4}},
    };
    for (const Case& c : cases) {
        const FreqTableResult r = ParseFreqTable(c.text);
        EXPECT_EQ(r.usable, c.usable) << c.name;
        if (!c.usable) continue;
        EXPECT_EQ(r.count, c.count) << c.name;
        for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(r.table[i], c.entries[i]) << c.name << " " << i;
    }

    // 500 channel lines: 80 are taken, the table's last entries stay 0.
    QByteArray many = "B#100\r\n";
    // After B come 500 K lines, but only 80 are taken: entry 80 holds the 80th K value, 100 + 80 =
    // 180, and entries from 81 on are 0.
    for (int i = 1; i <= 500; ++i) many += "K#" + QByteArray::number(100 + i) + "\r\n";
    const FreqTableResult r = ParseFreqTable(many);
    EXPECT_EQ(r.count, 80);
    EXPECT_EQ(r.table[80], 180);
    EXPECT_EQ(r.table[81], 0);
    EXPECT_EQ(r.table[85], 0);
}

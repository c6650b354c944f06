/*
 * Tests AboutText, which builds the about-box text from an AboutInfo and a language index as lines
 * ending in CRLF. It also tests GetProcessorBits, which turns environment entries into "(32bit)",
 * "(64bit)" or an empty string. Index 0 gives English and 1 gives German, and in the tests only
 * the date label and the title differ between them.
 */
#include "core/AboutText.h"

#include <gtest/gtest.h>

namespace {

// Splitting "a\r\nb\r\n" on CRLF gives "a", "b" and "", so the empty last piece is removed to
// leave just the lines.
QStringList Lines(const QString& text) {
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The 15 lines are: title, separator, blank, version, date, blank, three maker lines, separator,
// blank, OS, language, port and configuration ID.
TEST(AboutText, LineByLine) {
    AboutInfo info;
    info.MetaInfo2 = QStringLiteral("3.0.1");
    info.MetaInfo3 = QStringLiteral("16.04.2026");
    info.WinVer = QStringLiteral("Debian GNU/Linux 12");
    info.processorBits = QStringLiteral("(64bit)");
    info.lblSprache = QStringLiteral("DE");
    info.intComPort = QStringLiteral("3");
    info.DataConfigID = 52;
    const QStringList lines = Lines(AboutText(info, 0));
    ASSERT_EQ(lines.size(), 15);
    const QString separator(35, QLatin1Char('_'));
    EXPECT_EQ(lines[0], QStringLiteral("V e l m o r a"));
    EXPECT_EQ(lines[1], separator);
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Version: 3.0.1"));
    EXPECT_EQ(lines[4], QStringLiteral("Date: 16.04.2026"));
    EXPECT_EQ(lines[5], QString());
    // Only non-emptiness is checked for the maker lines.
    for (int i = 6; i <= 8; ++i) EXPECT_FALSE(lines[i].isEmpty()) << "maker line " << i;
    EXPECT_EQ(lines[9], separator);
    EXPECT_EQ(lines[10], QString());
    // The OS line joins WinVer and processorBits with one space.
    EXPECT_EQ(lines[11], QStringLiteral("OS: Debian GNU/Linux 12 (64bit)"));
    EXPECT_EQ(lines[12], QStringLiteral("Lng: DE"));
    // The port number gets "COM " in front of it.
    EXPECT_EQ(lines[13], QStringLiteral("Act-Port: COM 3"));
    EXPECT_EQ(lines[14], QStringLiteral("CfgID: 52"));

    // German: only the date line and the title differ.
    const QStringList german = Lines(AboutText(info, 1));
    EXPECT_EQ(german[4], QStringLiteral("Stand: 16.04.2026"));
    for (int i = 0; i < lines.size(); ++i)
        if (i != 4) {
            EXPECT_EQ(german[i], lines[i]) << i;
        }
    EXPECT_EQ(AboutTitle(0), QStringLiteral("About ..."));
    EXPECT_EQ(AboutTitle(1), QStringLiteral("Über ..."));
}

TEST(AboutText, NoPortNoDeviceForeignLocaleNoProcessorEntry) {
    // A default AboutInfo has empty text fields and a DataConfigID of 0.
    AboutInfo info;  // nothing known: no port ("0"), no device, no language, no processor entry
    info.intComPort = QStringLiteral("0");
    info.systemLocale = QStringLiteral("fr_FR");
    // Neither environment entry names a processor architecture, so processorBits comes back empty.
    info.processorBits = GetProcessorBits({QStringLiteral("PATH=/usr/bin"), QStringLiteral("HOME=/root")});
    const QStringList lines = Lines(AboutText(info, 0));
    // With WinVer and the bits both empty, the joining space still follows "OS: ", which leaves
    // two spaces.
    EXPECT_EQ(lines[11], QStringLiteral("OS:  "));
    // A language other than German or English is named, not left out.
    EXPECT_EQ(lines[12], QStringLiteral("Lng: other (fr_FR)"));
    EXPECT_EQ(Lines(AboutText(info, 1))[12], QStringLiteral("Lng: andere (fr_FR)"));
    EXPECT_EQ(lines[13], QStringLiteral("Act-Port: COM 0"));
    EXPECT_EQ(lines[14], QStringLiteral("CfgID: 0"));
}

// The name is matched regardless of letter case and the value is trimmed, but only a value of
// exactly "x86" gives 32 bit. "X86", a missing "=" or any other value gives 64 bit, and an empty
// list gives "". WOW_PROCESSOR_ARCHITECTURE matches, while PROCESSOR_ARCHITEW6432 does not.
TEST(AboutText, ProcessorBitsFromTheEnvironment) {
    struct Case {
        QStringList environment;
        const char* bits;
    };
    const Case cases[] = {
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=x86")}, "(32bit)"},
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=AMD64")}, "(64bit)"},
        {{QStringLiteral("processor_architecture= x86 ")}, "(32bit)"},
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=X86")}, "(64bit)"},  // only "x86" as it stands
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=x86"), QStringLiteral("PROCESSOR_ARCHITEW6432=AMD64")},
         "(32bit)"},
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=x86"), QStringLiteral("WOW_PROCESSOR_ARCHITECTURE=AMD64")},
         "(64bit)"},  // a later matching entry wins
        {{QStringLiteral("PROCESSOR_ARCHITECTURE=x86"), QString(),
          QStringLiteral("PROCESSOR_ARCHITECTURE=ARM64")},
         "(32bit)"},  // the walk ends at the first empty entry
        {{QStringLiteral("PROCESSOR_ARCHITECTURE")}, "(64bit)"},
        {{}, ""},
    };
    // Joining the entries with ';' names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(GetProcessorBits(c.environment), QString::fromLatin1(c.bits))
            << c.environment.join(';').toStdString();
}

}  // namespace

/*
 * Checks the two-language caption table. A lookup takes a key and a language index, or goes
 * through the English and German shortcuts. It falls back to the key when the key is absent, and
 * its placeholders fill in both languages. A table-wide test walks every entry for completeness,
 * matching placeholders, CR LF line breaks and role-specific fields. A last test reads the
 * per-window entry lists that relabelling uses: their order, roles, control names and tab indices.
 */
#include "lang/CaptionTable.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// The texts are UTF-8 literals because the German ones contain umlauts, so they are decoded with
// fromUtf8, while the plain-ASCII key uses fromLatin1.
struct CaptionCase {
    const char* key;
    const char* en;
    const char* de;
};

class CaptionLookup : public ::testing::TestWithParam<CaptionCase> {};

// Texts are compared exactly, leading and trailing blanks included, so the padding is part of each
// caption and must survive edits.
TEST_P(CaptionLookup, GivesTheTextOfEachLanguageBlanksIncluded) {
    const CaptionCase& c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    // Index 0 is English and index 1 is German. The shortcuts must agree with the indexed lookup.
    EXPECT_EQ(Caption(key, 0), QString::fromUtf8(c.en));
    EXPECT_EQ(Caption(key, 1), QString::fromUtf8(c.de));
    EXPECT_EQ(CaptionEn(key), QString::fromUtf8(c.en));
    EXPECT_EQ(CaptionDe(key), QString::fromUtf8(c.de));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CaptionLookup,
    ::testing::Values(
        CaptionCase{"frmMain.SSTab.0", "   Configuration    ", "   Konfiguration    "},
        CaptionCase{"frmMain.SSTab.1", "   Overview    ", "   Übersicht    "},
        CaptionCase{"frmMain.cmdRead", "       Read", "       Lesen"},
        CaptionCase{"frmMain.cmdConfigWrite", "             Write", "             Schreiben"},
        CaptionCase{"frmMain.mnuLevel40", "Service", "Kundendienst"},
        CaptionCase{"frmMain.ChkEraseStringsAfterWrite", "Erase extended data after first writing",
                    "Erw. Daten nach Übertragung löschen"},
        CaptionCase{"frmPwd.title", "Password", "Passwort"}, CaptionCase{"frmPwd.cmdOk", "Ok", "Ok"},
        CaptionCase{"frmPwd.cmdAbort", "Cancel", "Abbrechen"},
        CaptionCase{"frmContact.check01", "Disable Automatic Reset on Timeout",
                    "Automatischen Reset abschalten"},
        CaptionCase{"frmContact.Label1", "Device must be reset manually after storing data!",
                    "Nach dem Speichern bitte von Hand resetten!"},
        CaptionCase{"frmWriteInfo.lblHeaderPartial", "Actual: ", "Aktuell: "},
        CaptionCase{"frmRedetect.lblRedetect", "Please wait while redetecting COM-Ports ...",
                    "Bitte warten, während die COM-Ports neu ermittelt werden ..."},
        CaptionCase{"msg.timeout.text", "T I M E O U T  !\r\ninterface or device not reacting!",
                    "T I M E O U T  !\r\nSchnittstelle oder System reagiert nicht!"},
        CaptionCase{"msg.deviceNotDetected.text",
                    "Device not detected.\r\nPlease check your serial connection! ",
                    "Gerät nicht gefunden.\r\nBitte serielle Verbindung prüfen! "},
        CaptionCase{"msg.write.done", "        Done!     ", "       Fertig!     "},
        CaptionCase{"msg.wrongPassword.text", "   Wrong Password!    ", "   Falsches Passwort!    "},
        CaptionCase{"msg.wrongPassword.title", "Error", "Fehler"},
        CaptionCase{"progress.sending", "sending data  ...", "Daten werden gesendet ..."},
        CaptionCase{"progress.ready", "data transfer...ready", "Datenübertragung...beendet"},
        CaptionCase{"port.noPorts", "(no ports found)", "(keine Ports gefunden)"},
        CaptionCase{"overview.col.description", "Description", "Beschreibung"}));

// Only index 1 selects German. Every other value, negative or out of range included, falls back to
// English.
TEST(CaptionTable, AnyLanguageOtherThanOneIsEnglish) {
    const QString key = QStringLiteral("frmMain.mnuLanguage");
    EXPECT_EQ(Caption(key, 1), QStringLiteral("Sprache"));
    for (int other : {0, 2, -1, 7}) EXPECT_EQ(Caption(key, other), QStringLiteral("Language")) << other;
}

// An unknown key returns itself in both languages, so a missing text shows up on screen rather
// than as a blank.
TEST(CaptionTable, MissingKeyShowsTheKeyItself) {
    const QString key = QStringLiteral("frmMain.noSuchControl");
    EXPECT_EQ(Caption(key, 0), key);
    EXPECT_EQ(Caption(key, 1), key);
}

// Chained arg calls fill the lowest-numbered placeholder first, so in the ConfigID messages 5
// lands in %1 and 3 in %2.
TEST(CaptionTable, PlaceholdersAreFilledInBothLanguages) {
    EXPECT_EQ(Caption(QStringLiteral("msg.openPort.text"), 1).arg(3),
              QStringLiteral("COM=3 wird bereits benutzt!"));
    EXPECT_EQ(Caption(QStringLiteral("msg.openPort.text"), 0).arg(3),
              QStringLiteral("COM=3 already in use or not available !"));
    EXPECT_EQ(Caption(QStringLiteral("msg.write.incompatible"), 0).arg(5).arg(3),
              QStringLiteral("Data (ConfigID=5) not compatible to connected hardware (ConfigID=3)"));
    EXPECT_EQ(Caption(QStringLiteral("msg.write.incompatibleQuestion"), 1).arg(5).arg(3),
              QStringLiteral("Daten (ConfigID=5) nicht kompatibel zur Hardware (ConfigID=3)\r\n"
                             "Möchten Sie wirklich weiter?"));
}

// Properties every entry must have, so a new or edited text cannot break a message silently.
TEST(CaptionTable, EveryEntryIsCompleteAndConsistent) {
    const QList<CaptionEntry>& entries = CaptionEntries();
    ASSERT_FALSE(entries.isEmpty());
    QSet<QString> seen;
    // Matches a percent sign followed by one digit. The expression is static so it is compiled
    // once for all entries.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const CaptionEntry& e : entries) {
        SCOPED_TRACE(e.key.toStdString());
        // A duplicate key would make lookups return only one of the entries, so each key may occur
        // once.
        EXPECT_FALSE(seen.contains(e.key)) << "duplicate key";
        seen.insert(e.key);
        EXPECT_FALSE(e.en.isEmpty());
        EXPECT_FALSE(e.de.isEmpty());
        // Line breaks are CR LF everywhere: no lone CR or LF.
        for (const QString& text : {e.en, e.de}) {
            // Counting both characters against the pairs catches strays. "a\r\nb" has one CR, one
            // LF and one pair, but a lone "\n" gives an LF count of 1 against 0 pairs.
            EXPECT_EQ(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
            EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        }
        // Both languages take the same arguments.
        QStringList enArgs, deArgs;
        for (const auto& m : placeholder.globalMatch(e.en)) enArgs << m.captured();
        for (const auto& m : placeholder.globalMatch(e.de)) deArgs << m.captured();
        enArgs.sort();
        deArgs.sort();
        // The lists are sorted before comparing, so the languages may order their placeholders
        // differently ("%2 %1" against "%1 %2" passes). Each placeholder must still appear equally
        // often.
        EXPECT_EQ(enArgs, deArgs);
        // Texts the language switch applies name the window (and control) they go to.
        if (e.role != CaptionRole::Text) {
            EXPECT_FALSE(e.window.isEmpty());
            EXPECT_TRUE(e.key.startsWith(e.window + QLatin1Char('.')));
        }
        if (e.role == CaptionRole::Caption || e.role == CaptionRole::ToolTip) {
            EXPECT_FALSE(e.control.isEmpty());
        }
        if (e.role == CaptionRole::Tab) {
            EXPECT_GE(e.index, 0);
        }
        // Looking up an entry by its own key must give back that entry's texts, which also fails
        // if an earlier duplicate shadows it.
        EXPECT_EQ(CaptionEn(e.key), e.en);
        EXPECT_EQ(CaptionDe(e.key), e.de);
    }
    // With no duplicates, the key list has exactly one key per entry.
    EXPECT_EQ(CaptionKeys().size(), entries.size());
}

TEST(CaptionTable, WindowEntriesCarryControlNamesForRelabelling) {
    // The entries of one window come back in table order: title, label, both buttons, then the
    // accessible name of the password field.
    const QList<CaptionEntry> pwd = CaptionEntriesOf(QStringLiteral("frmPwd"));
    QStringList keys;
    for (const CaptionEntry& e : pwd) keys << e.key;
    EXPECT_EQ(keys, (QStringList{QStringLiteral("frmPwd.title"), QStringLiteral("frmPwd.Label1"),
                                 QStringLiteral("frmPwd.cmdOk"), QStringLiteral("frmPwd.cmdAbort"),
                                 QStringLiteral("frmPwd.txtPwd.accessibleName")}));
    EXPECT_EQ(pwd[0].role, CaptionRole::WindowTitle);
    EXPECT_EQ(pwd[3].role, CaptionRole::Caption);
    EXPECT_EQ(pwd[3].control, QStringLiteral("cmdAbort"));

    // The tabs of frmMain all belong to SSTab and must carry indices 0, 1, 2 and 3 in that order,
    // with no gaps.
    int tabs = 0;
    for (const CaptionEntry& e : CaptionEntriesOf(QStringLiteral("frmMain"))) {
        if (e.role != CaptionRole::Tab) continue;
        EXPECT_EQ(e.control, QStringLiteral("SSTab"));
        EXPECT_EQ(e.index, tabs);
        ++tabs;
    }
    EXPECT_EQ(tabs, 4);
}

}  // namespace

/*
 * Tests the language rules. One picks the active language index from three sources in priority
 * order: the menu choice, the settings file, then the system. Others map a locale code or a
 * QLocale to "DE", "EN" or empty text. The last picks the backup file stem from the language
 * index.
 */
#include "lang/LanguageRules.h"

#include <gtest/gtest.h>

namespace {

// The three sources in priority order, plus the index the test expects (0 English, 1 German).
struct DecideCase {
    const char* chosen;
    const char* file;
    const char* reg;
    int expected;
};

class DecideActLanguageTable : public ::testing::TestWithParam<DecideCase> {};

// The first non-empty source decides even when its text is unknown. A file value of "de" yields 0
// instead of falling through to the locale's "DE", and "FR" from the menu does the same.
TEST_P(DecideActLanguageTable, FirstNonEmptySourceDecides) {
    const DecideCase& c = GetParam();
    EXPECT_EQ(DecideActLanguage(QString::fromLatin1(c.chosen), QString::fromLatin1(c.file),
                                QString::fromLatin1(c.reg)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, DecideActLanguageTable,
                         ::testing::Values(DecideCase{"", "", "", 0},        // nothing known: English
                                           DecideCase{"", "", "DE", 1},      // first start, German locale
                                           DecideCase{"", "", "EN", 0},      //
                                           DecideCase{"", "DE", "EN", 1},    // file beats locale
                                           DecideCase{"", "EN", "DE", 0},    //
                                           DecideCase{"EN", "DE", "DE", 0},  // menu beats both
                                           DecideCase{"DE", "EN", "", 1},    //
                                           DecideCase{"", "de", "DE", 0},    // exact text only
                                           DecideCase{"FR", "", "DE", 0}));  // unknown text: English

// Only the last two characters count: "07" gives DE and "09" gives EN, whatever comes before. A
// code that is too short, or one with other endings, gives empty text.
TEST(LanguageRules, LocaleCodeByItsLastTwoDigits) {
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("0407")), QStringLiteral("DE"));
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("0807")), QStringLiteral("DE"));  // Swiss German
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("0409")), QStringLiteral("EN"));
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("0809")), QStringLiteral("EN"));
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("040C")), QString());  // French
    EXPECT_EQ(LanguageFromLocaleCode(QStringLiteral("7")), QString());
    EXPECT_EQ(LanguageFromLocaleCode(QString()), QString());
}

// Any region of German or English counts. Other languages and the C locale give empty text.
TEST(LanguageRules, SystemLanguageFromAnyRegionOfTheLanguage) {
    EXPECT_EQ(GetSystemLanguage(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("DE"));
    EXPECT_EQ(GetSystemLanguage(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("DE"));
    EXPECT_EQ(GetSystemLanguage(QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("EN"));
    EXPECT_EQ(GetSystemLanguage(QLocale(QLocale::French, QLocale::France)), QString());
    EXPECT_EQ(GetSystemLanguage(QLocale::c()), QString());
}

// Only index 1 gives the German stem. Any other index, 2 included, gives the English one.
TEST(LanguageRules, BackupStemFollowsTheLanguage) {
    EXPECT_EQ(BackupFileNameFor(1), QStringLiteral("Sicherung"));
    EXPECT_EQ(BackupFileNameFor(0), QStringLiteral("Backup"));
    EXPECT_EQ(BackupFileNameFor(2), QStringLiteral("Backup"));
}

}  // namespace

/*
 * Decides the active language number (1 German, 0 English) from the given sources, and maps the
 * system locale to the same DE/EN codes.
 */
#include "lang/LanguageRules.h"

#include "lang/CaptionTable.h"

// The first non-empty source wins even when it is not "DE". ("EN", "DE", "") gives 0, ("", "DE",
// "EN") gives 1, and all empty gives 0.
int DecideActLanguage(const QString& ChosenLanguage, const QString& SetFileLang, const QString& RegLang) {
    for (const QString* source : {&ChosenLanguage, &SetFileLang, &RegLang}) {
        if (!source->isEmpty()) return *source == QLatin1String("DE") ? 1 : 0;
    }
    return 0;
}

QString LanguageFromLocaleCode(const QString& localeValue) {
    // Only the last two characters count, so "0407" gives DE; an empty or unknown code gives an
    // empty string.
    const QString primary = localeValue.right(2);
    if (primary == QLatin1String("07")) return QStringLiteral("DE");
    if (primary == QLatin1String("09")) return QStringLiteral("EN");
    return QString();
}

QString GetSystemLanguage(const QLocale& locale) {
    // Primary-language identifiers as the locale service reports them, sub-language "04".
    QString code;
    switch (locale.language()) {
        case QLocale::German:
            code = QStringLiteral("0407");
            break;
        case QLocale::English:
            code = QStringLiteral("0409");
            break;
        default:
            break;
    }
    return LanguageFromLocaleCode(code);
}

QString BackupFileNameFor(int ActLanguage) { return Caption(QStringLiteral("file.backupStem"), ActLanguage); }

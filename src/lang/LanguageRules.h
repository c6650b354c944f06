#pragma once

#include <QLocale>
#include <QString>

// Which language is in force, and where it comes from.

// The first non-empty source wins (menu choice, then settings file, then system locale); "DE" gives
// German (1), anything else English (0).
int DecideActLanguage(const QString& ChosenLanguage, const QString& SetFileLang, const QString& RegLang);

// A default-language identifier as four hex digits ("0407"): its last two digits name the primary
// language, "07" German gives "DE", "09" English gives "EN", anything else "".
QString LanguageFromLocaleCode(const QString& localeValue);

// The same answer for a QLocale: "DE" for any German locale, "EN" for any English one, else "".
QString GetSystemLanguage(const QLocale& locale);

// File-name stem of backup files: "Sicherung" in German, "Backup" otherwise.
QString BackupFileNameFor(int ActLanguage);

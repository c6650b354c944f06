#pragma once

#include <QString>

// The language in force and where it came from.
struct LanguageState {
    QString RegLang;         // from the system locale: "DE", "EN" or ""
    QString SetFileLang;     // from the settings file: "DE", "EN" or ""
    QString ChosenLanguage;  // from the Language menu since start: "DE", "EN" or ""
    qint16 ActLanguage = 0;  // 1 = German, anything else English
    QString BackupFileName = QStringLiteral("Backup");

    bool German() const { return ActLanguage == 1; }
};

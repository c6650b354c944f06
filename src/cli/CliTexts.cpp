/*
 * Prefixes the key with "cli." and looks it up in the caption table.
 */
#include "cli/CliTexts.h"

#include "lang/CaptionTable.h"

QString CliText(const char* key, int ActLanguage) {
    return Caption(QStringLiteral("cli.") + QLatin1String(key), ActLanguage);
}

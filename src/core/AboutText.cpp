/*
 * Assembles the About box text from an AboutInfo plus caption-table texts, each line ended by CR
 * LF. It also derives two of the info's values: the processor width from environment entries, and
 * the system names from QSysInfo. The language line shows the language code when one is set, and
 * otherwise a captioned message naming the locale.
 */
#include "core/AboutText.h"

#include <QSysInfo>

#include "lang/CaptionTable.h"

namespace {

const QString kSeparator = QString(35, QLatin1Char('_'));

// Invented for this product; shown as they stand in both languages.
const char* const kMakerLines[] = {
    "Velmora Funksysteme GmbH",
    "Am Sendermast 12",
    "D-70000 Musterstadt",
};

// The system language code; a system language other than German or English is named, not left out.
QString ShownLanguage(const AboutInfo& info, int ActLanguage) {
    // A language code that is set wins. Otherwise the locale, or "?" when that is empty, is placed
    // into the caption's %1.
    if (!info.lblSprache.isEmpty()) return info.lblSprache;
    const QString locale = info.systemLocale.isEmpty() ? QStringLiteral("?") : info.systemLocale;
    return Caption(QStringLiteral("about.noLanguage"), ActLanguage).arg(locale);
}

}  // namespace

QString GetProcessorBits(const QStringList& environment) {
    QString result;
    for (const QString& entry : environment) {
        // An empty entry ends the scan, so later entries are never read.
        // {"PROCESSOR_ARCHITECTURE=x86", "", "PROCESSOR_ARCHITECTURE=AMD64"} gives "(32bit)".
        if (entry.isEmpty()) break;
        if (!entry.contains(QStringLiteral("PROCESSOR_ARCHITECTURE"), Qt::CaseInsensitive)) continue;
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // The value is trimmed and compared case-sensitively. An entry without '=' yields an empty
        // value and so counts as "(64bit)".
        const QString value = eq >= 0 ? entry.mid(eq + 1).trimmed() : QString();
        result = value == QLatin1String("x86") ? QStringLiteral("(32bit)") : QStringLiteral("(64bit)");
    }
    return result;
}

QString AboutTitle(int ActLanguage) { return Caption(QStringLiteral("about.title"), ActLanguage); }

QString AboutText(const AboutInfo& info, int ActLanguage) {
    QStringList lines{QStringLiteral("V e l m o r a"),
                      kSeparator,
                      QString(),
                      QStringLiteral("Version: ") + info.MetaInfo2,
                      Caption(QStringLiteral("about.date"), ActLanguage) + info.MetaInfo3,
                      QString()};
    for (const char* line : kMakerLines) lines.append(QString::fromUtf8(line));
    lines += {kSeparator,
              QString(),
              QStringLiteral("OS: ") + info.WinVer + QLatin1Char(' ') + info.processorBits,
              QStringLiteral("Lng: ") + ShownLanguage(info, ActLanguage),
              QStringLiteral("Act-Port: COM ") + info.intComPort,
              QStringLiteral("CfgID: ") + QString::number(info.DataConfigID)};
    QString text;
    // The last line also gets CR LF, so the text always ends with a line break.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

OsNames SystemOsNames() {
    // trimmed drops the blank at either end when the type or the version is empty.
    const QString shortName = QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion();
    return OsNames{QSysInfo::prettyProductName(), shortName.trimmed()};
}

/*
 * Checks that each description text would read back through the loader as exactly one plain
 * description line. It also words the message for the first field that would not.
 */
#include "files/DescriptionLine.h"

#include <algorithm>

#include "files/ScdParser.h"
#include "lang/CaptionTable.h"

DescriptionFault CheckDescriptionLine(const QString& line) {
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        return DescriptionFault::LineBreak;
    // Asked of the loader itself, so the rule cannot drift from what it reads.
    const ScdParseResult read = ParseScd("* " + line.toLatin1() + "\r\n");
    const bool sectionOpened =
        std::any_of(read.sectionSeen.begin(), read.sectionSeen.end(), [](bool seen) { return seen; });
    if (read.headerLines.size() != 1 || sectionOpened) return DescriptionFault::ReadsAsMarker;
    return DescriptionFault::None;
}

DescriptionCheck CheckDescription(const QStringList& lines) {
    // The check stops at the first faulty field, so faults in later fields are not reported.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const DescriptionFault fault = CheckDescriptionLine(lines[i]); fault != DescriptionFault::None)
            return {static_cast<int>(i), fault};
    return {};
}

QString DescriptionFaultText(const DescriptionCheck& check, const QStringList& lines, int ActLanguage) {
    if (check.fault == DescriptionFault::None) return QString();
    // Field 0 is shown to the user as field 1.
    const int shownNumber = check.field + 1;
    if (check.fault == DescriptionFault::LineBreak)
        return Caption(QStringLiteral("msg.description.lineBreak"), ActLanguage).arg(shownNumber);
    return Caption(QStringLiteral("msg.description.marker"), ActLanguage)
        .arg(QString::number(shownNumber), lines.value(check.field).trimmed());
}

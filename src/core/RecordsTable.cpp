/*
 * Turns UnitRecord values into the texts of the records windows: column headers, one row per
 * record and a detail text of many lines, all looked up by caption key in the given language. Rows
 * and details share SourceText and ChangeText, so both show a source and a change alike. Outcomes
 * listed by Outcomes are translated through "records.outcome." keys; any other stored outcome is
 * shown as it is stored.
 */
#include "core/RecordsTable.h"

#include <QDir>
#include <QFileInfo>

#include "lang/CaptionTable.h"

namespace {

QString Text(const char* key, int lang) { return Caption(QString::fromLatin1(key), lang); }

QString SourceText(const UnitRecord& r, int lang) {
    const QString file = QFileInfo(QDir::fromNativeSeparators(r.sourceFile)).fileName();
    if (r.source == QLatin1String(UnitRecord::kFile))
        return Text("records.source.file", lang).arg(file, r.sourceCrc);
    if (r.source == QLatin1String(UnitRecord::kFromBackup))
        return Text("records.source.backup", lang).arg(file);
    if (r.source == QLatin1String(UnitRecord::kTyped)) return Text("records.source.typed", lang);
    // A source that matches none of the known kinds is shown as stored.
    return r.source;
}

QString ChangeText(const RecordChange& change, int lang) {
    return Text("records.change", lang).arg(change.name, change.oldValue, change.newValue);
}

}  // namespace

QStringList RecordsTable::Headers(int lang) {
    return {Text("records.col.time", lang),    Text("records.col.station", lang),
            Text("records.col.level", lang),   Text("records.col.source", lang),
            Text("records.col.changes", lang), Text("records.col.outcome", lang)};
}

QStringList RecordsTable::RowTexts(const UnitRecord& r, int lang) {
    QStringList changes;
    for (const RecordChange& change : r.changes) changes.append(ChangeText(change, lang));
    // A backup row shows the backup kind in the source column, since RecordBackup clears the
    // source fields of a backup record.
    const bool backup = r.kind == QLatin1String(UnitRecord::kBackup);
    // Times are stored as UTC and shown in local time here, but in UTC ISO form in the detail
    // text.
    return {r.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            r.station,
            QString::number(r.level),
            backup ? Text("records.kind.backup", lang) : SourceText(r, lang),
            changes.join(QStringLiteral(", ")),
            OutcomeText(r.outcome, lang)};
}

QString RecordsTable::DetailText(const UnitRecord& r, int lang) {
    // The kind's caption key is built from the stored kind text.
    const QString kind = Caption(QStringLiteral("records.kind.") + r.kind, lang);
    QStringList lines{
        Text("records.detail", lang)
            .arg(r.id, kind, r.started.toUTC().toString(Qt::ISODate), QString::number(r.durationMs),
                 r.station, QDir::toNativeSeparators(r.dataFolder), r.toolVersion, QString::number(r.level),
                 r.osUser),
        Text("records.detail.unit", lang)
            .arg(r.serial, QString::number(r.configId), r.productionNumber, r.systemAddress, r.oemCode,
                 r.prodGrp)};
    // Each later section is added only when its fields hold something, so a typed write without
    // changes shows no empty headings.
    if (!r.source.isEmpty()) lines.append(Text("records.detail.source", lang).arg(SourceText(r, lang)));
    if (!r.changes.isEmpty()) {
        lines.append(Text("records.detail.changes", lang));
        for (const RecordChange& change : r.changes)
            lines.append(QStringLiteral("  ") + ChangeText(change, lang));
    }
    if (!r.blocks.isEmpty()) {
        lines.append(Text("records.detail.blocks", lang));
        for (const RecordBlock& block : r.blocks)
            lines.append(QStringLiteral("  ") +
                         Text("records.detail.block", lang).arg(block.name, QString::number(block.size)));
    }
    QString outcome = OutcomeText(r.outcome, lang);
    // The detail goes on its own line under the outcome, with the same CRLF the lines are joined
    // with.
    if (!r.outcomeDetail.isEmpty()) outcome += QStringLiteral("\r\n") + r.outcomeDetail;
    lines.append(Text("records.detail.outcome", lang).arg(outcome));
    if (!r.backup.isEmpty()) lines.append(Text("records.detail.backup", lang).arg(r.backup));
    if (!r.journal.isEmpty()) lines.append(Text("records.detail.journal", lang).arg(r.journal));
    // The chain line needs the hash and shows it with its sequence number.
    if (!r.hash.isEmpty())
        lines.append(Text("records.detail.chain", lang).arg(QString::number(r.sequence), r.hash));
    return lines.join(QStringLiteral("\r\n"));
}

QStringList RecordsTable::Outcomes() {
    // These are the stored outcome texts, the same ones OutcomeText translates.
    return {QString::fromLatin1(UnitRecord::kDone), QString::fromLatin1(UnitRecord::kReadBackDifferences),
            QString::fromLatin1(UnitRecord::kFailed), QString::fromLatin1(UnitRecord::kInterrupted)};
}

QString RecordsTable::OutcomeText(const QString& outcome, int lang) {
    const QString key = QStringLiteral("records.outcome.") + outcome;
    // Only listed outcomes are looked up; anything else is returned unchanged rather than as a
    // caption key.
    return Outcomes().contains(outcome) ? Caption(key, lang) : outcome;
}

/*
 * Turns unit records into the shapes velmora-cli prints: one JSON object per record, a JSON array
 * or a CSV table for export, and a one-line tab-separated summary. RecordJson and Columns list the
 * same fields in the same order. JSON keeps numbers as numbers and gives the changes and blocks as
 * arrays of objects. CSV makes every cell text and joins the changes and the blocks into one
 * column each. RecordsCsv takes its header from the column names, so the header and the rows come
 * from the same list.
 */
#include "cli/CliRecordFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Converted to UTC with milliseconds, so times from stations in different zones sort and compare
// as plain text; RecordLine formats its own time without milliseconds.
QString Time(const UnitRecord& record) { return record.started.toUTC().toString(Qt::ISODateWithMs); }

QJsonArray ChangesJson(const QList<RecordChange>& changes) {
    QJsonArray list;
    for (const RecordChange& change : changes)
        list.append(QJsonObject{{QStringLiteral("name"), change.name},
                                {QStringLiteral("oldValue"), change.oldValue},
                                {QStringLiteral("newValue"), change.newValue}});
    return list;
}

QJsonArray BlocksJson(const QList<RecordBlock>& blocks) {
    QJsonArray list;
    for (const RecordBlock& block : blocks)
        list.append(QJsonObject{{QStringLiteral("name"), block.name}, {QStringLiteral("size"), block.size}});
    return list;
}

// "TransmitPower: 10 -> 20; ChannelStop: 3 -> 50"
QString JoinedChanges(const QList<RecordChange>& changes) {
    QStringList parts;
    for (const RecordChange& change : changes)
        parts.append(QStringLiteral("%1: %2 -> %3").arg(change.name, change.oldValue, change.newValue));
    return parts.join(QStringLiteral("; "));
}

// "Display: 4096; Interpreter: 65536"
QString JoinedBlocks(const QList<RecordBlock>& blocks) {
    QStringList parts;
    for (const RecordBlock& block : blocks)
        parts.append(QStringLiteral("%1: %2").arg(block.name).arg(block.size));
    return parts.join(QStringLiteral("; "));
}

// Quotes only when the text holds a comma, a double quote, CR or LF, doubling each inner quote:
// a"b becomes "a""b", while plain text passes unchanged.
QString CsvField(QString text) {
    static const QString needsQuotes = QStringLiteral(",\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return needsQuotes.contains(c); }))
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// The columns of the export, in order: name and value.
QList<std::pair<const char*, QString>> Columns(const UnitRecord& r) {
    // Same names in the same order as RecordJson's keys; 27 columns, the numeric fields turned
    // into text with QString::number since every CSV cell is a string.
    return {
        {"id", r.id},
        {"kind", r.kind},
        {"started", Time(r)},
        {"durationMs", QString::number(r.durationMs)},
        {"station", r.station},
        {"dataFolder", r.dataFolder},
        {"toolVersion", r.toolVersion},
        {"level", QString::number(r.level)},
        {"osUser", r.osUser},
        {"serial", r.serial},
        {"systemAddress", r.systemAddress},
        {"oemCode", r.oemCode},
        {"prodGrp", r.prodGrp},
        {"productionNumber", r.productionNumber},
        {"configId", QString::number(r.configId)},
        {"source", r.source},
        {"sourceFile", r.sourceFile},
        {"sourceCrc", r.sourceCrc},
        {"changes", JoinedChanges(r.changes)},
        {"blocks", JoinedBlocks(r.blocks)},
        {"outcome", r.outcome},
        {"outcomeDetail", r.outcomeDetail},
        {"backup", r.backup},
        {"journal", r.journal},
        {"sequence", QString::number(r.sequence)},
        {"previousHash", r.previousHash},
        {"hash", r.hash},
    };
}

// Commas between the quoted fields and CR LF at the end; with 27 columns each row has 26
// separating commas.
QByteArray CsvRow(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(CsvField(field));
    return quoted.join(u',').toUtf8() + "\r\n";
}

}  // namespace

QJsonObject RecordJson(const UnitRecord& r) {
    // durationMs, level, configId and sequence go in as JSON numbers here, whereas the CSV holds
    // them as text.
    return QJsonObject{
        {QStringLiteral("id"), r.id},
        {QStringLiteral("kind"), r.kind},
        {QStringLiteral("started"), Time(r)},
        {QStringLiteral("durationMs"), r.durationMs},
        {QStringLiteral("station"), r.station},
        {QStringLiteral("dataFolder"), r.dataFolder},
        {QStringLiteral("toolVersion"), r.toolVersion},
        {QStringLiteral("level"), r.level},
        {QStringLiteral("osUser"), r.osUser},
        {QStringLiteral("serial"), r.serial},
        {QStringLiteral("systemAddress"), r.systemAddress},
        {QStringLiteral("oemCode"), r.oemCode},
        {QStringLiteral("prodGrp"), r.prodGrp},
        {QStringLiteral("productionNumber"), r.productionNumber},
        {QStringLiteral("configId"), r.configId},
        {QStringLiteral("source"), r.source},
        {QStringLiteral("sourceFile"), r.sourceFile},
        {QStringLiteral("sourceCrc"), r.sourceCrc},
        {QStringLiteral("changes"), ChangesJson(r.changes)},
        {QStringLiteral("blocks"), BlocksJson(r.blocks)},
        {QStringLiteral("outcome"), r.outcome},
        {QStringLiteral("outcomeDetail"), r.outcomeDetail},
        {QStringLiteral("backup"), r.backup},
        {QStringLiteral("journal"), r.journal},
        {QStringLiteral("sequence"), r.sequence},
        {QStringLiteral("previousHash"), r.previousHash},
        {QStringLiteral("hash"), r.hash},
    };
}

QByteArray RecordsJson(const QList<UnitRecord>& records) {
    QJsonArray list;
    for (const UnitRecord& record : records) list.append(RecordJson(record));
    // An empty list still gives a parseable empty JSON array, not empty output.
    return QJsonDocument(list).toJson();
}

QByteArray RecordsCsv(const QList<UnitRecord>& records) {
    QStringList header;
    // The default-constructed record only supplies the column names; its values are never used.
    for (const auto& column : Columns(UnitRecord())) header.append(QString::fromLatin1(column.first));
    // The header row is written even when there are no records, so an empty export is that one
    // line.
    QByteArray csv = CsvRow(header);
    for (const UnitRecord& record : records) {
        QStringList row;
        for (const auto& column : Columns(record)) row.append(column.second);
        csv += CsvRow(row);
    }
    return csv;
}

// Unlike the export, the time has no milliseconds and the changes are only counted: a record with
// two changes shows 2 in the last column.
QString RecordLine(const UnitRecord& r) {
    return QStringList{r.started.toUTC().toString(Qt::ISODate),
                       r.station,
                       QString::number(r.level),
                       r.kind,
                       r.source,
                       r.outcome,
                       QString::number(r.changes.size())}
        .join(u'\t');
}

/*
 * Keeps one JSON file for each write operation in the folder path_, named after the entry's id.
 * Create derives a unique id from the start time and the unit, then stores the entry. Store
 * rewrites an entry atomically as JournalEntryJson text. OpenEntries reads every file back through
 * ParseJournalEntry; it sorts the entries still open by start time and lists the files that fail.
 * Find loads one entry by id, and ValidId checks every id before it becomes a file name.
 */
#include "files/WriteJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "files/SaveFileCommit.h"
#include "files/WritableFolder.h"

namespace {

const QString kSuffix = QStringLiteral(".json");

// Ids become file names and are typed on the command line: letters, digits, dots and dashes only.
QString IdPart(const QString& text) {
    // Each run of other characters becomes one dash, and dashes at either end are removed: " a b/c
    // " gives "a-b-c".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]+"));
    return QString(text)
        .replace(unsafe, QStringLiteral("-"))
        .remove(QRegularExpression(QStringLiteral("^-+|-+$")));
}

bool ValidId(const QString& id) {
    // An id must start with a letter or digit and hold no slash, so it cannot be "." or "..", and
    // FilePath stays inside the journal folder.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    return valid.match(id).hasMatch();
}

QString Key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

bool JournalEntry::SameUnit(const QString& unitSerial, int unitConfigId,
                            const QString& unitProductionNumber) const {
    // When either side has a serial, the serials alone decide, so an entry with a serial never
    // matches a unit without one. Only when both serials are empty are ConfigID and production
    // number compared.
    if (!serial.isEmpty() || !unitSerial.isEmpty()) return serial == unitSerial;
    return configId == unitConfigId && productionNumber == unitProductionNumber;
}

QByteArray JournalEntryJson(const JournalEntry& e) {
    QJsonArray values;
    // Values are stored as [name, value] arrays in a list, which keeps their order.
    for (const auto& [name, value] : e.values) values.append(QJsonArray{name, value});
    const QJsonObject o{
        {Key("id"), e.id},
        {Key("serial"), e.serial},
        {Key("configId"), e.configId},
        {Key("productionNumber"), e.productionNumber},
        {Key("systemAddress"), e.systemAddress},
        {Key("oemCode"), e.oemCode},
        {Key("prodGrp"), e.prodGrp},
        {Key("values"), values},
        {Key("blocks"), QJsonArray::fromStringList(e.blocks)},
        {Key("lastBlock"), e.lastBlock},
        {Key("backup"), e.backup},
        {Key("started"), e.started.toString(Qt::ISODate)},
        {Key("toolVersion"), e.toolVersion},
        {Key("level"), e.level},
        {Key("phase"), e.phase},
        {Key("open"), e.open},
        {Key("outcome"), e.outcome},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<JournalEntry> ParseJournalEntry(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    // Every field must be there with its type: a half-known entry is not trusted.
    const char* texts[] = {"id",        "serial", "productionNumber", "systemAddress", "oemCode", "prodGrp",
                           "lastBlock", "backup", "started",          "toolVersion",   "phase",   "outcome"};
    for (const char* name : texts)
        if (!o.value(Key(name)).isString()) return std::nullopt;
    // JSON numbers are doubles, so isDouble is the type check for both integer fields.
    for (const char* name : {"configId", "level"})
        if (!o.value(Key(name)).isDouble()) return std::nullopt;
    if (!o.value(Key("values")).isArray() || !o.value(Key("blocks")).isArray() ||
        !o.value(Key("open")).isBool())
        return std::nullopt;

    JournalEntry e;
    e.id = o.value(Key("id")).toString();
    e.serial = o.value(Key("serial")).toString();
    e.configId = o.value(Key("configId")).toInt();
    e.productionNumber = o.value(Key("productionNumber")).toString();
    e.systemAddress = o.value(Key("systemAddress")).toString();
    e.oemCode = o.value(Key("oemCode")).toString();
    e.prodGrp = o.value(Key("prodGrp")).toString();
    for (const QJsonValue& pair : o.value(Key("values")).toArray()) {
        const QJsonArray p = pair.toArray();
        // A pair that is not exactly two strings rejects the whole entry, and so does a block that
        // is not a string.
        if (p.size() != 2 || !p[0].isString() || !p[1].isString()) return std::nullopt;
        e.values.append({p[0].toString(), p[1].toString()});
    }
    for (const QJsonValue& block : o.value(Key("blocks")).toArray()) {
        if (!block.isString()) return std::nullopt;
        e.blocks.append(block.toString());
    }
    e.lastBlock = o.value(Key("lastBlock")).toString();
    e.backup = o.value(Key("backup")).toString();
    e.started = QDateTime::fromString(o.value(Key("started")).toString(), Qt::ISODate);
    e.toolVersion = o.value(Key("toolVersion")).toString();
    e.level = o.value(Key("level")).toInt();
    e.phase = o.value(Key("phase")).toString();
    e.open = o.value(Key("open")).toBool();
    e.outcome = o.value(Key("outcome")).toString();
    // Checked last: an id that cannot be a file name, or a start time that ISO parsing rejects,
    // makes the entry unusable.
    if (!ValidId(e.id) || !e.started.isValid()) return std::nullopt;
    return e;
}

// An empty path selects DefaultPath, which is itself empty when there is no writable data
// location; Prepare then fails.
WriteJournal::WriteJournal(const QString& path) : path_(path.isEmpty() ? DefaultPath() : path) {}

QString WriteJournal::DefaultPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Velmora/journal");
}

QString WriteJournal::BesideBackups(const QString& backupFolder) {
    if (backupFolder.isEmpty()) return DefaultPath();
    // cleanPath drops a trailing slash, so "/data/backups/" and "/data/backups" both give
    // "/data/journal".
    return QFileInfo(QDir::cleanPath(backupFolder)).dir().filePath(QStringLiteral("journal"));
}

bool WriteJournal::Prepare(QString* error) const { return PrepareWritableFolder(path_, error); }

QString WriteJournal::FilePath(const QString& id) const { return QDir(path_).filePath(id + kSuffix); }

bool WriteJournal::Create(JournalEntry& entry, QString* error) {
    if (!Prepare(error)) return false;
    // Without a serial, the unit is named by ConfigID and production number, the same pair
    // SameUnit compares in that case.
    const QString unit = entry.serial.isEmpty()
                             ? QStringLiteral("ID%1-%2").arg(entry.configId).arg(entry.productionNumber)
                             : entry.serial;
    const QString stem =
        IdPart(entry.started.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('-') + unit);
    entry.id = stem;
    // The first free name wins: if "S.json" exists, the id becomes "S-2", then "S-3". The result
    // is written into the caller's entry.
    for (int n = 2; QFileInfo::exists(FilePath(entry.id)); ++n)
        entry.id = QStringLiteral("%1-%2").arg(stem).arg(n);
    return Store(entry, error);
}

bool WriteJournal::Store(const JournalEntry& entry, QString* error) const {
    // An invalid id is refused before any path is built from it.
    if (!ValidId(entry.id)) {
        if (error) *error = QStringLiteral("invalid entry id");
        return false;
    }
    QSaveFile file(FilePath(entry.id));
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    const QByteArray bytes = JournalEntryJson(entry);
    // A short write cancels the QSaveFile, so any earlier version of the entry stays in place.
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return CommitWhole(file, error);
}

WriteJournal::Listing WriteJournal::OpenEntries() const {
    Listing listing;
    // Only "*.json" files are read, in name order, and a missing folder gives an empty listing.
    const QFileInfoList files =
        QDir(path_).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        std::optional<JournalEntry> entry;
        if (file.open(QIODevice::ReadOnly)) entry = ParseJournalEntry(file.readAll());
        // An entry must be the file it is stored in: a copy under another name is not trusted either.
        if (!entry || entry->id + kSuffix != info.fileName()) {
            listing.damaged.append(info.fileName());
            continue;
        }
        // Closed entries are valid but are left out of both lists.
        if (entry->open) listing.open.append(*entry);
    }
    // stable_sort keeps name order among entries that started at the same time.
    std::stable_sort(listing.open.begin(), listing.open.end(),
                     [](const JournalEntry& a, const JournalEntry& b) { return a.started < b.started; });
    return listing;
}

QList<JournalEntry> WriteJournal::OpenEntriesOf(const QString& serial, int configId,
                                                const QString& productionNumber) const {
    // Damaged files are ignored here. Only open entries of the same unit, as SameUnit decides, are
    // returned, in start order.
    QList<JournalEntry> entries;
    for (const JournalEntry& e : OpenEntries().open)
        if (e.SameUnit(serial, configId, productionNumber)) entries.append(e);
    return entries;
}

std::optional<JournalEntry> WriteJournal::Find(const QString& id) const {
    if (!ValidId(id)) return std::nullopt;
    QFile file(FilePath(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::optional<JournalEntry> entry = ParseJournalEntry(file.readAll());
    // As in OpenEntries, a file whose stored id differs from the one asked for is not returned.
    if (!entry || entry->id != id) return std::nullopt;
    return entry;
}

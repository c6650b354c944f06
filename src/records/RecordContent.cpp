#include "records/RecordContent.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {

const char* const kTimeFormat = "yyyy-MM-dd'T'HH:mm:ss.zzz'Z'";

QJsonArray ChangesJson(const QList<RecordChange>& changes) {
    QJsonArray list;
    for (const RecordChange& change : changes)
        list.append(QJsonObject{{"name", change.name}, {"old", change.oldValue}, {"new", change.newValue}});
    return list;
}

QJsonArray BlocksJson(const QList<RecordBlock>& blocks) {
    QJsonArray list;
    for (const RecordBlock& block : blocks)
        list.append(QJsonObject{{"name", block.name}, {"size", block.size}});
    return list;
}

QList<RecordChange> ChangesFrom(const QJsonArray& list) {
    QList<RecordChange> changes;
    for (const QJsonValue& value : list) {
        const QJsonObject item = value.toObject();
        changes.append({item["name"].toString(), item["old"].toString(), item["new"].toString()});
    }
    return changes;
}

QList<RecordBlock> BlocksFrom(const QJsonArray& list) {
    QList<RecordBlock> blocks;
    for (const QJsonValue& value : list) {
        const QJsonObject item = value.toObject();
        blocks.append({item["name"].toString(), item["size"].toInteger()});
    }
    return blocks;
}

}  // namespace

QString StoredTime(const QDateTime& time) {
    return time.isValid() ? time.toUTC().toString(kTimeFormat) : QString();
}

QByteArray RecordContent(const UnitRecord& r) {
    // QJsonObject keeps its keys sorted, which makes the order fixed.
    const QJsonObject object{
        {"id", r.id},
        {"kind", r.kind},
        {"station", r.station},
        {"dataFolder", r.dataFolder},
        {"toolVersion", r.toolVersion},
        {"level", r.level},
        {"osUser", r.osUser},
        {"serial", r.serial},
        {"systemAddress", r.systemAddress},
        {"oemCode", r.oemCode},
        {"prodGrp", r.prodGrp},
        {"productionNumber", r.productionNumber},
        {"configId", r.configId},
        {"source", r.source},
        {"sourceFile", r.sourceFile},
        {"sourceCrc", r.sourceCrc},
        {"changes", ChangesJson(r.changes)},
        {"blocks", BlocksJson(r.blocks)},
        {"outcome", r.outcome},
        {"outcomeDetail", r.outcomeDetail},
        {"backup", r.backup},
        {"journal", r.journal},
        {"started", StoredTime(r.started)},
        {"durationMs", r.durationMs},
        {"sequence", r.sequence},
        {"previousHash", r.previousHash},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<UnitRecord> RecordFromContent(const QByteArray& content) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject o = document.object();
    if (!o.contains("id") || !o.contains("sequence")) return std::nullopt;
    UnitRecord r;
    r.id = o["id"].toString();
    r.kind = o["kind"].toString();
    r.station = o["station"].toString();
    r.dataFolder = o["dataFolder"].toString();
    r.toolVersion = o["toolVersion"].toString();
    r.level = o["level"].toInt();
    r.osUser = o["osUser"].toString();
    r.serial = o["serial"].toString();
    r.systemAddress = o["systemAddress"].toString();
    r.oemCode = o["oemCode"].toString();
    r.prodGrp = o["prodGrp"].toString();
    r.productionNumber = o["productionNumber"].toString();
    r.configId = o["configId"].toInt();
    r.source = o["source"].toString();
    r.sourceFile = o["sourceFile"].toString();
    r.sourceCrc = o["sourceCrc"].toString();
    r.changes = ChangesFrom(o["changes"].toArray());
    r.blocks = BlocksFrom(o["blocks"].toArray());
    r.outcome = o["outcome"].toString();
    r.outcomeDetail = o["outcomeDetail"].toString();
    r.backup = o["backup"].toString();
    r.journal = o["journal"].toString();
    r.started = QDateTime::fromString(o["started"].toString(), kTimeFormat);
    r.started.setTimeZone(QTimeZone::utc());
    r.durationMs = o["durationMs"].toInteger();
    r.sequence = o["sequence"].toInteger();
    r.previousHash = o["previousHash"].toString();
    return r;
}

QString ChainHash(const QByteArray& content, const QString& previousHash) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(content);
    hash.addData(previousHash.toLatin1());
    return QString::fromLatin1(hash.result().toHex());
}

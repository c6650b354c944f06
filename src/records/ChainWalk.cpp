#include "records/ChainWalk.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "records/RecordContent.h"

namespace {

// The columns are what searches read; a change there hides a record as well as a changed content.
// Compared as stored text: no record is built, which keeps verifying a long chain cheap.
bool ColumnsMatchContent(const StoredRow& row) {
    QJsonParseError error;
    const QJsonObject content = QJsonDocument::fromJson(row.content, &error).object();
    return error.error == QJsonParseError::NoError && content["id"].toString() == row.id &&
           content["station"].toString() == row.station &&
           content["dataFolder"].toString() == row.dataFolder &&
           content["sequence"].toInteger() == row.sequence && content["serial"].toString() == row.serial &&
           content["started"].toString() == row.started &&
           content["previousHash"].toString() == row.previousHash;
}

}  // namespace

QString ChainWalk::Check(const StoredRow& row) {
    if (row.chain != chain_) {
        chain_ = row.chain;
        sequence_ = 0;
        hash_.clear();
    }
    const qint64 expected = sequence_ + 1;
    const QString expectedPrevious = hash_;
    sequence_ = row.sequence;
    hash_ = row.hash;
    if (ChainHash(row.content, row.previousHash) != row.hash) return QStringLiteral("content changed");
    if (!ColumnsMatchContent(row)) return QStringLiteral("stored columns differ from the content");
    if (row.sequence != expected)
        return QStringLiteral("missing: record %1 of the chain is not there").arg(expected);
    if (row.previousHash != expectedPrevious) return QStringLiteral("link to the previous record broken");
    return {};
}

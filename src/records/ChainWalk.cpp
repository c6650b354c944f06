#include "records/ChainWalk.h"

#include "records/RecordContent.h"

namespace {

// The columns are what searches read; a change there hides a record as well as a changed content.
bool ColumnsMatchContent(const StoredRow& row) {
    const std::optional<UnitRecord> record = RecordFromContent(row.content);
    return record && record->id == row.id && record->station == row.station &&
           record->dataFolder == row.dataFolder && record->sequence == row.sequence &&
           record->serial == row.serial && StoredTime(record->started) == row.started &&
           record->previousHash == row.previousHash;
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

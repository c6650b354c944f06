#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "records/UnitRecord.h"

// The stored form of a record: compact JSON of every field but the hash, keys in a fixed (sorted)
// order. The bytes are kept as written, so a hash is always recomputed from exactly what was hashed.
QByteArray RecordContent(const UnitRecord& record);
// The record a stored content describes; nullopt when the bytes are no record. `hash` stays empty.
std::optional<UnitRecord> RecordFromContent(const QByteArray& content);
// Hex SHA-256 of the content followed by the previous record's hash: one link of a station's chain.
QString ChainHash(const QByteArray& content, const QString& previousHash);
// `started` as stored in the indexed columns: UTC with milliseconds, so text order is time order.
QString StoredTime(const QDateTime& time);

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "records/UnitRecord.h"

// How velmora-cli prints and exports records.

// Every field, the changes and blocks as arrays of objects.
QJsonObject RecordJson(const UnitRecord& record);
// One JSON array of RecordJson, indented.
QByteArray RecordsJson(const QList<UnitRecord>& records);
// A header row and one row per record, every field; the changes and the blocks each joined in one
// column. Fields are quoted where a comma, a quote or a line break needs it; rows end in CR LF.
QByteArray RecordsCsv(const QList<UnitRecord>& records);
// One tab-separated line: time, station, level, kind, source, outcome, number of changes.
QString RecordLine(const UnitRecord& record);

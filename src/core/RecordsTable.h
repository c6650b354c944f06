#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "records/UnitRecord.h"

// What the records windows show, decided here and drawn by the desktop: a title, the records (newest
// first) and, when they could not be read, why.
struct RecordsTable {
    QString title;
    QList<UnitRecord> records;
    QString error;

    // The column headers, in the order RowTexts gives the cells.
    static QStringList Headers(int lang);
    // One row: time (local), station, level, source, changes, outcome.
    static QStringList RowTexts(const UnitRecord& record, int lang);
    // Everything the record holds, one fact a line.
    static QString DetailText(const UnitRecord& record, int lang);
    // The outcomes a search may ask for, as stored.
    static QStringList Outcomes();
    static QString OutcomeText(const QString& outcome, int lang);
};

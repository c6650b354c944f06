#pragma once

#include <QString>
#include <QVariantList>

#include "records/RecordKeeper.h"

// A search as SQL conditions with "?" placeholders, for both books: " AND ..." clauses and their values.
struct RecordFilter {
    QString conditions;
    QVariantList values;
};

RecordFilter FilterFor(const RecordQuery& query);

#pragma once

#include <QList>
#include <QString>

#include "params/ShadowMemory.h"
#include "params/SlotTable.h"

// One side of a comparison: the ConfigID in slot 1 and the parameters in slots 2..62, as decimal
// texts the way a file or a read gives them; an empty text: not given.
using ConfigSide = SlotTable<QString>;

// One parameter of a comparison. `a` and `b` are the values in a form that is equal exactly when the
// values are (a 32-bit value unsigned, a whole number without leading zeros); empty: not given.
struct ComparisonRow {
    int nr = 0;
    QString name;
    QString a;
    QString b;
    bool equal = false;
    bool operator==(const ComparisonRow&) const = default;
};

// Every catalogue number 1..62 that either side gives, in catalogue order; a value one side lacks
// differs from any value.
QList<ComparisonRow> CompareConfigurations(const ConfigSide& a, const ConfigSide& b);
// The rows that differ.
QList<ComparisonRow> DifferingRows(const QList<ComparisonRow>& rows);

// The values last read from the device: its ConfigID and every parameter it has.
ConfigSide DeviceSide(const ShadowMemory& shadow);

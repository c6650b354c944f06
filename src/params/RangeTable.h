#pragma once

#include <QString>
#include <QtGlobal>
#include <span>

// The ranges that catalogue descriptions state, kept as data beside the catalogue. A description
// such as LedBrightness' "(0..10)" says more than the value's byte does (0..255): a value outside
// it travels to the device unchanged, but means nothing there.
//
// Only descriptions that state a plain range have a row. A range with further values of its own
// ("(1-67) (0=disable)"), an open one ("(0..4M+)", "1.. =LbtMode") and the channel range, which a
// loaded frequency table widens (the loader sets ChannelStop to the table's count), need a rule
// of their own and are left out.
struct MeaningfulRange {
    int slot;
    qint64 lo;
    qint64 hi;
    const char* source;  // the English description the range is read from, character for character
};

std::span<const MeaningfulRange> MeaningfulRanges();

// The row of catalogue number `slot`, or nullptr when its description states no plain range.
const MeaningfulRange* MeaningfulRangeOf(int slot);

// Whether `value` is a number outside the slot's stated range. Never for the empty text, for the
// device's marker of an uninitialised parameter, or for a text that is no number (the width
// check's business); never for a slot without a row.
bool OutsideMeaningfulRange(int slot, const QString& value);

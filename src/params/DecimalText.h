#pragma once

#include <QString>
#include <optional>

// Parameter values are held as decimal texts. These helpers give such a text its number.
namespace DecimalText {

// The number a value text stands for. Blanks around the text are ignored; an optional sign, digits
// and an optional decimal point with digits follow ("12", "-3", "+2.5", ".5", "7."). Anything else
// (empty text, letters, a decimal comma, exponents, "inf") is not a number.
std::optional<double> Value(const QString& text);

// Whole number nearest to v; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);

// Value() rounded half to even and limited to [lo, hi]; `fallback` for a text that is not a number.
qint64 RoundedValue(const QString& text, qint64 lo, qint64 hi, qint64 fallback = 0);

}  // namespace DecimalText

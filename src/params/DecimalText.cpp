/*
 * Turns value texts into numbers. Value first checks the text's shape with a pattern and then
 * parses it with the C locale, so the decimal point is always a dot whatever the user's locale.
 * RoundedValue rounds that number half to even and limits it to the given range.
 */
#include "params/DecimalText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace DecimalText {

std::optional<double> Value(const QString& text) {
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!kNumber.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

double RoundHalfEven(double v) {
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // Exact halves: 2.5 has floor 2, which is even, so it gives 2; -2.5 has floor -3, whose fmod
    // is -1, so it gives -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

qint64 RoundedValue(const QString& text, qint64 lo, qint64 hi, qint64 fallback) {
    const std::optional<double> v = Value(text);
    if (!v) return fallback;
    // Clamp as a double first: converting an out-of-range double to an integer is undefined.
    const double r = std::clamp(RoundHalfEven(*v), static_cast<double>(lo), static_cast<double>(hi));
    return static_cast<qint64>(r);
}

}  // namespace DecimalText

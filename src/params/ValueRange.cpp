/*
 * Derives each catalogue slot's accepted range from its size and sign, and judges typed text
 * against it. NormaliseTyped gives the form stored and sent, StartOfValue judges text still being
 * typed, and RefusalOfTyped words the refusal. Dates and whole numbers are checked on separate
 * paths.
 */
#include "params/ValueRange.h"

#include <QRegularExpression>

#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

namespace {

// A date travels as day, month and year - 2000 in single bytes; the reply's year byte 0 and 255
// decode as "no date", so the years that come back are 2001..2254.
constexpr qint64 kFirstYear = 2001;
constexpr qint64 kLastYear = 2254;

// The text is returned unchanged, leading zeros included, so "05.03.2020" stays as typed.
std::optional<QString> NormaliseDate(const QString& text, const ValueRange& range) {
    static const QRegularExpression kDate(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)$"));
    const QRegularExpressionMatch m = kDate.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < range.lo || year > range.hi)
        return std::nullopt;
    return text;
}

// At most 20 digits pass the pattern, and toLongLong refuses a 20-digit overflow. The result is
// rewritten plainly: "+05" gives "5" and "-0" gives "0".
std::optional<QString> NormaliseWhole(const QString& text, const ValueRange& range) {
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d{1,20}$"));
    if (!kWhole.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);  // more than 19 digits overflows and is refused
    if (!ok || v < range.lo || v > range.hi) return std::nullopt;
    return QString::number(v);
}

}  // namespace

QString ValueRange::Text(int ActLanguage) const {
    const QString span = QStringLiteral("%1..%2").arg(lo).arg(hi);
    if (!date) return span;
    return Caption(QStringLiteral("range.date"), ActLanguage).arg(span);
}

ValueRange RangeOf(int slot) {
    const ParamDef& def = ParamCatalog::At(slot);
    // Checked before the size, because FreqComp's byte carries value + 10.
    if (slot == ParamCatalog::FreqComp) return {false, -10, 10};  // travels as value + 10
    switch (def.DSize) {
        case 1:
            return {true, kFirstYear, kLastYear};
        case 16:
            return {false, 0, 65535};
        case 32:
            return {false, 0, 4294967295LL};
        default:
            return def.isSigned() ? ValueRange{false, -128, 127} : ValueRange{false, 0, 255};
    }
}

std::optional<QString> NormaliseTyped(int slot, const QString& typed) {
    const QString text = typed.trimmed();
    // Blanks alone count as no value.
    if (text.isEmpty()) return QString();
    const ValueRange range = RangeOf(slot);
    return range.date ? NormaliseDate(text, range) : NormaliseWhole(text, range);
}

// Example for 0..255: "25" passes, "300" and "-" do not. Example for -10..10: "-" and "-1" pass,
// "-11" does not. A blank fails the pattern.
bool StartOfValue(int slot, const QString& typed) {
    const ValueRange range = RangeOf(slot);
    if (range.date) return false;
    static const QRegularExpression kDigits(QStringLiteral("^-?\\d{0,19}$"));
    if (!kDigits.match(typed).hasMatch()) return false;
    const bool negative = typed.startsWith(u'-');
    if (negative && range.lo >= 0) return false;
    if (typed.isEmpty() || typed == QLatin1String("-")) return true;
    bool ok = false;
    const qint64 v = typed.toLongLong(&ok);
    return ok && (negative ? v >= range.lo : v <= range.hi);
}

QString RefusalOfTyped(int slot, const QString& typed, int ActLanguage) {
    if (NormaliseTyped(slot, typed)) return {};
    const ValueRange range = RangeOf(slot);
    const QString key = range.date ? QStringLiteral("msg.range.date") : QStringLiteral("msg.range.whole");
    // The message is filled with the parameter's name, the text as typed and the range text.
    return Caption(key, ActLanguage).arg(ParamCatalog::At(slot).Name, typed, range.Text(ActLanguage));
}

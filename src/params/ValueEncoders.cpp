/*
 * Turns the working copy's decimal texts into the data bytes of "Upload" packets, and checks
 * beforehand whether a text would reach the device as written. A text becomes a number through
 * NumberOrZero, then ValToByte, ValToWord or ValToLong rounds it and Bytes lays it out low byte
 * first. Some slots share one packet: the address, OEM and product-group slots, and the gain and
 * phase slots. CheckUploadData and EncodeUploadData both expand a slot to all of its packet's
 * members. CheckEncodable first accepts whatever NormaliseTyped accepts, and only otherwise works
 * out a reason.
 */
#include "params/ValueEncoders.h"

#include <QRegularExpression>
#include <algorithm>

#include "params/DecimalText.h"
#include "params/ParamCatalog.h"
#include "params/ShadowMemory.h"
#include "params/ValueRange.h"

namespace {

constexpr double kLongRange = 4294967296.0;  // 2^32
constexpr double kLongSignedMin = -2147483648.0;
// Far beyond every width here, yet exact in a double and safe to convert to qint64.
constexpr double kSafeLimit = 9007199254740992.0;  // 2^53

// Keeps only the low 8 bits of each value, one character per value: 300 gives 44, and -1 gives
// 255.
QByteArray Bytes(std::initializer_list<qint64> values) {
    QByteArray out;
    for (qint64 v : values) out.append(static_cast<char>(v & 0xFF));
    return out;
}

// A text that is not a number counts as 0, which is why the encoders never fail.
double NumberOrZero(const QString& text) { return DecimalText::Value(text).value_or(0.0); }

QString Tr(int ActLanguage, const char* de, const char* en) {
    return QString::fromUtf8(ActLanguage == 1 ? de : en);
}

QString NotANumber(int lang) { return Tr(lang, "keine Zahl", "not a number"); }

// Day and month only need to lie within 1..31 and 1..12. "0.0.0000", meaning no date, is accepted
// as it stands.
QString CheckDate(const QString& text, int lang) {
    static const QRegularExpression kDate(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d\\d\\d)$"));
    const QString t = text.trimmed();
    if (t == QLatin1String("0.0.0000")) return {};
    const QRegularExpressionMatch m = kDate.match(t);
    if (m.hasMatch()) {
        const int day = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        const int year = m.captured(3).toInt();
        if (day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 2001 && year <= 2254) return {};
    }
    return Tr(lang, "kein Datum TT.MM.JJJJ (Jahr 2001..2254)", "not a date DD.MM.YYYY (year 2001..2254)");
}

// Accepts -2147483648..4294967295, which is wider than the 32-bit ValueRange, so a negative value
// the device reported passes.
QString CheckLong(const QString& text, int lang) {
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    if (kWhole.match(t).hasMatch()) {
        const double v = NumberOrZero(t);
        if (v >= kLongSignedMin && v < kLongRange) return {};
    }
    return Tr(lang, "keine ganze Zahl 0..4294967295", "not a whole number 0..4294967295");
}

// Reads fixed positions: characters 0-1 are the day, 3-4 the month and 6-9 the year. The year is
// limited to 2000..2255 and stored minus 2000, so it fits one byte; 2024 gives 24.
QByteArray EncodeDate(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("0.0.0000")) return Bytes({0, 0, 0});
    const qint64 day = DecimalText::RoundedValue(t.mid(0, 2), 0, 255);
    const qint64 month = DecimalText::RoundedValue(t.mid(3, 2), 0, 255);
    const qint64 year = DecimalText::RoundedValue(t.mid(6, 4), 2000, 2255, 2000) - 2000;
    return Bytes({day, month, year});
}

bool IsSharedAddress(int slot) {
    return slot == ParamCatalog::SystemAddress || slot == ParamCatalog::OemCode ||
           slot == ParamCatalog::ProdGrp;
}

bool IsGainPhase(int slot) { return slot == ParamCatalog::GainComp || slot == ParamCatalog::PhaseComp; }

}  // namespace

QByteArray ValToByte(double value) {
    const double r = DecimalText::RoundHalfEven(value);
    // Also catches negatives: -3 gives 0. At the other end, 2.5 rounds to 2, and 300 is limited to
    // 255.
    if (!(r > 0.0)) return Bytes({0});  // also a NaN
    return Bytes({static_cast<qint64>(std::min(r, 255.0))});
}

QByteArray ValToByte(const QString& text) { return ValToByte(NumberOrZero(text)); }

QByteArray ValToWord(double value) {
    // Clamping to ±2^53 keeps the cast to qint64 defined. For example, 300 gives the bytes 0x2C,
    // 0x01, and 65535 gives 0xFF, 0xFF.
    const qint64 v =
        static_cast<qint64>(std::clamp(DecimalText::RoundHalfEven(value), -kSafeLimit, kSafeLimit));
    return Bytes({v & 0xFF, (v / 256) & 0xFF});
}

QByteArray ValToWord(const QString& text) { return ValToWord(NumberOrZero(text)); }

QByteArray ValToLong(double value) {
    double r = DecimalText::RoundHalfEven(value);
    // Maps the device's negative reports back to unsigned: -1 gives 4294967295, which is 0xFF four
    // times.
    if (r < 0.0 && r >= kLongSignedMin) r += kLongRange;
    const qint64 v = static_cast<qint64>(std::clamp(r, 0.0, kLongRange - 1.0));
    return Bytes({v, v >> 8, v >> 16, v >> 24});
}

QByteArray ValToLong(const QString& text) { return ValToLong(NumberOrZero(text)); }

// Example: phase -3 and gain 5 give phase 253, so 253*256+5 = 64773. Gain ends in the low byte and
// phase in the high byte.
int PackGainPhase(const QString& phaseText, const QString& gainText) {
    qint64 phase = DecimalText::RoundedValue(phaseText, -65536, 65535);
    qint64 gain = DecimalText::RoundedValue(gainText, -65536, 65535);
    if (phase < 0) phase += 256;
    if (gain < 0) gain += 256;
    return static_cast<int>(phase * 256 + gain);
}

// Checks run in this order: unknown slot, empty text, any 32-bit value, the no-date text, then
// acceptance by ValueRange. Only a refused text goes on to the reasons below.
QString CheckEncodable(int slot, const QString& text, int ActLanguage) {
    const int lang = ActLanguage;
    if (slot < ParamCatalog::kFirst || slot > ParamCatalog::kLast) {
        return Tr(lang, "unbekannter Parameter", "unknown parameter");
    }
    if (text.isEmpty()) return {};
    const ParamDef& def = ParamCatalog::At(slot);
    // The device reports 32-bit values above 2147483647 as negative numbers; they go back as read.
    if (def.DSize == 32) return CheckLong(text, lang);
    if (def.DSize == 1 && text.trimmed() == QLatin1String("0.0.0000")) return {};
    // Blanks alone are not taken as "no value" here, even though NormaliseTyped would turn them
    // into the empty text; such a text falls through to a reason.
    if (!text.trimmed().isEmpty() && NormaliseTyped(slot, text)) return {};

    const ValueRange range = RangeOf(slot);
    if (range.date) return CheckDate(text, lang);
    const std::optional<double> number = DecimalText::Value(text);
    if (!number) return NotANumber(lang);
    // For example, "2.5" is refused here.
    if (*number != DecimalText::RoundHalfEven(*number))
        return Tr(lang, "keine ganze Zahl", "not a whole number");
    // For example, "-3" for an unsigned 8-bit parameter gets this reason rather than a range.
    if (*number < 0 && range.lo == 0 && def.DSize == 8)
        return Tr(lang, "negative Werte sind nicht zulässig", "negative values are not allowed");
    // Left is a whole number beyond the range, for example "300" for 0..255.
    return Tr(lang, "außerhalb ", "outside ") + range.Text(lang);
}

QString CheckUploadData(int slot, const ShadowMemory& shadow, int ActLanguage) {
    // Passes the bad slot on so that the reason is "unknown parameter".
    if (slot < ParamCatalog::kFirst || slot > ParamCatalog::kLast)
        return CheckEncodable(slot, {}, ActLanguage);
    QList<int> members{slot};
    if (IsSharedAddress(slot))
        members = {ParamCatalog::SystemAddress, ParamCatalog::OemCode, ParamCatalog::ProdGrp};
    if (IsGainPhase(slot)) members = {ParamCatalog::GainComp, ParamCatalog::PhaseComp};
    for (int member : members) {
        // An empty member of a shared packet travels as 0 (a file may leave it open with "?").
        const QString reason = CheckEncodable(member, shadow.ShadowValues[member], ActLanguage);
        if (!reason.isEmpty()) return ParamCatalog::At(member).Name + QStringLiteral(": ") + reason;
    }
    return {};
}

QByteArray EncodeUploadData(int slot, const ShadowMemory& shadow) {
    if (slot < ParamCatalog::kFirst || slot > ParamCatalog::kLast) return {};
    const auto& values = shadow.ShadowValues;
    // Four bytes: the address word (low, high), then one byte each for the OEM code and the
    // product group.
    if (IsSharedAddress(slot)) {
        return ValToWord(values[ParamCatalog::SystemAddress]) + ValToByte(values[ParamCatalog::OemCode]) +
               ValToByte(values[ParamCatalog::ProdGrp]);
    }
    if (IsGainPhase(slot)) {
        // PackGainPhase takes phase first, so the word's high byte is phase.
        return ValToWord(PackGainPhase(values[ParamCatalog::PhaseComp], values[ParamCatalog::GainComp]));
    }
    const QString& text = values[slot];
    // The range -10..10 travels as 0..20: -3 is sent as 7.
    if (slot == ParamCatalog::FreqComp) return ValToByte(NumberOrZero(text) + 10.0);

    const ParamDef& def = ParamCatalog::At(slot);
    switch (def.DSize) {
        case 1:
            return EncodeDate(text);
        case 16: {
            double v = DecimalText::RoundHalfEven(NumberOrZero(text));
            // A signed -1 becomes 65535 and is sent as 0xFF, 0xFF.
            if (def.isSigned() && v < 0.0) v += 65536.0;
            return ValToWord(v);
        }
        case 32:
            return ValToLong(text);
        default: {
            // Rounded before the sign is looked at, so -0.4 is sent as 0 rather than as 256 -> 255.
            double v = DecimalText::RoundHalfEven(NumberOrZero(text));
            // For example, -1 is sent as 255 and -128 as 128.
            if (def.isSigned() && v < 0.0) v += 256.0;
            return ValToByte(v);
        }
    }
}

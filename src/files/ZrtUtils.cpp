/*
 * Converts between a unit's system address, OEM code and product group and a ten-character serial
 * number, and gives the production number its unsigned reading. MakeSerialNumber picks one of
 * three forms: a five-character prefix plus the address, a coded form whose address is bit-15
 * stepped, complemented and scattered behind a prefix with a check digit, or product group plus
 * OEM code plus address. The SerialTo functions recognise each form by its leading characters and
 * read it back. EncodeCodedSerial and DecodedDigits share kCodedPositions, and Bit15Step is its
 * own inverse, so a coded serial decodes to the address it was made from.
 */
#include "files/ZrtUtils.h"

#include <QStringList>
#include <bit>

#include "files/ScdParser.h"

namespace ZrtUtils {

namespace {

// A serial whose first two characters are one of these texts carries a product group; the SerialTo
// functions test this form before any prefix.
const QStringList kProductGroups = {QStringLiteral("45"), QStringLiteral("48"), QStringLiteral("96"),
                                    QStringLiteral("95"), QStringLiteral("25")};

struct CodedPrefix {
    int oemCode;
    int prefix;
};
// OEM code to serial prefix; 9880 is the only four-digit prefix, which IsCodedPrefix leaves out
// with its below-1000 test.
constexpr CodedPrefix kCodedPrefixes[] = {
    {255, 999}, {254, 983},  {253, 984}, {252, 985}, {251, 986},
    {250, 987}, {249, 9880}, {248, 989}, {247, 990},
};

// Weights of digits 1..9 for the check digit.
constexpr int kCheckWeights[] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
// Where the six coded digits (most significant first) stand, 1-based.
constexpr int kCodedPositions[] = {9, 4, 7, 5, 8, 6};

// The magnitude is zero-padded to `width` and a minus sign put before it, so Padded(-7, 3) gives
// "-007"; wider values are not cut, so Padded(123456, 5) gives "123456".
QString Padded(qint64 value, int width) {
    if (value < 0) return QLatin1Char('-') + QString::number(-value).rightJustified(width, QLatin1Char('0'));
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// The digit at 1-based `position`; a character that is not a digit counts 0.
int DigitAt(const QString& s, int position) {
    // `position` must lie within the text; every caller checks the length first.
    const QChar c = s.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

qint64 Number(const QString& text) { return static_cast<qint64>(LeadingNumber(text)); }

// Only the first two characters are compared, so a text shorter than two characters never matches.
bool HasProductGroup(const QString& serial) { return kProductGroups.contains(serial.left(2)); }

bool IsCodedPrefix(const QString& serial) {
    const QString head = serial.left(3);
    for (const CodedPrefix& p : kCodedPrefixes)
        if (p.prefix < 1000 && QString::number(p.prefix) == head) return true;
    return false;
}

// Undoes the placement of EncodeCodedSerial: the digit at each of positions 9, 4, 7, 5, 8, 6 is
// taken from 9 and the six results form a number, most significant first.
qint64 DecodedDigits(const QString& serial) {
    qint64 v = 0;
    for (int position : kCodedPositions) v = v * 10 + (9 - DigitAt(serial, position));
    return v;
}

}  // namespace

// Example: 0x0001 has one set bit in bits 0..14, an odd count, so bit 15 is set, giving 0x8001
// (32769); stepping 0x8001 sees the same low bits and clears bit 15 again.
quint16 Bit15Step(qint64 address) {
    const auto v = static_cast<quint16>(address & 0xFFFF);
    const bool odd = std::popcount(static_cast<unsigned>(v & 0x7FFF)) % 2 == 1;
    return odd ? static_cast<quint16>(v ^ 0x8000) : v;
}

namespace {
// The step on a decoded value, which may exceed 16 bits: only bit 15 changes.
qint64 Bit15StepWide(qint64 v) { return (v & ~qint64(0xFFFF)) | Bit15Step(v); }
}  // namespace

SerialNumber MakeSerialNumber(qint32 address, int oemCode, int prodGrp, const QString& prodGrpText,
                              int DataConfigID) {
    SerialNumber result;
    if (address != 0 && prodGrp == 0) {
        if (oemCode >= 0 && oemCode <= 2) {
            // OEM codes 0, 1 and 2 select "98200", "98100" and "98000"; e.g. OEM code 1 and
            // address 42 give "9810000042".
            static const char* kShort[] = {"98200", "98100", "98000"};
            result.text = QString::fromLatin1(kShort[oemCode]) + Padded(address, 5);
            return result;
        }
        for (const CodedPrefix& p : kCodedPrefixes)
            if (p.oemCode == oemCode) {
                result.text = EncodeCodedSerial(p.prefix, address);
                return result;
            }
        // An OEM code with neither a short nor a coded prefix gives no text when DataConfigID is
        // zero or less; otherwise the "98200" form with oemRefused set.
        if (DataConfigID <= 0) return result;
        result.oemRefused = true;
        result.text = QStringLiteral("98200") + Padded(address, 5);
        return result;
    }
    // Example: group text "45", OEM code 7, address 123 and DataConfigID 2 give "4500700123";
    // address zero, a group text not in the list or DataConfigID below 2 leave the text empty.
    if (kProductGroups.contains(prodGrpText) && address != 0 && DataConfigID >= 2)
        result.text = prodGrpText + Padded(oemCode, 3) + Padded(address, 5);
    return result;
}

// Example: EncodeCodedSerial(999, 1) steps 1 to 32769, writes its digits "032769" complemented at
// positions 9, 4, 7, 5, 8, 6 to get "999620739", and the check digit 8 makes "9996207398".
QString EncodeCodedSerial(int prefix, qint64 address) {
    const quint16 v = Bit15Step(address);
    // Example: EncodeCodedSerial(9880, 1) gives "988032769H", the stepped value in plain decimal
    // with no check digit.
    if (prefix == 9880) return QStringLiteral("9880") + QString::number(v) + QLatin1Char('H');
    QString serial = QString::number(prefix) + QStringLiteral("0000000");
    const QString digits = Padded(v, 6);
    // The stepped value is at most 65535, so six digits hold it; each digit d is written as 9 - d
    // at its position.
    for (int i = 0; i < 6; ++i)
        serial[kCodedPositions[i] - 1] =
            QLatin1Char(static_cast<char>('0' + 9 - (digits[i].unicode() - '0')));
    // The tenth character is set last because the check digit is computed over the nine before it.
    serial[9] = QLatin1Char(static_cast<char>('0' + SerialCheckDigit(serial)));
    return serial;
}

// Example: "999620739" weighs to 190; 190 mod 11 is 3, so the digit is 8. Remainders 0 and 1 both
// give 0, so the result is always a single digit.
int SerialCheckDigit(const QString& serial) {
    int sum = 0;
    for (int i = 0; i < 9 && i < serial.size(); ++i) sum += kCheckWeights[i] * DigitAt(serial, i + 1);
    const int r = sum % 11;
    return r <= 1 ? 0 : 11 - r;
}

bool IsCodedSerial(const QString& serial) {
    // The tenth character must equal the check digit of the first nine: "9996207398" passes,
    // "9996207397" does not.
    return serial.size() == 10 && IsCodedPrefix(serial) &&
           SerialCheckDigit(serial) == Number(serial.mid(9, 1));
}

QString SerialToSysAdr(const QString& serial) {
    if (serial.size() != 10) return {};
    if (HasProductGroup(serial)) {
        const qint64 v = Number(serial.right(5));
        // Product-group serials hold the address in their last five digits; a value above 16 bits
        // gives no address.
        return v < 65536 ? QString::number(v) : QString();
    }
    for (const char* head : {"98000", "98100", "98200"})
        if (serial.startsWith(QLatin1String(head))) return QString::number(Number(serial.right(5)));
    // Example: "988032769H" yields "032769", and the step turns 32769 back into 1; digits above
    // the low 16 bits are kept.
    if (serial.startsWith(QLatin1String("9880")))
        return QString::number(Bit15StepWide(Number(serial.mid(3, 6).trimmed())));  // characters 4 to 9
    if (IsCodedPrefix(serial)) {
        // A coded prefix with a wrong check digit gives no address rather than a wrongly decoded
        // one.
        if (!IsCodedSerial(serial)) return {};
        return QString::number(Bit15StepWide(DecodedDigits(serial)));
    }
    return {};
}

QString SerialToOemCode(const QString& serial) {
    if (serial.size() != 10) return {};
    if (HasProductGroup(serial)) return QString::number(Number(serial.mid(2, 3)));
    static const QList<QPair<QString, QString>> kByPrefix = {
        {QStringLiteral("98000"), QStringLiteral("2")},  {QStringLiteral("98100"), QStringLiteral("1")},
        {QStringLiteral("98200"), QStringLiteral("0")},  {QStringLiteral("983"), QStringLiteral("254")},
        {QStringLiteral("984"), QStringLiteral("253")},  {QStringLiteral("985"), QStringLiteral("252")},
        {QStringLiteral("986"), QStringLiteral("251")},  {QStringLiteral("987"), QStringLiteral("250")},
        {QStringLiteral("9880"), QStringLiteral("249")}, {QStringLiteral("989"), QStringLiteral("248")},
        {QStringLiteral("990"), QStringLiteral("247")},
    };
    // Any ten-character text that matches none of these prefixes, the 999 prefix included, reads
    // as OEM code 255.
    for (const auto& [prefix, code] : kByPrefix)
        if (serial.startsWith(prefix)) return code;
    return QStringLiteral("255");
}

QString SerialToProdGrp(const QString& serial) {
    if (serial.size() != 10) return {};
    // Any ten-character serial without a listed product group reads as group "0".
    return HasProductGroup(serial) ? serial.left(2) : QStringLiteral("0");
}

QString ShowInternalAddress(const QString& serial) {
    // Nine characters suffice because the last coded position is 9; neither the prefix nor the
    // check digit is tested here.
    if (serial.size() < 9) return {};
    QString digits;
    for (int position : kCodedPositions) digits += QString::number(9 - DigitAt(serial, position));
    return digits;
}

QString ProductionNumberForField(const QString& pending) {
    if (pending.isEmpty()) return {};
    const double v = LeadingNumber(pending);
    if (v >= 0) return pending;
    // Only the device's own 32-bit range has an unsigned reading; anything further below is shown as held.
    if (v < -2147483648.0) return pending;
    // Example: "-1" becomes 4294967295, the same 32 bits read as unsigned.
    return QString::number(static_cast<qint64>(v) & 0xFFFFFFFFLL);
}

QString ProductionNumberFromField(const QString& typed) {
    // Only the size is tested: any value up to 4294967296 is kept exactly as typed.
    return LeadingNumber(typed) > 4294967296.0 ? QString() : typed;
}

}  // namespace ZrtUtils

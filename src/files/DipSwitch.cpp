/*
 * Turns a system address into a drawing plan of two banks of eight switches, and into byte labels,
 * so the widget only paints. PlanDip splits the usable box into 18 columns: columns 0-7 hold bits
 * 0-7, columns 8-9 are a gap, and columns 10-17 hold bits 8-15. Each switch gets a dark half and a
 * light half.
 */
#include "files/DipSwitch.h"

#include <algorithm>
#include <cmath>

namespace {

// The bits as a number; the caller's strings hold at most 16 characters.
quint64 BitsValue(const QString& bits) {
    quint64 value = 0;
    // Any character other than '1' counts as 0, so "1010" gives 10.
    for (QChar ch : bits) value = (value << 1) | (ch == QLatin1Char('1') ? 1u : 0u);
    return value;
}

// One bank: bits `first`..`first`+7 in columns `first`+`offset` on, dark half on top for a 1.
QString PlanBank(DipPlan& plan, qint64 v, int first, int columnOffset) {
    QString bits;
    const int half = plan.H / 2;
    for (int b = first; b < first + 8; ++b) {
        const bool set = BitIsSet(v, b);
        const int column = b + columnOffset;
        const int left = column * plan.c;
        const int right = (column + 1) * plan.c;
        const auto top = set ? DipPlan::Shade::Dark : DipPlan::Shade::Light;
        const auto bottom = set ? DipPlan::Shade::Light : DipPlan::Shade::Dark;
        plan.fills.append({QRect(QPoint(left, 0), QPoint(right, half)), top});
        plan.fills.append({QRect(QPoint(left, half), QPoint(right, plan.H)), bottom});
        // Prepending makes the string run from bit first+7 down to bit first. For 0x00A5 the low
        // bank reads "10100101".
        bits.prepend(set ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return bits;
}

}  // namespace

// Bits outside 0..62 count as not set.
bool BitIsSet(qint64 value, int bit) { return bit >= 0 && bit < 63 && ((value >> bit) & 1) != 0; }

QString BinToDec(const QString& bits) { return QString::number(BitsValue(bits)); }

QString BinToHex(const QString& bits) { return QString::number(BitsValue(bits), 16).toUpper(); }

QString DipByteLabel(const QString& bits) {
    return BinToHex(bits).rightJustified(2, QLatin1Char('0')) + QStringLiteral("(h) = ") + BinToDec(bits) +
           QStringLiteral("(d)");
}

DipPlan PlanDip(int scaleWidth, int scaleHeight, qint64 v) {
    DipPlan plan;
    plan.W = std::max(0, scaleWidth - 10);
    plan.H = std::max(0, scaleHeight - 10);
    // A column is one eighteenth of the usable width, rounded. A box 200 units wide gives W 190
    // and c 11.
    plan.c = static_cast<int>(std::lround(plan.W / 18.0));

    // A value of 65536 or more draws no switches and leaves both bit strings empty.
    if (v < DipPlan::kNoAddress) {
        plan.lowBits = PlanBank(plan, v, 0, 0);
        plan.highBits = PlanBank(plan, v, 8, 2);
    }
    // Separators go at columns 1 to 17, except 9, which is the middle of the gap between the
    // banks.
    for (int k = 1; k <= 17; ++k)
        if (k != 9) plan.lines.append(QLine(k * plan.c, 0, k * plan.c, plan.H));
    plan.outlines.append(QRect(QPoint(0, 0), QPoint(8 * plan.c, plan.H)));
    plan.outlines.append(QRect(QPoint(10 * plan.c, 0), QPoint(18 * plan.c, plan.H)));
    return plan;
}

qint64 DipValueFromText(const QString& pendingSystemAddress) {
    const QString text = pendingSystemAddress.trimmed();
    bool numeric = false;
    const qint64 value = text.toLongLong(&numeric);
    // Text that toLongLong rejects, e.g. "12a", gives 65536 just as empty text does. A number
    // above 65535 also draws as missing.
    return !text.isEmpty() && numeric ? value : DipPlan::kNoAddress;
}

bool DipLabelsShown(int blnAuthLevel) {
    return blnAuthLevel == 40 || blnAuthLevel == 50 || blnAuthLevel == 60;
}

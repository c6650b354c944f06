#pragma once

#include <QLine>
#include <QList>
#include <QRect>
#include <QString>

// The system address as two banks of eight DIP switches: what to draw, in the box's own units.
// The widget only paints this plan, so the geometry and colours are tested without a window.

// True when bit `bit` of `value` is 1.
bool BitIsSet(qint64 value, int bit);
// A string of "0"/"1", most significant bit first, as a decimal text; "0" when all bits are 0.
QString BinToDec(const QString& bits);
// The same as upper-case hexadecimal, four bits per digit, leading zeros dropped; "0" when all bits are 0.
QString BinToHex(const QString& bits);
// "A5(h) = 165(d)": one byte's bit string as two hex digits and in decimal.
QString DipByteLabel(const QString& bits);

struct DipPlan {
    enum class Shade { Dark, Light };
    struct Fill {
        QRect rect;  // corners inclusive
        Shade shade;
    };
    static constexpr int kDarkGrey = 80;  // red = green = blue
    static constexpr int kLightGrey = 220;
    // The value that stands for a missing address: nothing but the frame is drawn.
    static constexpr qint64 kNoAddress = 65536;

    int W = 0;  // usable width and height, column width
    int H = 0;
    int c = 0;
    QList<Fill> fills;      // the switch halves, low bank first
    QList<QLine> lines;     // black separators
    QList<QRect> outlines;  // black outline boxes of the two banks
    // Bit strings of the two bytes (bit 7 first), empty for a missing address.
    QString lowBits;
    QString highBits;
};

// `DrawDip`'s geometry for a box of `scaleWidth` x `scaleHeight` units and the value `v`.
DipPlan PlanDip(int scaleWidth, int scaleHeight, qint64 v);

// The value `ShadowToDip` draws for a pending system address text: its number, or 65536 when the
// text is empty or no number.
qint64 DipValueFromText(const QString& pendingSystemAddress);

// Whether the view writes the byte labels at this user level (Service and above).
bool DipLabelsShown(int blnAuthLevel);

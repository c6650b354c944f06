#pragma once

#include <QString>
#include <optional>

// What a parameter can hold: exactly the values that its packet encoding carries to the device and
// the device's answer carries back unchanged. A value outside it would be written as something
// else (300 as 255, 2.5 as 2, FreqComp 11 as 21), so it is refused where it is typed.
struct ValueRange {
    bool date = false;  // DD.MM.YYYY; lo and hi are then years
    qint64 lo = 0;
    qint64 hi = 0;

    // "0..255", "-10..10", "DD.MM.YYYY, 2001..2254" (the years a date byte carries both ways).
    QString Text(int ActLanguage) const;
};

// The range of catalogue number `slot` (0..62).
ValueRange RangeOf(int slot);

// The value as it is stored and sent when the typed text lies within the slot's range: blanks
// trimmed and the number written plainly ("+05" gives "5"), so that it compares equal to what the
// device reports. The empty text (no value) stays empty. Nothing when the text is refused.
std::optional<QString> NormaliseTyped(int slot, const QString& typed);

// Whether a text being typed into a field of the slot is a value within its range or the start of
// one: digits, a minus first where the range holds negative numbers, the empty text. Typing on can
// only move a number away from 0, so a number already beyond the range's end on its side is none.
// Whole-number ranges only; a date is never typed into a field of its own.
bool StartOfValue(int slot, const QString& typed);

// Why the typed text is refused: a message naming the parameter, the text and the allowed range,
// in the language ActLanguage (1 = German); empty when it is accepted.
QString RefusalOfTyped(int slot, const QString& typed, int ActLanguage);

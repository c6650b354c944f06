#pragma once

#include <QList>
#include <QString>

#include "params/Dialogs.h"
#include "params/ShadowMemory.h"

// What becomes of values outside the ranges their descriptions state (RangeTable). Only values that
// are typed, given on the command line or loaded from a file come here; what the device reports is
// its own and never judged.

// The user level from which on such values may be taken, after a question.
constexpr int kOutOfRangeLevel = 60;

struct OutOfRangeValue {
    int slot;
    QString value;
};

// Where the values come from, for the wording: a typed one (or one given on the command line), or
// those of a loaded file.
enum class RangeOrigin { Typed, File };

// Below Development level the values are refused with a message. At Development level a question
// asks whether to take them; No, the safe answer, keeps them out. True when they may be used (at
// once for an empty list).
bool TakeOutOfRange(const QList<OutOfRangeValue>& values, RangeOrigin origin, int authLevel, int ActLanguage,
                    Dialogs& dialogs);

// The title of those messages and of the question, by which the command line tells them apart.
QString OutOfRangeTitle(int ActLanguage);

// The loaded file's values that the working copy would take (a parameter the device has) and that
// lie outside their ranges, in catalogue order.
QList<OutOfRangeValue> FileValuesOutOfRange(const ShadowMemory& shadow);

// The loader's step before the file's values become the working copy: values outside their ranges
// are left out (as if the file did not hold them) unless TakeOutOfRange takes them.
void LeaveOutFileValuesOutOfRange(ShadowMemory& shadow, int authLevel, int ActLanguage, Dialogs& dialogs);

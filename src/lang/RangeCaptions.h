#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the meaningful ranges (values outside the range a description states, typed or
// loaded from a file), of the Configuration tab's fields as they are typed and of the packet
// console's hexadecimal fields.
QList<CaptionEntry> RangeCaptionEntries();

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts that make every window speak the language in force: captions of controls that had
// fixed English ones, the diagnostic windows, status-bar panels, the packet log's field names,
// file filters, and the accessible names of controls that carry no caption of their own.
QList<CaptionEntry> WindowCaptionEntries();

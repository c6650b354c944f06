#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the session log: the one note that the log cannot be written.
QList<CaptionEntry> SupportCaptionEntries();

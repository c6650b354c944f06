#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the desktop's own safeguards: the question before unsaved edits are lost, the steps
// the progress window names, the write preview's counts.
QList<CaptionEntry> DesktopCaptionEntries();

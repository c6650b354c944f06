#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the session log (the one note that it cannot be written), the port doctor (its findings
// and advice), the support bundle and the menu entries that offer both beside the About box.
QList<CaptionEntry> SupportCaptionEntries();

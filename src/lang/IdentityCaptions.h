#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// The texts of the identity rule: what a write keeps of a unit's identity, the preview's choice to
// give the unit the file's identity, and the command line's --clone-identity.
QList<CaptionEntry> IdentityCaptionEntries();

#pragma once

#include <QList>

#include "lang/CaptionTable.h"

// What velmora-cli says about the records: a unit without any, how many were checked, sent or
// exported, a record that does not match, and a central database that is missing or away.
QList<CaptionEntry> RecordsCliCaptionEntries();

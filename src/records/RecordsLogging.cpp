/*
 * Defines the records logging category; messages below warning are off unless logging rules enable
 * them.
 */
#include "records/RecordsLogging.h"

Q_LOGGING_CATEGORY(lcRecords, "velmora.records", QtWarningMsg)

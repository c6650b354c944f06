/*
 * Defines the params logging category, whose default threshold is warnings.
 */
#include "params/ParamsLogging.h"

Q_LOGGING_CATEGORY(lcParams, "velmora.params", QtWarningMsg)

/*
 * Defines the lcSim logging category, which shows warnings and above by default.
 */
#include "sim/SimLogging.h"

Q_LOGGING_CATEGORY(lcSim, "velmora.sim", QtWarningMsg)

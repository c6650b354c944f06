/*
 * Defines the lcCli logging category "velmora.cli", which shows warnings and above by default.
 */
#include "cli/CliLogging.h"

Q_LOGGING_CATEGORY(lcCli, "velmora.cli", QtWarningMsg)

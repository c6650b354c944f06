/*
 * Defines the link logging category, showing warnings and above by default.
 */
#include "link/LinkLogging.h"

Q_LOGGING_CATEGORY(lcLink, "velmora.link", QtWarningMsg)

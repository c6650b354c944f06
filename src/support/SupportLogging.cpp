#include "support/SupportLogging.h"

Q_LOGGING_CATEGORY(lcSupport, "velmora.support", QtWarningMsg)

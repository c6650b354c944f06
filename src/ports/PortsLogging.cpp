/*
 * Defines the ports logging category; messages below warning level are off by default.
 */
#include "ports/PortsLogging.h"

Q_LOGGING_CATEGORY(lcPorts, "velmora.ports", QtWarningMsg)

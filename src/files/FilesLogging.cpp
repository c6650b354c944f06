/*
 * Defines the logging category for file handling. Messages below warning level are off by default.
 */
#include "files/FilesLogging.h"

Q_LOGGING_CATEGORY(lcFiles, "velmora.files", QtWarningMsg)

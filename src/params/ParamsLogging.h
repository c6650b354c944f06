#pragma once

#include <QLoggingCategory>

// Messages of the params folder ("velmora.params"). Debug and info are off unless a session log takes them
// (or QT_LOGGING_RULES asks for them); warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcParams)

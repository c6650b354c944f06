#include "lang/SupportCaptions.h"

using namespace Qt::Literals::StringLiterals;

QList<CaptionEntry> SupportCaptionEntries() {
    return {
        // %1: why (the folder and the system's reason); the transfer goes on unlogged.
        TextEntry("status.sessionLog", u"No session log: %1"_s, u"Kein Sitzungsprotokoll: %1"_s),
    };
}

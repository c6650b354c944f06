#include "cli/CliTexts.h"

#include <cstring>

namespace {

struct Text {
    const char* key;
    const char16_t* en;
    const char16_t* de;
};

constexpr Text kTexts[] = {
    {"unknownParameter", u"Unknown parameter: %1", u"Unbekannter Parameter: %1"},
    {"notEditable", u"%1 cannot be changed at this level or on this device type.",
     u"%1 kann auf dieser Stufe oder bei diesem Gerätetyp nicht geändert werden."},
    {"needsYes", u"%1 is an adjusted value: it is only overwritten with --yes.",
     u"%1 ist ein Abgleichwert: er wird nur mit --yes überschrieben."},
    {"notAccepted", u"%1 = %2 was not accepted.", u"%1 = %2 wurde nicht übernommen."},
    {"readFailed", u"The read did not complete: time-out or refused request.",
     u"Das Lesen wurde nicht beendet: Zeitüberschreitung oder abgelehnte Anfrage."},
    {"writeFailed", u"The write did not complete: time-out or refused packet.",
     u"Das Schreiben wurde nicht beendet: Zeitüberschreitung oder abgelehntes Paket."},
    {"writeNotRun", u"Nothing was written: the device is not the one that was read.",
     u"Es wurde nichts geschrieben: das Gerät ist nicht das gelesene."},
    {"answer.yes", u"Yes", u"Ja"},
    {"answer.no", u"No", u"Nein"},
    {"answer.cancel", u"Cancel", u"Abbrechen"},
    {"answer.ok", u"OK", u"OK"},
};

}  // namespace

QString CliText(const char* key, int ActLanguage) {
    for (const Text& text : kTexts)
        if (std::strcmp(text.key, key) == 0) return QString::fromUtf16(ActLanguage == 1 ? text.de : text.en);
    return QString::fromLatin1(key);
}

#include "params/ParamShownInfo.h"

#include "params/ParamCatalog.h"

namespace {

struct ShownText {
    int slot;
    const char* catalogue;  // the English text the catalogue holds
    const char* shown;
};

// Slots 8 and 12 (ChannelStart, ChannelStep) have no name of their own in the slot list.
const ShownText kShownEnglish[] = {
    {8, "(1-67) Typ=1", "(1-67) typically 1"},
    {ParamCatalog::ChannelStop, "(1-67) Typ=67", "(1-67) typically 67"},
    {12, "Typ=1", "typically 1"},
    {ParamCatalog::ProductionDate, "(z.B. 01.01.2001) Production date", "(e.g. 01.01.2001) Production date"},
};

}  // namespace

QString ShownParamInfo(int slot, const QString& info, int ActLanguage) {
    if (ActLanguage == 1) return info;
    for (const ShownText& text : kShownEnglish)
        if (text.slot == slot && info == QLatin1String(text.catalogue))
            return QString::fromLatin1(text.shown);
    return info;
}

/*
 * Supplies the typed-text rules for two Configuration tab fields. Each rule pairs a control's
 * object name with an acceptance test and a refusal message, all held in a constant array that is
 * handed out as a span.
 */
#include "core/ConfigFieldRules.h"

#include <QRegularExpression>

#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"
#include "params/ValueRange.h"

namespace {

// Ten digits in every form; the 9880 form writes the address without padding and ends in "H".
bool SerialNumberAccepts(const QString& text) {
    // The empty text and any partial entry match. "9880" + "12345" + "H" is accepted, while 9880
    // followed by six digits and "H" is refused.
    static const QRegularExpression kSerial(QStringLiteral("^(\\d{0,10}|9880\\d{0,5}[Hh])$"));
    return kSerial.match(text).hasMatch();
}

QString SerialNumberRefusal(const QString& text, int ActLanguage) {
    return Caption(QStringLiteral("msg.serialTyped"), ActLanguage).arg(text);
}

bool ProductionNumberAccepts(const QString& text) {
    // StartOfValue is given the catalog slot, so a partly typed production number passes while it
    // can still grow into a valid value.
    return StartOfValue(ParamCatalog::ProductionNumber, text);
}

QString ProductionNumberRefusal(const QString& text, int ActLanguage) {
    const int slot = ParamCatalog::ProductionNumber;
    return Caption(QStringLiteral("msg.range.whole"), ActLanguage)
        .arg(ParamCatalog::At(slot).Name, text, RangeOf(slot).Text(ActLanguage));
}

constexpr TypedFieldRule kRules[] = {
    {"txtSerialnumber", SerialNumberAccepts, SerialNumberRefusal},
    {"txtProductionNumber", ProductionNumberAccepts, ProductionNumberRefusal},
};

}  // namespace

std::span<const TypedFieldRule> ConfigurationFieldRules() { return kRules; }

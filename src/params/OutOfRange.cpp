/*
 * Decides whether values outside their meaningful ranges may be used, and applies that decision to
 * a loaded file's values. TakeOutOfRange lists each value with its name, range and description,
 * then either refuses with a message or asks Yes/No, depending on the user level.
 * FileValuesOutOfRange collects the file values that the device would take, and
 * LeaveOutFileValuesOutOfRange clears them when they are not taken.
 */
#include "params/OutOfRange.h"

#include <QStringList>

#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"
#include "params/RangeTable.h"

QString OutOfRangeTitle(int ActLanguage) {
    return Caption(QStringLiteral("msg.outOfRange.title"), ActLanguage);
}

bool TakeOutOfRange(const QList<OutOfRangeValue>& values, RangeOrigin origin, int authLevel, int ActLanguage,
                    Dialogs& dialogs) {
    if (values.isEmpty()) return true;
    const int lang = ActLanguage;
    QStringList items;
    for (const OutOfRangeValue& v : values) {
        const ParamDef& def = ParamCatalog::At(v.slot);
        const MeaningfulRange* range = MeaningfulRangeOf(v.slot);
        // A slot with no range entry gets an empty span in its item text.
        const QString span = range ? QStringLiteral("%1..%2").arg(range->lo).arg(range->hi) : QString();
        items.append(Caption(QStringLiteral("msg.outOfRange.item"), lang)
                         .arg(def.Name, v.value.trimmed(), span, def.Info(lang)));
    }
    const QString list = items.join(QStringLiteral("\r\n"));
    // The caption key is this prefix plus "refused" or "question", for example
    // "msg.outOfRange.file.question".
    const QString base = origin == RangeOrigin::File ? QStringLiteral("msg.outOfRange.file.")
                                                     : QStringLiteral("msg.outOfRange.typed.");
    // Level 59 gets only the refusal; level 60 and above gets the question.
    if (authLevel < kOutOfRangeLevel) {
        dialogs.MsgBox(Caption(base + QStringLiteral("refused"), lang).arg(list), MsgButtons::Ok,
                       MsgIcon::Warning, OutOfRangeTitle(lang));
        return false;
    }
    return dialogs.MsgBox(Caption(base + QStringLiteral("question"), lang).arg(list), MsgButtons::YesNo,
                          MsgIcon::Warning, OutOfRangeTitle(lang)) == MsgAnswer::Yes;
}

QList<OutOfRangeValue> FileValuesOutOfRange(const ShadowMemory& shadow) {
    QList<OutOfRangeValue> found;
    for (const MeaningfulRange& range : MeaningfulRanges()) {
        // Only slots that have a range entry are checked; other slots are never reported here.
        const QString& value = shadow.FileValues[range.slot];
        if (shadow.ParamForDevice[range.slot] && OutsideMeaningfulRange(range.slot, value))
            found.append({range.slot, value});
    }
    return found;
}

void LeaveOutFileValuesOutOfRange(ShadowMemory& shadow, int authLevel, int ActLanguage, Dialogs& dialogs) {
    const QList<OutOfRangeValue> outside = FileValuesOutOfRange(shadow);
    if (TakeOutOfRange(outside, RangeOrigin::File, authLevel, ActLanguage, dialogs)) return;
    // The one question covered the whole list, so a single No (or a refusal) clears every listed
    // value, not just some.
    for (const OutOfRangeValue& v : outside) shadow.FileValues[v.slot].clear();
}

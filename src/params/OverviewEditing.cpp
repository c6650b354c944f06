/*
 * Handles one edit of the overview's value column against the shared working copy. BeginEdit
 * stores the row's old value and checks that the parameter is enabled. EndEdit normalises the
 * typed text, applies the byte and range checks and the OEM rule, marks the parameter, records an
 * undo entry and refreshes the view. UndoLastEdit pops that entry only while the working value
 * still equals what the edit stored, and UnsavedEdits counts marked values that neither the device
 * nor the file holds.
 */
#include "params/OverviewEditing.h"

#include <QRegularExpression>

#include "lang/CaptionTable.h"
#include "params/OutOfRange.h"
#include "params/ParamCatalog.h"
#include "params/RangeTable.h"
#include "params/ValueRange.h"

OverviewEditing::OverviewEditing(ShadowMemory& shadow, const LanguageState& language, DeviceEvents& view,
                                 Dialogs& dialogs, std::function<void()> clearFileData,
                                 const UserLevelState* level)
    : shadow_(shadow),
      language_(language),
      view_(view),
      dialogs_(dialogs),
      clearFileData_(std::move(clearFileData)),
      level_(level) {}

double OverviewEditing::LeadingNumber(const QString& text) {
    // Accepts forms like "12", "-3." or ".5" after blanks. Example: "  42.5 kHz" gives 42.5, while
    // "abc" or "" gives 0.
    static const QRegularExpression kNumber(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = kNumber.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

int OverviewEditing::SlotOfRow(const QString& rowName) {
    const ParamDef& def = ParamCatalog::ByName(rowName);
    // The empty entry also carries number 0: a name it does not know must not reach slot 0.
    if (&def == &ParamCatalog::Empty()) return -1;
    return GetParamDef(rowName, QStringLiteral("Nr")).toInt();
}

bool OverviewEditing::BeginEdit(const QString& rowName, const QString& rowValue) {
    OldListValue = rowValue;
    const int n = SlotOfRow(rowName);
    return n >= 0 && shadow_.ParamEnabled[n];
}

OverviewEditing::EditResult OverviewEditing::EndEdit(const QString& rowName, const QString& typedText) {
    const int n = SlotOfRow(rowName);
    if (n < 0) return {typedText, false};

    // Only what the parameter can carry to the device and back is taken; anything else would be
    // written as a different value. The old value stays and nothing is marked.
    const std::optional<QString> value = NormaliseTyped(n, typedText);
    if (!value) {
        const int lang = language_.ActLanguage;
        dialogs_.MsgBox(RefusalOfTyped(n, typedText, lang), MsgButtons::Ok, MsgIcon::Warning,
                        Caption(QStringLiteral("msg.range.title"), lang));
        // refused is true here, so the row is rebuilt from the unchanged working value.
        return {shadow_.ShadowValues[n], true};
    }
    // Within what the bytes carry, but outside what the description states: refused below
    // Development level, asked about at it.
    if (OutsideMeaningfulRange(n, *value) &&
        !TakeOutOfRange({{n, *value}}, RangeOrigin::Typed, level_ ? level_->blnAuthLevel : 0,
                        language_.ActLanguage, dialogs_))
        return {shadow_.ShadowValues[n], true};

    // The after field is filled in only once the edit is kept, from the value actually stored.
    const Undo undo{n, shadow_.ShadowValues[n], shadow_.ParamModified[n], QString(), shadow_.ParamTyped[n]};
    bool refused = false;
    if (n == ParamCatalog::OemCode)
        refused = !StoreOemCode(*value);
    else
        shadow_.ShadowValues[n] = *value;

    // Set even when the OEM rule refused the code; the typed mark and the undo entry follow only
    // an accepted value.
    shadow_.ParamModified[n] = true;
    if (!refused) shadow_.ParamTyped[n] = true;
    // An edit that stores the same text as before adds no undo entry.
    if (!refused && shadow_.ShadowValues[n] != undo.before) {
        undo_.append(undo);
        undo_.last().after = shadow_.ShadowValues[n];
    }
    // When ParamLevelOK is false for this slot, the injected callback clears the loaded file's
    // data.
    if (!shadow_.ParamLevelOK[n]) clearFileData_();
    view_.ShadowToGui();
    return {shadow_.ShadowValues[n], refused};
}

int OverviewEditing::UndoLastEdit() {
    while (!undo_.isEmpty()) {
        const Undo last = undo_.takeLast();
        // A read, a file or a level change has replaced the value since: that edit is gone anyway.
        if (shadow_.ShadowValues[last.slot] != last.after) {
            undo_.clear();
            return -1;
        }
        shadow_.ShadowValues[last.slot] = last.before;
        shadow_.ParamModified[last.slot] = last.modifiedBefore;
        shadow_.ParamTyped[last.slot] = last.typedBefore;
        view_.ShadowToGui();
        return last.slot;
    }
    return -1;
}

int OverviewEditing::UnsavedEdits() const {
    int count = 0;
    // Example: a marked working value "5" with device "4" and file "" counts; the same "5" with
    // file "5" does not.
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (shadow_.ParamForDevice[n] && shadow_.ParamModified[n] && !shadow_.ShadowValues[n].isEmpty() &&
            shadow_.ShadowValues[n] != shadow_.DeviceValues[n] &&
            shadow_.ShadowValues[n] != shadow_.FileValues[n])
            ++count;
    return count;
}

bool OverviewEditing::StoreOemCode(const QString& typedText) {
    const int n = ParamCatalog::OemCode;
    // The rule applies only when ProdGrp holds "0" and the ConfigID equals kRestrictedConfigId;
    // otherwise any text is stored.
    if (shadow_.ShadowValues[ParamCatalog::ProdGrp] != QLatin1String("0") ||
        shadow_.DataConfigID != kRestrictedConfigId) {
        shadow_.ShadowValues[n] = typedText;
        return true;
    }
    const double v = LeadingNumber(typedText);
    // Leading numbers strictly between 2 and 247 (for example 3 or 246.5) are refused, and
    // OldListValue, the row's text before the edit, is put back; 2 and 247 pass.
    if (v > 2 && v < 247) {
        const int lang = language_.ActLanguage;
        dialogs_.MsgBox(Caption(QStringLiteral("msg.oem.text"), lang), MsgButtons::Ok, MsgIcon::Information,
                        Caption(QStringLiteral("msg.oem.title"), lang));
        shadow_.ShadowValues[n] = OldListValue;
        return false;
    }
    shadow_.ShadowValues[n] = typedText;
    return true;
}

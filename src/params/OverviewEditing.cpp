#include "params/OverviewEditing.h"

#include <QRegularExpression>

#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

OverviewEditing::OverviewEditing(ShadowMemory& shadow, const LanguageState& language, MainView& view,
                                 Dialogs& dialogs, std::function<void()> clearFileData)
    : shadow_(shadow),
      language_(language),
      view_(view),
      dialogs_(dialogs),
      clearFileData_(std::move(clearFileData)) {}

double OverviewEditing::LeadingNumber(const QString& text) {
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

    bool refused = false;
    if (n == ParamCatalog::ProductionNumber) {
        shadow_.ShadowValues[n] = LeadingNumber(typedText) <= kProductionNumberLimit ? typedText : QString();
    } else if (n == ParamCatalog::OemCode) {
        refused = !StoreOemCode(typedText);
    } else {
        // No range or format test here: values are examined where they are encoded for sending.
        shadow_.ShadowValues[n] = typedText;
    }

    shadow_.ParamModified[n] = true;
    if (!shadow_.ParamLevelOK[n]) clearFileData_();
    view_.ShadowToGui();
    return {shadow_.ShadowValues[n], refused};
}

bool OverviewEditing::StoreOemCode(const QString& typedText) {
    const int n = ParamCatalog::OemCode;
    if (shadow_.ShadowValues[ParamCatalog::ProdGrp] != QLatin1String("0") ||
        shadow_.DataConfigID != kRestrictedConfigId) {
        shadow_.ShadowValues[n] = typedText;
        return true;
    }
    const double v = LeadingNumber(typedText);
    if (v < 0 || v > 255) return true;  // not a code at all: the working value stays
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

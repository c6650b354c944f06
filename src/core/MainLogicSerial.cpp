// The serial-number and production-number fields of the main window and their edits.
#include "core/MainLogic.h"
#include "files/ScdParser.h"
#include "files/ZrtUtils.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

using ParamCatalog::OemCode;
using ParamCatalog::ProdGrp;
using ParamCatalog::ProductionNumber;
using ParamCatalog::SystemAddress;

namespace {
// Gives the value LeadingNumber reads from the text as a qint64, so a callee can compare it
// against limits such as 65536 before it is narrowed.
qint64 Number(const QString& text) { return static_cast<qint64>(LeadingNumber(text)); }
}  // namespace

// Yields nothing unless the system address, OEM code and product group slots all hold text. The
// product group goes in twice, as a number and as its text, and the config id is passed through
// unchanged.
std::optional<ZrtUtils::SerialNumber> MainLogic::SerialNumberOf(const SlotTable<QString>& values,
                                                                int configId) {
    if (values[SystemAddress].isEmpty() || values[OemCode].isEmpty() || values[ProdGrp].isEmpty()) return {};
    return ZrtUtils::MakeSerialNumber(static_cast<qint32>(Number(values[SystemAddress])),
                                      static_cast<int>(Number(values[OemCode])),
                                      static_cast<int>(Number(values[ProdGrp])), values[ProdGrp], configId);
}

void MainLogic::ShadowToGui() {
    ShadowFlag = true;
    // Only key-level slots 5 and 6 may type a production number; the field stays enabled either
    // way.
    const bool editable = level.blnKeyLevel[5] || level.blnKeyLevel[6];
    view_.SetFieldEditable(QStringLiteral("txtProductionNumber"), editable);

    auto& values = shadow.ShadowValues;
    QString serial;
    // The serial is built from the loaded data's config id, not from the detected device's.
    if (const auto made = SerialNumberOf(values, shadow.DataConfigID)) {
        if (made->oemRefused) {
            const int lang = language.ActLanguage;
            dialogs_.MsgBox(Caption(QStringLiteral("msg.serialOem.text"), lang), MsgButtons::Ok,
                            MsgIcon::Information, Caption(QStringLiteral("msg.serialOem.title"), lang));
            // A refused OEM code is reset to "0" in the shadow values, but the serial text still
            // comes from the number that was made.
            values[OemCode] = QStringLiteral("0");
        }
        serial = made->text;
    }
    // Setting a field's text counts as a change of it, as typing does (without marking values).
    if (serial != controls_.Text(QStringLiteral("txtSerialnumber"))) {
        controls_.SetText(QStringLiteral("txtSerialnumber"), serial);
        txtSerialnumber_Change(serial);
    }

    const QString production = ZrtUtils::ProductionNumberForField(values[ProductionNumber]);
    // The stored production number is brought into the field's form, so the slot and the field
    // hold the same text.
    if (production != values[ProductionNumber]) values[ProductionNumber] = production;
    if (production != controls_.Text(QStringLiteral("txtProductionNumber"))) {
        controls_.SetText(QStringLiteral("txtProductionNumber"), production);
        txtProductionNumber_Change(production);
    }
    // While ShadowFlag is set, the change handlers skip the modified and typed marks, so showing
    // loaded values never counts as an edit.
    ShadowFlag = false;
}

void MainLogic::txtSerialnumber_Change(const QString& text) {
    // The address labels are blanked first, so labels from an earlier serial never stay next to a
    // new one.
    for (const char* name : {"InternalAddress", "ValueHigh", "ValueLow", "DirectAddress"})
        controls_.SetText(QString::fromLatin1(name), QString());
    auto& values = shadow.ShadowValues;
    values[SystemAddress] = ZrtUtils::SerialToSysAdr(text);
    values[OemCode] = ZrtUtils::SerialToOemCode(text);
    values[ProdGrp] = ZrtUtils::SerialToProdGrp(text);

    const int authLevel = level.blnAuthLevel;
    // Only levels 40, 50 and 60 see the decoded addresses.
    const bool technician = authLevel == 40 || authLevel == 50 || authLevel == 60;
    // The internal and direct address are shown only for a coded serial whose system address is
    // below 65536.
    if (technician && ZrtUtils::IsCodedSerial(text) && Number(values[SystemAddress]) < 65536) {
        controls_.SetText(QStringLiteral("InternalAddress"),
                          QStringLiteral("Intern: ") + ZrtUtils::ShowInternalAddress(text));
        controls_.SetText(QStringLiteral("DirectAddress"),
                          QStringLiteral("SysAdr: ") + values[SystemAddress]);
    }
    if (!ShadowFlag)
        for (int slot : {SystemAddress, OemCode, ProdGrp}) {
            shadow.ParamModified[slot] = true;
            shadow.ParamTyped[slot] = true;
        }
    // Runs on every change, typed or shown, after the three slots are set.
    view_.ShadowToDip();
}

void MainLogic::txtProductionNumber_Change(const QString& text) {
    // The field's text is turned back into the stored form before it is kept; the modified mark
    // again depends on ShadowFlag.
    shadow.ShadowValues[ProductionNumber] = ZrtUtils::ProductionNumberFromField(text);
    if (!ShadowFlag) {
        shadow.ParamModified[ProductionNumber] = true;
        shadow.ParamTyped[ProductionNumber] = true;
    }
}

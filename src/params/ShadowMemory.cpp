/*
 * Keeps one device's per-slot value and flag tables consistent with the catalogue and the
 * connected device type. SetParamDeviceFlags must run after DeviceConfigID is known, and
 * ApplyLevelFlags after the user level is known, because UpdateParamEnabled combines the
 * ParamForDevice and ParamLevelOK flags they set. CopyDeviceToShadow and FileToShadow fill the
 * working values from the device or file tables and keep only slots whose parameter applies to the
 * device.
 */
#include "params/ShadowMemory.h"

#include <limits>

#include "params/DecimalText.h"

using ParamCatalog::kFirst;
using ParamCatalog::kLast;

namespace {
// Slots 0 and 1 (OptMantisse, ConfigID) are outside the ordinary parameter range.
constexpr int kFirstOrdinary = 2;
}  // namespace

QString ShadowMemory::SetParamDeviceFlags() {
    for (int i = kFirst; i <= kLast; ++i) ParamForDevice[i] = AppliesToDevice(i);
    // FileConfigID stays 0 until a file is loaded, so the caption is empty then.
    return FileConfigID != 0 ? QStringLiteral("FileID: ") + QString::number(FileConfigID) : QString();
}

void ShadowMemory::UpdateParamEnabled() {
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        ParamEnabled[i] = ParamForDevice[i] && ParamLevelOK[i];
        // A parameter this device type lacks loses its working value, so a value from another type
        // is not kept and sent.
        if (!ParamForDevice[i]) ShadowValues[i].clear();
    }
}

void ShadowMemory::LoadParamTexts(int ActLanguage) {
    for (int i = kFirstOrdinary; i <= kLast; ++i) {
        const ParamDef& def = ParamCatalog::At(i);
        SetParamEntry(i, QString(), def.Name, def.Info(ActLanguage));
    }
}

void ShadowMemory::SetParamEntry(int slot, const QString& value, const QString& name,
                                 const QString& description) {
    ShadowValues[slot] = value;
    ParamName[slot] = name;
    ParamInfo[slot] = description;
}

void ShadowMemory::CopyDeviceToShadow() {
    for (int i = kFirst; i <= kLast; ++i) {
        // Slots the device gave no value keep their current working value and typed flag.
        if (DeviceValues[i].isEmpty()) continue;
        ShadowValues[i] = ParamForDevice[i] ? DeviceValues[i] : QString();
        ParamTyped[i] = false;
    }
    DataConfigID = DeviceConfigID;
    ParamAnswerArrived = false;
}

void ShadowMemory::FileToShadow() {
    for (int i = kFirst; i <= kLast; ++i) {
        const bool take = !FileValues[i].isEmpty() && ParamForDevice[i];
        ShadowValues[i] = take ? FileValues[i] : QString();
        ParamTyped[i] = false;
        // Only slots actually taken from the file are marked modified; other slots keep their
        // earlier modified flag, and ClearForRead is what clears it.
        if (take) ParamModified[i] = true;
    }
    // Derives FileConfigID from the working ConfigID text, passing bounds 0 and 65535 (the quint16
    // maximum).
    FileConfigID = static_cast<int>(DecimalText::RoundedValue(ShadowValues[ParamCatalog::ConfigID], 0,
                                                              std::numeric_limits<quint16>::max()));
    FV_Flag = true;
}

void ShadowMemory::ClearTables() {
    // Slot 0 is cleared as well: a value kept from an earlier device would otherwise be written
    // to the next device of the same type.
    for (int i = kFirst; i <= kLast; ++i) {
        ShadowValues[i].clear();
        DeviceValues[i].clear();
        FileValues[i].clear();
        ParamUninit[i] = false;
        ParamTyped[i] = false;
    }
    FileConfigID = 0;
    FV_Flag = false;
}

void ShadowMemory::ClearForRead() {
    for (int i = kFirst; i <= kLast; ++i) {
        DeviceValues[i].clear();
        ShadowValues[i].clear();
        ParamModified[i] = false;
        ParamReceived[i] = false;
        ParamTyped[i] = false;
    }
}

void ShadowMemory::InitTables() {
    for (int i = kFirst; i <= kLast; ++i) {
        ShadowValues[i].clear();
        ParamEnabled[i] = false;
        ParamForDevice[i] = false;
        ParamLevelOK[i] = false;
        ParamUninit[i] = false;
        ParamTyped[i] = false;
    }
}

void ShadowMemory::ApplyLevelFlags(int blnAuthLevel) {
    // For example, an entry with AvaiLevel 40 at user level 30 gets false.
    for (int i = kFirst; i <= kLast; ++i) ParamLevelOK[i] = ParamCatalog::At(i).AvaiLevel <= blnAuthLevel;
}

bool ShadowMemory::AppliesToDevice(int slot) const {
    Q_ASSERT_X(SlotTable<bool>::IsSlot(slot), "ShadowMemory", "slot outside 0..62");
    // The assertion stops debug builds; in release builds the IsSlot check still returns false
    // instead of indexing out of range.
    return SlotTable<bool>::IsSlot(slot) && ParamCatalog::AppliesTo(ParamCatalog::At(slot), DeviceConfigID);
}

bool ShadowMemory::IsIdentity(int slot) {
    using namespace ParamCatalog;
    return slot == ConfigID || slot == SystemAddress || slot == OemCode || slot == ProdGrp ||
           slot == ProductionNumber;
}

QString ShadowMemory::UnitValue(int slot) const {
    if (slot == ParamCatalog::ConfigID)
        return DeviceConfigID > 0 ? QString::number(DeviceConfigID) : QString();
    return DeviceValues[slot];
}

int ShadowMemory::DeviceParamCount() const {
    int count = 0;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (ParamForDevice[n]) ++count;
    return count;
}

QStringList ShadowMemory::UnansweredParams() const {
    QStringList names;
    // A parameter is listed only if it applies, no answer was flagged and no device value exists,
    // so a value kept from earlier hides a missing answer.
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n)
        if (ParamForDevice[n] && !ParamReceived[n] && DeviceValues[n].isEmpty())
            names.append(ParamCatalog::At(n).Name);
    return names;
}

#pragma once

#include <QString>
#include <QStringList>

#include "params/SlotTable.h"

// The working copy of one device's configuration: for every catalogue number the device's, the
// file's and the working value (decimal texts, empty = no value), the display texts and the flags.
// Tables are indexed by catalogue number 0..62; any other index is rejected by SlotTable.
class ShadowMemory {
  public:
    SlotTable<QString> ShadowValues;
    SlotTable<QString> DeviceValues;
    SlotTable<QString> FileValues;
    SlotTable<QString> ParamName;
    SlotTable<QString> ParamInfo;

    SlotTable<bool> ParamForDevice;
    SlotTable<bool> ParamLevelOK;
    SlotTable<bool> ParamEnabled;
    SlotTable<bool> ParamUninit;
    SlotTable<bool> ParamModified;
    SlotTable<bool> ParamReceived;
    SlotTable<bool> ParamSent;
    // The working value was typed by the user in this session (an edit, not a read or a file). Only
    // such a value may change a unit's identity without the explicit choice (see IsIdentity).
    SlotTable<bool> ParamTyped;

    int DeviceConfigID = 0;
    int FileConfigID = 0;
    int DataConfigID = 0;
    bool FV_Flag = false;
    // Some parameter answer arrived during the running read; cleared once copied into the working copy.
    bool ParamAnswerArrived = false;
    // The receive side copies device values into the working copy while this is set.
    bool RefreshShadowFromDevice = false;

    // Recomputes ParamForDevice from DeviceConfigID (slots 0..62) and returns the caption of the
    // file-ID label: "FileID: " + FileConfigID, or "" while no file is loaded.
    QString SetParamDeviceFlags();
    // Slots 2..62: ParamEnabled = ParamForDevice && ParamLevelOK; a parameter the device does not
    // have loses its working value. Slots 0 and 1 are left alone.
    void UpdateParamEnabled();
    // Slots 2..62: names and descriptions in the given language; empties their working values.
    void LoadParamTexts(int ActLanguage);
    void SetParamEntry(int slot, const QString& value, const QString& name, const QString& description);
    // Slots 0..62 with a device value: working value = device value where the parameter applies,
    // else empty. Then DataConfigID = DeviceConfigID and ParamAnswerArrived is cleared.
    void CopyDeviceToShadow();
    // Slots 0..62: working value = file value where there is one and the parameter applies, else
    // empty; those slots are marked modified. FileConfigID follows the working ConfigID, FV_Flag set.
    void FileToShadow();
    // The table part of forgetting everything read or loaded: the three values and ParamUninit of
    // slots 0..62, FileConfigID and FV_Flag. DeviceConfigID, the level flags and ParamModified stay.
    void ClearTables();
    // Before a read: no device or working values, nothing modified, nothing received (slots 0..62).
    void ClearForRead();
    // Start-up: empty working values, every device/level/enabled/uninit flag cleared (slots 0..62).
    void InitTables();
    // ParamLevelOK for slots 0..62: the entry's AvaiLevel is at most the user level.
    void ApplyLevelFlags(int blnAuthLevel);
    // The catalogue's device-type test for the slot against DeviceConfigID.
    bool AppliesToDevice(int slot) const;
    // The fields that make a transmitter this transmitter: the serial number (SystemAddress, OemCode,
    // ProdGrp), ProductionNumber and the device type (ConfigID).
    static bool IsIdentity(int slot);
    // The connected unit's own value of an identity field: its detected type for ConfigID, the value
    // read from it otherwise (empty when not known).
    QString UnitValue(int slot) const;
    // The parameters this device has (ParamForDevice), and of them those the last read left without
    // an answer and without a value, by name.
    int DeviceParamCount() const;
    QStringList UnansweredParams() const;
};

/*
 * Builds, once, the list of control names the core sets by name, which Start checks against the
 * window.
 */
#include "core/ControlNames.h"

const QStringList& CoreControlNames() {
    // The static is filled by a lambda on the first call; each later call returns the same list by
    // reference.
    static const QStringList names = [] {
        QStringList list{
            "CmdClearFileData",
            "CmdCopyToConfig",
            "ConfigFileIDLabel",
            "DirectAddress",
            "InternalAddress",
            "SSTab.1",
            "SSTab.2",
            "SSTab.3",
            "ValueHigh",
            "ValueLow",
            "cmdConfigWrite",
            "cmdCompareFile",
            "cmdConvertChecksum",
            "cmdFileOpen",
            "cmdGenReport",
            "cmdHistory",
            "cmdRead",
            "cmdResetMe",
            "cmdSicherung",
            "frmContact.Label1",
            "lblCRC",
            "lblComPort",
            "lblConfigFileHeader",
            "lblConfigFileInfo",
            "lblConfigFileName",
            "lblD",
            "lblF",
            "lblI",
            "lblInterpreterImage",
            "lblOpHours",
            "lblProductionNumberHeader",
            "lblSek",
            "lblSprache",
            "lblcfid",
            "txtLongDelay",
            "txtProductionNumber",
            "txtSerialnumber",
            "txtSource",
        };
        // The indexed labels are written exactly as ClearFileData formats them ("lblInfo(1)" …
        // "lblInfo(7)"), so the check at start-up and the updates use the same strings.
        for (int i = 1; i <= 7; ++i) list.append(QStringLiteral("lblInfo(%1)").arg(i));
        return list;
    }();
    return names;
}

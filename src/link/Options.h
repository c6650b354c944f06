#pragma once

#include <QString>

// The transfer options of the Tools tab.
struct Options {
    bool chkResetBeforeTransmit = false;
    bool ChkSendNewDataOnly = false;
    bool ChkEraseStringsAfterWrite = false;
    bool ChkLongDelay = false;
    QString txtLongDelay;
    qint16 LongDelayValue = 0;  // seconds; 0 while the option is off
    bool DisAutoRes = false;    // mirrored by the packet console's check01
    bool check01 = false;
};

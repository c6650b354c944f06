#pragma once

#include <QString>

// The serial number that joins system address, OEM code and product group into ten characters,
// and the unsigned reading of the production number. Pure functions on decimal texts and numbers.
namespace ZrtUtils {

// Bit 15 replaced by the exclusive-or of bit 15 and bits 0..14; its own inverse. Low 16 bits only.
quint16 Bit15Step(qint64 address);

struct SerialNumber {
    QString text;             // empty when no serial number can be shown
    bool oemRefused = false;  // the OEM code needs a product group: tell the user, pending OEM code "0"
};
// `prodGrpText` is the pending ProdGrp text, `prodGrp` its numeric value.
SerialNumber MakeSerialNumber(qint32 address, int oemCode, int prodGrp, const QString& prodGrpText,
                              int DataConfigID);
// `prefix` is 999, 983..987, 989, 990 or 9880.
QString EncodeCodedSerial(int prefix, qint64 address);
// Check digit of the first nine digits of `serial`.
int SerialCheckDigit(const QString& serial);

QString SerialToSysAdr(const QString& serial);
QString SerialToOemCode(const QString& serial);
QString SerialToProdGrp(const QString& serial);
// The six decoded digits of a coded serial number: the address before the bit-15 step.
QString ShowInternalAddress(const QString& serial);
// Whether `serial` is of the coded form with a valid check digit (its internal address can be shown).
bool IsCodedSerial(const QString& serial);

// The production number as the field shows it: a negative device value read as unsigned 32 bits.
QString ProductionNumberForField(const QString& pending);
// The pending value for a typed production number: empty above 4294967296, else the text as typed.
QString ProductionNumberFromField(const QString& typed);

}  // namespace ZrtUtils

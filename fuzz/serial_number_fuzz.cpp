// The serial-number and production-number formats: any text is read without fault, and a serial
// number the tool builds reads back as the address, OEM code and product group it was built from.
#include "FuzzInput.h"
#include "files/ZrtUtils.h"

using namespace ZrtUtils;

namespace {

// The six fixed product-group texts for choices 0 to 5. Choice 6 takes up to three raw input bytes
// instead, so group texts that are not numbers are built as well.
const char* const kProductGroups[] = {"0", "25", "45", "48", "95", "96"};

void ReadAnyText(const QString& text) {
    (void)SerialToSysAdr(text);
    (void)SerialToOemCode(text);
    (void)SerialToProdGrp(text);
    (void)ShowInternalAddress(text);
    (void)SerialCheckDigit(text);
    if (IsCodedSerial(text)) FUZZ_CHECK(!SerialToSysAdr(text).isEmpty(), "coded serial without an address");
    (void)ProductionNumberForField(text);
    (void)ProductionNumberFromField(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The second word is shifted into the upper half, and the cast to qint32 lets the top bit make
    // the address negative. OEM codes reach 511 through the modulo 512.
    const qint32 address = static_cast<qint32>(in.Word() | (in.Word() << 16));
    const int oemCode = in.Word() % 512;
    const int groupChoice = in.Byte() % 7;
    const int DataConfigID = in.Byte() % 4;
    const QString groupText = groupChoice < 6 ? QString::fromLatin1(kProductGroups[groupChoice])
                                              : QString::fromLatin1(in.Bytes(in.Byte() % 4));
    const int prodGrp = groupText.toInt();

    const SerialNumber serial = MakeSerialNumber(address, oemCode, prodGrp, groupText, DataConfigID);
    ReadAnyText(serial.text);
    // The round trip is checked only for addresses 1 to 65535, OEM codes up to 255 and a
    // 10-character serial; everything else only has to be read without fault. A refused OEM code
    // reads back as "0". A group text that toInt turns into 0, such as "ab", is expected to read
    // back as "0".
    const bool inRange = address >= 1 && address <= 65535 && oemCode <= 255;
    if (inRange && serial.text.size() == 10) {
        const QString expectedOem = serial.oemRefused ? QStringLiteral("0") : QString::number(oemCode);
        const QString expectedGroup = prodGrp == 0 ? QStringLiteral("0") : groupText;
        FUZZ_CHECK(SerialToSysAdr(serial.text) == QString::number(address) &&
                       SerialToOemCode(serial.text) == expectedOem &&
                       SerialToProdGrp(serial.text) == expectedGroup,
                   "%d/%d/'%s' gave %s, which reads back as %s/%s/%s", int(address), oemCode,
                   qPrintable(groupText), qPrintable(serial.text), qPrintable(SerialToSysAdr(serial.text)),
                   qPrintable(SerialToOemCode(serial.text)), qPrintable(SerialToProdGrp(serial.text)));
    }

    // The device's signed production number is shown as its unsigned reading.
    const QString shown = ProductionNumberForField(QString::number(address));
    // For example, address -1 becomes -1 + 4294967296 = 4294967295, which is the text the field
    // must show.
    const qint64 unsignedValue = address < 0 ? qint64(address) + 4294967296LL : address;
    FUZZ_CHECK(shown == QString::number(unsignedValue), "production number %d shown as %s", int(address),
               qPrintable(shown));

    // Whatever input is left is read as free text through every reader.
    ReadAnyText(QString::fromLatin1(in.Rest()));
    return 0;
}

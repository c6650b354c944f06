#include "support/UsbSerialChips.h"

#include <algorithm>
#include <iterator>

namespace {

struct KnownChip {
    quint16 vendorId;
    quint16 productId;
    const char* name;
    UsbSerialChip::Warning warning;
};

using W = UsbSerialChip::Warning;

constexpr KnownChip kChips[] = {
    {0x0403, 0x6001, "FTDI FT232R/FT232BM", W::None},
    {0x0403, 0x6010, "FTDI FT2232", W::None},
    {0x0403, 0x6011, "FTDI FT4232H", W::None},
    {0x0403, 0x6014, "FTDI FT232H", W::None},
    {0x0403, 0x6015, "FTDI FT-X series (FT230X, FT231X)", W::None},
    // A copied FT232R whose product ID a driver update has overwritten with zero.
    {0x0403, 0x0000, "FTDI FT232R copy, product ID cleared", W::CounterfeitLocked},
    // This ID covers the discontinued HXA and XA versions and their copies, which current drivers refuse.
    {0x067b, 0x2303, "Prolific PL2303 (HXA/XA end-of-life, or HXD/TA)", W::EndOfLife},
    {0x067b, 0x23a3, "Prolific PL2303GC", W::None},
    {0x067b, 0x23c3, "Prolific PL2303GT", W::None},
    {0x067b, 0x23d3, "Prolific PL2303GL", W::None},
    {0x10c4, 0xea60, "Silicon Labs CP2102/CP2104", W::None},
    {0x10c4, 0xea70, "Silicon Labs CP2105", W::None},
    {0x10c4, 0xea71, "Silicon Labs CP2108", W::None},
    {0x1a86, 0x7523, "WCH CH340", W::None},
    {0x1a86, 0x5523, "WCH CH341", W::None},
    {0x1a86, 0x55d4, "WCH CH9102", W::None},
};

}  // namespace

std::optional<UsbSerialChip> FindUsbSerialChip(quint16 vendorId, quint16 productId) {
    const auto found = std::find_if(std::begin(kChips), std::end(kChips), [&](const KnownChip& chip) {
        return chip.vendorId == vendorId && chip.productId == productId;
    });
    if (found == std::end(kChips)) return std::nullopt;
    return UsbSerialChip{QString::fromLatin1(found->name), found->warning};
}

QString WarningName(UsbSerialChip::Warning warning) {
    switch (warning) {
        case UsbSerialChip::Warning::EndOfLife:
            return QStringLiteral("end-of-life");
        case UsbSerialChip::Warning::CounterfeitLocked:
            return QStringLiteral("counterfeit-locked");
        case UsbSerialChip::Warning::None:
            break;
    }
    return QString();
}

#pragma once

#include <QString>
#include <optional>

// What is known about a USB-serial chip by its vendor and product ID.
struct UsbSerialChip {
    enum class Warning {
        None,
        EndOfLife,          // no longer made; current drivers may refuse it
        CounterfeitLocked,  // a copy that a maker's driver has disabled
    };
    QString name;
    Warning warning = Warning::None;
};

// The common USB-serial chips; nothing for an ID the table does not hold.
std::optional<UsbSerialChip> FindUsbSerialChip(quint16 vendorId, quint16 productId);

// "end-of-life", "counterfeit-locked" or empty, as reports name the warning.
QString WarningName(UsbSerialChip::Warning warning);

#pragma once

#include <QString>
#include <optional>

#include "support/UsbSerialChips.h"

// What the system's device tree says about one serial port; every field is empty where it does not
// tell (another system, a pseudo-terminal, a built-in port).
struct SysfsPort {
    QString name;    // the kernel's name: "ttyUSB0"
    QString driver;  // "ftdi_sio", "cp210x", "cdc_acm"
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    QString product;  // the USB device's own name for itself
    std::optional<UsbSerialChip> chip;
    std::optional<int> latencyTimerMs;
    QString latencyTimerPath;  // the file that holds it, for the advice
};

// Reads the facts of the port at `devicePath` ("/dev/ttyUSB0") from the tree under `sysfsRoot`
// ("/sys" on Linux; a test gives a tree of its own).
SysfsPort ReadSysfsPort(const QString& devicePath, const QString& sysfsRoot);

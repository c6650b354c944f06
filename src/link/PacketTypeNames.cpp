/*
 * Maps packet type codes to their names through a 256-entry table that is built once, on the first
 * call. Codes that are not listed keep "unknown".
 */
#include "link/PacketTypeNames.h"

#include <array>

namespace {

std::array<QString, 256> BuildNames() {
    std::array<QString, 256> names;
    names.fill(QStringLiteral("unknown"));
    const std::pair<int, const char*> known[] = {
        {0x00, "EchoRequest"},
        {0x01, "EchoResponse"},
        {0x10, "DownloadRequest"},
        {0x11, "DownloadResponse"},
        {0x12, "Upload"},
        {0x13, "UploadComplete"},
        {0x14, "FlashConfig"},
        {0x15, "FlashConfigComplete"},
        {0x16, "EraseIL2"},
        {0x17, "EraseIL2Complete"},
        {0x18, "Calibration"},
        {0x19, "CalibrationComplete"},
        {0x1A, "ReInit"},
        {0x1B, "ReInitComplete"},
        {0x1C, "RadioCalibrate"},
        {0x1D, "InitDefault"},
        {0x1E, "InitDefaultComplete"},
        {0x1F, "Reset"},
        {0x20, "LockFreq"},
        {0x21, "ConfigEnable"},
        {0x40, "RTeleSim"},
        {0x41, "TeleSim"},
        {0xFD, "OperationFailed"},
        {0xFE, "ChkError"},
        {0xFF, "UnknownResponse"},
    };
    for (const auto& [code, name] : known) names[code] = QString::fromLatin1(name);
    return names;
}

}  // namespace

QString PacketTypeName(int type) {
    // The function-local static is initialised once, on first use; C++11 makes that initialisation
    // thread-safe.
    static const std::array<QString, 256> names = BuildNames();
    // Masking to the low byte keeps any int inside the table: 0x112 reads entry 0x12, and -2 reads
    // entry 0xFE.
    return names[static_cast<unsigned>(type) & 0xFF];
}

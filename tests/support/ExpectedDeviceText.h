/*
 * Predicts the text the tool shows for one catalogue entry by formatting the raw value the
 * simulated transmitter holds, chosen by the entry's DSize.
 */
#pragma once

#include <QString>

#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"
#include "sim/TransmitterModel.h"

// The value the tool must show for catalogue entry `nr`, from the bytes the transmitter holds.
inline QString ExpectedDeviceText(const TransmitterModel& model, int nr) {
    const ParamDef& def = ParamCatalog::At(nr);
    const qint64 raw = *model.Param(nr);
    switch (def.DSize) {
        case 1:
            return FormatPacketDate(int(raw & 0xFF), int((raw >> 8) & 0xFF), int((raw >> 16) & 0xFF));
        case 32:
            return QString::number(static_cast<qint32>(static_cast<quint32>(raw)));
        case 8:
            // Signed eight-bit values wrap: raw 200 shows -56. FreqComp values up to 20 are offset
            // by ten: raw 7 shows -3.
            if (def.isSigned() && raw > 127) return QString::number(raw - 256);
            if (nr == ParamCatalog::FreqComp && raw <= 20) return QString::number(raw - 10);
            return QString::number(raw);
        default:
            return QString::number(raw);
    }
}

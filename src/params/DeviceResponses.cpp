/*
 * Sorts each answer packet by its index range. Information texts and the operating time lie in
 * 0x1000..0x1FFF and parameters in 0x2000..0x2FFF. Interpreter information lies in 0x6000..0x6FFF,
 * or above 0x7000 only at the current InfoIndex; anything else is ignored. Values go into the
 * shadow memory and the device info, and each changed display field is reported through
 * DeviceEvents. A stored parameter marks the device as found and, when the shadow refreshes from
 * the device, copies the device values into the working copy. Interpreter information is read as
 * subindices 0..7: the two time stamp halves, then the name parts, and the last one triggers the
 * display.
 */
#include "params/DeviceResponses.h"

#include "link/PacketAccess.h"
#include "params/ParamCatalog.h"

namespace {
// Information texts 0x1002 .. 0x1004 by their slot 1 .. 3.
DeviceField InformationField(int slot) {
    // Slot 3, and any other slot, maps to the hardware platform.
    switch (slot) {
        case 1:
            return DeviceField::VersionNumber;
        case 2:
            return DeviceField::CompilationDate;
        default:
            return DeviceField::HardwarePlatform;
    }
}
}  // namespace

DeviceResponses::DeviceResponses(ShadowMemory& shadow, DeviceInfo& info, DeviceEvents& events)
    : shadow_(shadow), info_(info), events_(events) {}

void DeviceResponses::ProcessResponse(const QByteArray& packet) {
    const int index = GetPacketIndex(packet);
    const int sub = GetPacketSubindex(packet);
    if (index >= 0x1000 && index < 0x2000) {
        StoreInformation(index, sub, packet);
    } else if (index >= 0x2000 && index < 0x3000) {
        if (StoreParameters(index, sub, packet)) {
            shadow_.ParamAnswerArrived = true;
            info_.DeviceNotFound = false;
            // The copy runs after every stored answer, so during a full read the working copy
            // follows the device values answer by answer.
            if (shadow_.RefreshShadowFromDevice) shadow_.CopyDeviceToShadow();
        }
    } else if ((index >= 0x6000 && index < 0x7000) || (index > 0x7000 && index == info_.InfoIndex)) {
        StoreInterpreterInformation(sub, packet);
    }
}

void DeviceResponses::StoreInformation(int index, int sub, const QByteArray& packet) {
    switch (index) {
        case 0x1001:
            AppendPacketText(info_.InfoText[0], packet);
            // The 65 slices are appended in turn; the text is reported only with the last one, sub
            // 64.
            if (sub == 64) events_.DeviceFieldChanged(DeviceField::Source, info_.InfoText[0]);
            break;
        case 0x1002:
        case 0x1003:
        case 0x1004: {
            // Example: 0x1003 gives slot 2, the compilation date.
            const int slot = index - 0x1001;
            AppendPacketText(info_.InfoText[slot], packet);
            // Reported after every slice, so the field grows with each answer.
            events_.DeviceFieldChanged(InformationField(slot), info_.InfoText[slot]);
            break;
        }
        case 0x1101: {
            // Example: byte 0 = 5, byte 1 = 7 and word 2 = 123 give "123:07:05" and "123 h 07
            // min".
            const int hours = GetPacketWord(packet, 2);
            const QString minutes =
                QStringLiteral("%1").arg(GetPacketByte(packet, 1), 2, 10, QLatin1Char('0'));
            const QString seconds =
                QStringLiteral("%1").arg(GetPacketByte(packet, 0), 2, 10, QLatin1Char('0'));
            events_.DeviceFieldChanged(DeviceField::OperatingTime,
                                       QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, seconds));
            events_.DeviceFieldChanged(DeviceField::OperatingHours,
                                       QStringLiteral("%1 h %2 min").arg(hours).arg(minutes));
            break;
        }
        default:
            break;
    }
}

bool DeviceResponses::StoreParameters(int index, int sub, const QByteArray& packet) {
    bool stored = false;
    // Slot 0 is included: its value must be read so that a full write can send it back unchanged.
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        const ParamDef& def = ParamCatalog::At(n);
        if (def.HexAdd != index || def.SubAdd != sub) continue;
        // The ConfigID and the interpreter selection are stored on every answer; other parameters
        // are stored only once, until ParamReceived is cleared.
        if (n == ParamCatalog::ConfigID) {
            StoreConfigId(packet);
        } else if (n == ParamCatalog::InterpreterSelect) {
            info_.InterpreterNumber = GetPacketByte(packet, 0);
            shadow_.DeviceValues[n] = QString::number(info_.InterpreterNumber);
        } else if (!shadow_.ParamReceived[n]) {
            QString value;
            switch (def.DSize) {
                case 8: {
                    int byte = GetPacketByte(packet, def.SByte);
                    // Example: byte 200 of a signed parameter becomes -56.
                    if (def.isSigned() && byte > 127) byte -= 256;
                    value = QString::number(byte);
                    break;
                }
                case 16:
                    value = QString::number(GetPacketWord(packet, def.SByte));
                    break;
                case 32:
                    value = QString::number(GetPacketLong(packet));
                    break;
                // Size 1 marks a date held in bytes 0..2.
                case 1:
                    value = FormatPacketDate(GetPacketByte(packet, 0), GetPacketByte(packet, 1),
                                             GetPacketByte(packet, 2));
                    break;
                // Any other size leaves the text empty, yet it is still marked as received.
                default:
                    break;
            }
            if (n == ParamCatalog::FreqComp) {
                const int v = value.toInt();
                // Example: a device value of 7 becomes "-3", while 25 stays "25".
                if (v <= 20) value = QString::number(v - 10);
            }
            shadow_.DeviceValues[n] = value;
            shadow_.ParamReceived[n] = true;
        } else {
            continue;
        }
        stored = true;
    }
    return stored;
}

void DeviceResponses::StoreConfigId(const QByteArray& packet) {
    // A ConfigID of 0 is stored too and still clears DeviceNotFound; detection judges 0 as no
    // device by itself.
    const int id = GetPacketByte(packet, 0);
    shadow_.DeviceValues[ParamCatalog::ConfigID] = QString::number(id);
    shadow_.DeviceConfigID = id;
    events_.DeviceFieldChanged(DeviceField::ConfigId, QStringLiteral("ConfigID = %1").arg(id));
    info_.DeviceNotFound = false;
    // The device-type flags and the enable states are renewed on every ConfigID answer.
    events_.DeviceFieldChanged(DeviceField::DeviceFlags, shadow_.SetParamDeviceFlags());
    shadow_.UpdateParamEnabled();
}

void DeviceResponses::StoreInterpreterInformation(int sub, const QByteArray& packet) {
    // Each non-zero byte becomes one character and each pair is trimmed, so two pairs give up to
    // four characters per subindex and six subindices give up to 24.
    auto pairText = [&packet](int first) {
        QString text;
        for (int k = first; k < first + 2; ++k) {
            const int byte = GetPacketByte(packet, k);
            if (byte != 0) text.append(QChar(byte));
        }
        return text.trimmed();
    };
    switch (sub) {
        case 0:
            for (int k = 0; k < 4; ++k) info_.InterpreterStamp0[k] = GetPacketByte(packet, k);
            break;
        case 1: {
            for (int k = 0; k < 4; ++k) info_.InterpreterStamp1[k] = GetPacketByte(packet, k);
            // The second and minute come from sub 0. If sub 0 was not answered in this read, the
            // bytes left from an earlier one are used.
            const int second = info_.InterpreterStamp0[2], minute = info_.InterpreterStamp0[3];
            const int hour = info_.InterpreterStamp1[0], day = info_.InterpreterStamp1[1];
            const int month = info_.InterpreterStamp1[2], year = info_.InterpreterStamp1[3];
            const bool plausible =
                hour < 25 && minute < 60 && second < 60 && day >= 1 && day <= 31 && month >= 1 && month <= 12;
            if (plausible) {
                info_.InterpreterDateText = QStringLiteral("%1.%2.%3").arg(day).arg(month).arg(year + 2000);
                info_.InterpreterTimeText = QStringLiteral("%1:%2:%3")
                                                .arg(hour, 2, 10, QLatin1Char('0'))
                                                .arg(minute, 2, 10, QLatin1Char('0'))
                                                .arg(second, 2, 10, QLatin1Char('0'));
            } else {
                info_.InterpreterDateText = QStringLiteral("-");
                info_.InterpreterTimeText.clear();
            }
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            // Placed by subindex, so a repeated slice cannot garble the name; sub 2 starts a new one.
            if (sub == 2) info_.InterpreterNameParts.fill(QString());
            info_.InterpreterNameParts[std::size_t(sub - 2)] = pairText(0) + pairText(2);
            info_.InterpreterName =
                QStringList(info_.InterpreterNameParts.begin(), info_.InterpreterNameParts.end())
                    .join(QString());
            // The name is shown only when sub 7 is answered, since it is the last subindex asked
            // for.
            if (sub == 7) ShowInterpreterInformation();
            break;
        default:
            break;
    }
}

void DeviceResponses::ShowInterpreterInformation() {
    // The device's own number: the working copy is not filled by an information read.
    events_.DeviceFieldChanged(DeviceField::InterpreterNumber,
                               shadow_.DeviceValues[ParamCatalog::InterpreterSelect]);
    if (info_.InterpreterDateText == QLatin1String("-") && info_.InterpreterTimeText.isEmpty()) {
        events_.DeviceFieldChanged(DeviceField::InterpreterName, QStringLiteral("???"));
        events_.DeviceFieldChanged(DeviceField::InterpreterDate, QStringLiteral("???"));
        return;
    }
    events_.DeviceFieldChanged(DeviceField::InterpreterName, info_.InterpreterName);
    events_.DeviceFieldChanged(DeviceField::InterpreterDate,
                               info_.InterpreterDateText + QStringLiteral("  ") + info_.InterpreterTimeText);
    // The actual name and date change only when the stamp was plausible; otherwise they keep their
    // previous values.
    info_.ActualInterpreterName = info_.InterpreterName;
    info_.ActualInterpreterDate = info_.InterpreterDateText + QStringLiteral("/") + info_.InterpreterTimeText;
}

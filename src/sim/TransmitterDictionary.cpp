#include "sim/TransmitterDictionary.h"

#include <algorithm>

#include "params/ParamCatalog.h"

namespace {

// What a transmitter fresh from production typically holds, by catalogue number (device form).
// AutoPowerdown, BatteryType and ContraSignal are deliberately left at their uninitialised markers,
// so every type has some.
constexpr qint64 kDefaults[ParamCatalog::kCount] = {
    0,                           // 0 OptMantisse
    0,                           // 1 ConfigID (the type itself)
    0x1234,                      // 2 SystemAddress
    1,                           // 3 OemCode
    0,                           // 4 ProdGrp: none, so the serial number has its short OEM form
    500,                         // 5 ShutdownDelay
    65535,                       // 6 AutoPowerdown: uninitialised
    27,                          // 7 TransmitPower
    1,                           // 8 ChannelStart
    67,                          // 9 ChannelStop
    0,                           // 10 ChannelBlockStart
    0,                           // 11 ChannelBlockStop
    1,                           // 12 ChannelStep
    255,                         // 13 BatteryType: uninitialised
    24 + 256 * 12 + 65536 * 19,  // 14 ProductionDate 24.12.2019
    123456,                      // 15 ProductionNumber
    1,                           // 16 InterpreterSelect: the interpreter in flash
    13,                          // 17 FreqComp: +3 in the tool's form
    30,                          // 18 Deviation
    0xFD,                        // 19 GainComp -3
    5,                           // 20 PhaseComp
    0,                           // 21 FreqBand
    3796992,                     // 22 BaseFreqval
    0,                           // 23 FreqMgmnt
    0,                           // 24 Brk
    0,                           // 25 FreqUm
    5,                           // 26 LedBrightness
    34,                          // 27 RfOptions
    0,                           // 28 TxPeriod
    0,                           // 29 Preamble
    0xA1,                        // 30 MinRSSI -95
    0,                           // 31 RxTxDel
    120,                         // 32 RqMpm
    1,                           // 33 Charger
    0,                           // 34 ScanDelay
    0,                           // 35 LbtMode
    0,                           // 36 MultiUserID
    0,                           // 37 MultiUserType
    127,                         // 38 ZeroPos
    0,                           // 39 PowerMin
    80,                          // 40 MaxAngle
    4,                           // 41 DeadMiddle
    255,                         // 42 ContraSignal: uninitialised
    30,                          // 43 InclinometerLimit
    0,                           // 44 RFType
    0xB0,                        // 45 RssiLnaMin -80
    0xC4,                        // 46 RssiLnaMax -60
    0,                           // 47 StopButton
    0,                           // 48 JoyDisable
    0,                           // 49 JoyInvert
    254,                         // 50 LcdType
    0,                           // 51 OptDip
    0,                           // 52 OptSummer
    0,                           // 53 OptKulisse
    0,                           // 54 JoyAssembly
    2048,                        // 55 ZeroPos1
    2048,                        // 56 ZeroPos2
    65,                          // 57 OffsetWarning
    135,                         // 58 OffsetStop
    0,                           // 59 DelayWarning
    0,                           // 60 DelayStop
    0,                           // 61 InclOptions
    8,                           // 62 LCDContrast
};

}  // namespace

const std::vector<int>& TransmitterDictionary::ConfigIds() {
    static const std::vector<int> ids{1, 2, 3, 4, 5, 10, 50, 51, 52, 53};
    return ids;
}

qint64 TransmitterDictionary::DefaultValue(int nr, int configId) {
    if (nr == ParamCatalog::ConfigID) return configId;
    if (nr < ParamCatalog::kFirst || nr > ParamCatalog::kLast) return 0;
    return kDefaults[nr];
}

int TransmitterDictionary::Width(int nr) {
    switch (ParamCatalog::At(nr).DSize) {
        case 1:
            return 3;
        case 16:
            return 2;
        case 32:
            return 4;
        default:
            return 1;
    }
}

TransmitterDictionary::TransmitterDictionary(int configId) : configId_(configId) {
    for (int nr = ParamCatalog::kFirst; nr <= ParamCatalog::kLast; ++nr) {
        if (!ParamCatalog::AppliesTo(ParamCatalog::At(nr), configId)) continue;
        SetParam(nr, DefaultValue(nr, configId));
    }
}

std::optional<TransmitterDictionary::Data> TransmitterDictionary::Read(int index, int sub) const {
    const auto it = objects_.find(Key(index, sub));
    if (it == objects_.end()) return std::nullopt;
    return it->second;
}

void TransmitterDictionary::SetParam(int nr, qint64 value) {
    if (nr < ParamCatalog::kFirst || nr > ParamCatalog::kLast) return;
    const ParamDef& def = ParamCatalog::At(nr);
    Data& data = objects_[Key(def.HexAdd, def.SubAdd)];
    const auto bits = static_cast<quint64>(value);
    const int end = std::min(4, def.SByte + Width(nr));
    for (int k = def.SByte; k < end; ++k) data[k] = static_cast<quint8>(bits >> (8 * (k - def.SByte)));
}

std::optional<qint64> TransmitterDictionary::Param(int nr) const {
    if (nr < ParamCatalog::kFirst || nr > ParamCatalog::kLast) return std::nullopt;
    const ParamDef& def = ParamCatalog::At(nr);
    const auto data = Read(def.HexAdd, def.SubAdd);
    if (!data) return std::nullopt;
    qint64 value = 0;
    const int end = std::min(4, def.SByte + Width(nr));
    for (int k = end - 1; k >= def.SByte; --k) value = value * 256 + (*data)[k];
    return value;
}

std::vector<std::pair<int, int>> TransmitterDictionary::Objects() const {
    std::vector<std::pair<int, int>> list;
    list.reserve(objects_.size());
    for (const auto& [key, data] : objects_) list.emplace_back(IndexOf(key), SubOf(key));
    return list;
}

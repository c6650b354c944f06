/*
 * Keeps the transmitter's configuration objects as one constant table and answers lookups into it.
 * Each row places a value inside a 4-byte object (index, sub) by start byte and width, marks it
 * signed or not, lists the device types that carry it and gives the value a fresh unit holds. All
 * hands out the whole table, At picks one row by its number and Carries tests a row against a
 * device type. The table is fixed at compile time and is the only state, so the functions need no
 * order of calls.
 */
#include "sim/TransmitterObjectList.h"

#include <algorithm>

namespace {

// Names for the sign column. A signed row's initial value is written as its two's complement byte,
// so it reads as negative only through this flag: 0xFD is 253, and 253 - 256 gives -3; 0xA1 is
// 161, and 161 - 256 gives -95.
constexpr bool kSigned = true;
constexpr bool kUnsigned = false;

// The device's object list. AutoPowerdown, BatteryType and ContraSignal are deliberately left at
// their uninitialised markers, so every type has some; signed values hold their two's complement byte.
constexpr TransmitterObject kObjects[TransmitterObjectList::kCount] = {
    // clang-format off
    // name, index, sub, start byte, size, sign, device types, initial value
    {"OptMantisse",       0x2308, 0, 0, 2, kUnsigned, {3, 5},                              0},        // 0
    {"ConfigID",          0x2000, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 0},        // 1: the type itself, set per transmitter
    {"SystemAddress",     0x2101, 0, 0, 2, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 0x1234},   // 2
    {"OemCode",           0x2101, 0, 2, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 1},        // 3
    {"ProdGrp",           0x2101, 0, 3, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 0},        // 4: none, so the serial number has its short OEM form
    {"ShutdownDelay",     0x2201, 0, 0, 2, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 500},      // 5
    {"AutoPowerdown",     0x2202, 0, 0, 2, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 53},     65535},    // 6: uninitialised
    {"TransmitPower",     0x2203, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 27},       // 7
    {"ChannelStart",      0x2204, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 1},        // 8
    {"ChannelStop",       0x2204, 1, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 67},       // 9
    {"ChannelBlockStart", 0x2204, 2, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 0},        // 10
    {"ChannelBlockStop",  0x2204, 3, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 0},        // 11
    {"ChannelStep",       0x2204, 4, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 1},        // 12
    {"BatteryType",       0x2301, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 53},     255},      // 13: uninitialised
    {"ProductionDate",    0x2302, 0, 0, 3, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 24 + 256 * 12 + 65536 * 19},  // 14: 24.12.2019
    {"ProductionNumber",  0x2303, 0, 0, 4, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 123456},   // 15
    {"InterpreterSelect", 0x2401, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 1},        // 16: the interpreter in flash
    {"FreqComp",          0x2501, 0, 0, 1, kUnsigned, {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}, 13},       // 17: +3 in the tool's form
    {"Deviation",         0x2502, 0, 0, 1, kUnsigned, {10},                                30},       // 18
    {"GainComp",          0x2503, 0, 0, 1, kSigned,   {2, 3, 4, 5, 10, 50, 51, 52, 53},    0xFD},     // 19: -3
    {"PhaseComp",         0x2503, 0, 1, 1, kSigned,   {2, 3, 4, 5, 10, 50, 51, 52, 53},    5},        // 20
    {"FreqBand",          0x2504, 0, 0, 1, kUnsigned, {2, 3, 5, 10, 50, 51, 52, 53},       0},        // 21
    {"BaseFreqval",       0x2510, 0, 0, 4, kUnsigned, {10},                                3796992},  // 22
    {"FreqMgmnt",         0x2601, 0, 0, 1, kUnsigned, {50},                                0},        // 23
    {"Brk",               0x2701, 0, 0, 1, kUnsigned, {50},                                0},        // 24
    {"FreqUm",            0x2702, 0, 0, 1, kUnsigned, {50},                                0},        // 25
    {"LedBrightness",     0x2703, 0, 0, 1, kUnsigned, {2, 3, 4, 5, 10, 51},                5},        // 26
    {"RfOptions",         0x2801, 0, 0, 1, kUnsigned, {10},                                34},       // 27
    {"TxPeriod",          0x2802, 0, 0, 2, kUnsigned, {10},                                0},        // 28
    {"Preamble",          0x2803, 0, 0, 1, kUnsigned, {10},                                0},        // 29
    {"MinRSSI",           0x2804, 0, 0, 1, kSigned,   {2, 3, 5, 10, 50, 51, 52, 53},       0xA1},     // 30: -95
    {"RxTxDel",           0x2805, 0, 0, 1, kUnsigned, {10},                                0},        // 31
    {"RqMpm",             0x2807, 0, 0, 1, kUnsigned, {10},                                120},      // 32
    {"Charger",           0x2304, 0, 0, 1, kUnsigned, {2, 3, 5, 10, 51},                   1},        // 33
    {"ScanDelay",         0x2806, 0, 0, 2, kUnsigned, {10},                                0},        // 34
    {"LbtMode",           0x2505, 0, 0, 1, kUnsigned, {2, 3, 5, 10, 51, 53},               0},        // 35
    {"MultiUserID",       0x2704, 0, 0, 1, kUnsigned, {51},                                0},        // 36
    {"MultiUserType",     0x2705, 0, 0, 1, kUnsigned, {51},                                0},        // 37
    {"ZeroPos",           0x2900, 0, 0, 1, kUnsigned, {52},                                127},      // 38
    {"PowerMin",          0x2901, 0, 0, 2, kUnsigned, {52},                                0},        // 39
    {"MaxAngle",          0x2902, 0, 0, 1, kUnsigned, {52},                                80},       // 40
    {"DeadMiddle",        0x2903, 0, 0, 1, kUnsigned, {52},                                4},        // 41
    {"ContraSignal",      0x2904, 0, 0, 1, kUnsigned, {52},                                255},      // 42: uninitialised
    {"InclinometerLimit", 0x2905, 0, 0, 1, kUnsigned, {52},                                30},       // 43
    {"RFType",            0x2810, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 44
    {"RssiLnaMin",        0x2808, 0, 0, 1, kSigned,   {3, 5},                              0xB0},     // 45: -80
    {"RssiLnaMax",        0x2809, 0, 0, 1, kSigned,   {3, 5},                              0xC4},     // 46: -60
    {"StopButton",        0x2305, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 47
    {"JoyDisable",        0x2306, 0, 0, 2, kUnsigned, {3, 5},                              0},        // 48
    {"JoyInvert",         0x2310, 0, 0, 2, kUnsigned, {3, 5},                              0},        // 49
    {"LcdType",           0x2307, 0, 0, 1, kUnsigned, {3, 5},                              254},      // 50
    {"OptDip",            0x2402, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 51
    {"OptSummer",         0x2403, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 52
    {"OptKulisse",        0x2404, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 53
    {"JoyAssembly",       0x2309, 0, 0, 1, kUnsigned, {3, 5},                              0},        // 54
    {"ZeroPos1",          0x2910, 0, 0, 2, kUnsigned, {53},                                2048},     // 55
    {"ZeroPos2",          0x2911, 0, 0, 2, kUnsigned, {53},                                2048},     // 56
    {"OffsetWarning",     0x2912, 0, 0, 2, kUnsigned, {53},                                65},       // 57
    {"OffsetStop",        0x2913, 0, 0, 2, kUnsigned, {53},                                135},      // 58
    {"DelayWarning",      0x2914, 0, 0, 1, kUnsigned, {53},                                0},        // 59
    {"DelayStop",         0x2915, 0, 0, 1, kUnsigned, {53},                                0},        // 60
    {"InclOptions",       0x2916, 0, 0, 1, kUnsigned, {53},                                0},        // 61
    {"LCDContrast",       0x2706, 0, 0, 1, kUnsigned, {5},                                 8},        // 62
    // clang-format on
};

}  // namespace

namespace TransmitterObjectList {

// The span covers all kCount rows in list order, which is not sorted by object: Charger (0x2304)
// comes after RqMpm (0x2807). Several rows share one object: SystemAddress, OemCode and ProdGrp
// fill 0x2101 at bytes 0-1, 2 and 3, GainComp and PhaseComp take bytes 0 and 1 of 0x2503, and the
// channel values are subs 0 to 4 of 0x2204. A row's number is its place here, so moving a row
// renumbers every row after it.
std::span<const TransmitterObject> All() { return kObjects; }

// The number is the array position, so At(1) is the ConfigID row (kConfigIdEntry) and At(62) is
// the last row, LCDContrast.
const TransmitterObject* At(int nr) {
    // Any number below 0, or kCount and above, gives nullptr, e.g. At(-1) and At(63), so callers
    // check the result before using it.
    if (nr < 0 || nr >= kCount) return nullptr;
    // Points into the static table, so the pointer stays valid for the whole run.
    return &kObjects[nr];
}

// Unused places in configIds hold 0, so a search for 0 would match every row listing fewer than
// ten types; type 0 is therefore refused first. Deviation carries {10}: Carries(Deviation, 10) is
// true, Carries(Deviation, 3) is false, and Carries(Deviation, 0) is false although its other nine
// places are 0.
bool Carries(const TransmitterObject& object, int configId) {
    return configId != 0 && std::ranges::find(object.configIds, configId) != object.configIds.end();
}

}  // namespace TransmitterObjectList

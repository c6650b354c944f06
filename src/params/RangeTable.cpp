#include "params/RangeTable.h"

#include <algorithm>

#include "params/DecimalText.h"
#include "params/ParamCatalog.h"

namespace {

// In catalogue order. Ranges equal to the value's width are listed too: the description states them, and a
// width that ever grows must not widen what the description allows.
constexpr MeaningfulRange kRanges[] = {
    {7, 0, 27, "0-27 (27=standard)"},                                   // TransmitPower
    {17, -10, 10, "(-10 .. +10) Frequency compensation, 225Hz steps"},  // FreqComp
    {18, 0, 255, "(0..255)"},                                           // Deviation
    {19, -128, 127, "(-128..127) Gain compensation"},                   // GainComp
    {20, -128, 127, "(-128..127) Phase compensation"},                  // PhaseComp
    {23, 0, 4, "(0..4) Frequency Management"},                          // FreqMgmnt
    {24, 0, 1, "(0, 1) 0=always on, 1=on B3D4 only"},                   // Brk
    {25, 0, 1, "(0, 1) 0=Std, 1=Compad"},                               // FreqUm
    {26, 0, 10, "(0..10)"},                                             // LedBrightness
    {27, 0, 255, "(0..255) Radio Options"},                             // RfOptions
    {28, 0, 65535, "(0..65535)"},                                       // TxPeriod
    {29, 0, 255, "(0..255) Length of Preamble"},                        // Preamble
    {30, -128, 127, "(-128..127) Minimal field strength"},              // MinRSSI
    {31, 0, 255, "(0..255) Rx to Tx Delay"},                            // RxTxDel
    {34, 0, 65535, "(0..65535)"},                                       // ScanDelay
    {36, 0, 255, "(0..255) Multi-User-ID"},                             // MultiUserID
    {37, 0, 255, "(0..255) Multi-User-Type"},                           // MultiUserType
    {39, 0, 3000, "(0..3000) Minimum value for steering"},              // PowerMin
};

}  // namespace

std::span<const MeaningfulRange> MeaningfulRanges() { return kRanges; }

const MeaningfulRange* MeaningfulRangeOf(int slot) {
    const auto row = std::find_if(std::begin(kRanges), std::end(kRanges),
                                  [slot](const MeaningfulRange& r) { return r.slot == slot; });
    return row == std::end(kRanges) ? nullptr : row;
}

bool OutsideMeaningfulRange(int slot, const QString& value) {
    const MeaningfulRange* range = MeaningfulRangeOf(slot);
    if (!range || value.trimmed() == ParamCatalog::At(slot).NonInitVal) return false;
    // A file may write "15.0": the encoder would send it as 15, so it is judged as 15.
    const std::optional<double> v = DecimalText::Value(value);
    return v && (*v < range->lo || *v > range->hi);
}

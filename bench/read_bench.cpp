// A full read of a ConfigID 3 transmitter at wire speed in virtual time: how long it takes against the
// limit of the wire (20 + 20 characters at 38400 baud per packet) plus the device's time per packet.
#include <benchmark/benchmark.h>

#include "support/SimRig.h"

namespace {

constexpr double kWireMsPerPacket = 40.0 * 10.0 * 1000.0 / 38400.0;  // 10.42
constexpr double kDeviceMsPerPacket = 1.0;

void BM_FullReadConfigId3(benchmark::State& state) {
    for (auto _ : state) {
        SimRig rig(3);
        rig.Connect();
        rig.device().ClearLog();
        // From the click to the last stored answer.
        const qint64 start = rig.clock.NowNs();
        qint64 lastAnswer = start;
        rig.view.onTableRefresh = [&] { lastAnswer = rig.clock.NowNs(); };
        rig.logic.cmdRead();
        rig.clock.WaitMs(10000);
        const double virtualMs = double(lastAnswer - start) / 1e6;
        const double packets = double(rig.device().LogSize());
        const double wireMs = packets * kWireMsPerPacket;
        const double limitMs = packets * (kWireMsPerPacket + kDeviceMsPerPacket);
        state.counters["packets"] = packets;
        state.counters["virtual_ms"] = virtualMs;
        state.counters["wire_ms"] = wireMs;
        state.counters["wire_and_device_ms"] = limitMs;
        state.counters["ratio_of_limit"] = virtualMs / limitMs;
        state.counters["complete"] = rig.logic.engine.Complete() ? 1 : 0;
    }
}
BENCHMARK(BM_FullReadConfigId3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

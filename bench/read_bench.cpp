// A full read of a ConfigID 3 transmitter at wire speed in virtual time: how long it takes and how
// much of that is the wire (20 + 20 characters at 38400 baud per packet) and how much waiting.
#include "support/SimRig.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FullReadConfigId3(benchmark::State& state) {
    for (auto _ : state) {
        SimRig rig(3);
        rig.Connect();
        rig.device().ClearLog();
        const qint64 start = rig.clock.TickCount();
        // The time of the last stored answer: after it the pump only waits its closing second and the
        // device is reset, which the read does not need.
        qint64 lastAnswer = start;
        rig.view.onTableRefresh = [&] { lastAnswer = rig.clock.TickCount(); };
        rig.logic.cmdRead();
        rig.clock.WaitMs(10000);
        const double virtualMs = double(lastAnswer - start);
        const double packets = double(rig.device().LogSize());
        const double wireMs = packets * 2 * 20 * 10 * 1000.0 / 38400.0;
        state.counters["packets"] = packets;
        state.counters["virtual_ms"] = virtualMs;
        state.counters["wire_ms"] = wireMs;
        state.counters["waiting_ms"] = virtualMs - wireMs;
    }
}
BENCHMARK(BM_FullReadConfigId3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Writing an interpreter image to the simulated transmitter at wire speed in virtual time: how close
// the transfer comes to the wire's limit, and what each packet costs in real time. Also the cost of
// queueing alone, which must stay linear in the image size.
#include <benchmark/benchmark.h>

#include "support/SimRig.h"

namespace {

// One 20-character request and one 20-character answer per packet, 10 bits a character; the simulated
// device takes its processing time on top of that.
constexpr double kWireMsPerPacket = 40.0 * 10.0 * 1000.0 / 38400.0;  // 10.42
constexpr double kDeviceMsPerPacket = 1.0;
constexpr double kWirePacketsPerSecond = 1000.0 / kWireMsPerPacket;                          // 96
constexpr double kLimitPacketsPerSecond = 1000.0 / (kWireMsPerPacket + kDeviceMsPerPacket);  // 87.6

QByteArray Image(qsizetype bytes) {
    QByteArray image(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes; ++i) image[i] = char((i * 31 + 7) & 0xFF);
    return image;
}

struct ImageRig : SimRig {
    ImageRig() : SimRig(3) {
        Connect();
        device().setLogEnabled(false);
        // Only the transfer itself: no device reset after the last answer.
        logic.options.DisAutoRes = true;
        logic.options.check01 = true;
    }
    bool Idle() const { return logic.engine.Idle(); }
};

void BM_WriteInterpreterImage(benchmark::State& state) {
    const QByteArray image = Image(state.range(0));
    ImageRig rig;
    double packets = 0, virtualMs = 0;
    for (auto _ : state) {
        const quint64 answersBefore = rig.port.answersSent();
        const qint64 start = rig.clock.NowNs();
        qint64 lastAnswer = start;
        rig.logic.extData.WriteInterpreterImage(image);
        // The time of the last answer; the pump then only waits its closing second.
        while (!rig.Idle()) {
            const quint64 answers = rig.port.answersSent();
            rig.clock.WaitFor([&] { return rig.port.answersSent() != answers || rig.Idle(); }, 3'600'000);
            if (rig.port.answersSent() != answers) lastAnswer = rig.clock.NowNs();
        }
        packets += double(rig.port.answersSent() - answersBefore);
        virtualMs += double(lastAnswer - start) / 1e6;
    }
    const double perSecond = packets / (virtualMs / 1000.0);
    state.counters["packets"] = packets / double(state.iterations());
    state.counters["virtual_s"] = virtualMs / 1000.0 / double(state.iterations());
    state.counters["virtual_packets_per_s"] = perSecond;
    state.counters["ratio_of_limit"] = perSecond / kLimitPacketsPerSecond;
    state.counters["ratio_of_wire_limit"] = perSecond / kWirePacketsPerSecond;
    state.counters["virtual_ms_per_packet"] = virtualMs / packets;
    state.counters["real_per_packet"] =
        benchmark::Counter(packets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteInterpreterImage)->Arg(1 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);

// Queueing only (the pump is held while a block is queued): the time per packet must not grow with
// the image.
void BM_QueueInterpreterImage(benchmark::State& state) {
    const QByteArray image = Image(state.range(0));
    ImageRig rig;
    double packets = 0;
    for (auto _ : state) {
        rig.logic.extData.WriteInterpreterImage(image);
        packets += double(rig.logic.engine.QueuedBytes() / 8);
        rig.logic.writer.CancelTransfer();
    }
    state.counters["per_packet"] =
        benchmark::Counter(packets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QueueInterpreterImage)->Arg(1 << 18)->Arg(1 << 20)->Arg(1 << 22)->Unit(benchmark::kMillisecond);

}  // namespace

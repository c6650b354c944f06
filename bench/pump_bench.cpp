// Pumps a 4 MB image (1,000,000 packets) through TransmitStep against the simulated transmitter in
// virtual time and reports the real cost per packet at the start and at the end of the queue.
#include <benchmark/benchmark.h>

#include <chrono>

#include "link/LinkConstants.h"
#include "link/TransferEngine.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"

namespace {

void BM_PumpOneMillionPackets(benchmark::State& state) {
    constexpr int kPackets = 1'000'000;
    constexpr int kSample = 20'000;
    for (auto _ : state) {
        VirtualClock clock;
        SimulatedPort port(clock);
        port.model().setLogEnabled(false);
        Options options;
        options.check01 = options.DisAutoRes = true;
        TransferEngine engine(port, clock, options);
        engine.Ports().intComPort = PortId(QString::fromLatin1(SimulatedPort::kPortName));
        engine.Ports().ZRTPortFound = true;
        port.open();
        // The engine's own receive side matches each answer to its request and ends the wait.
        port.setEventHandler([&](CommEvent) { engine.ReceiveData(port.readAll()); });

        for (int i = 0; i < kPackets; ++i)
            engine.SendPacket(0x12, 0x6000 + i / 256, i % 256, QByteArray("\x01\x02\x03\x04", 4));
        engine.Start();
        engine.Progress().blnInitProgressBar = true;

        using Clock = std::chrono::steady_clock;
        auto sendSample = [&] {
            const auto start = Clock::now();
            const quint64 before = port.requestsReceived();
            while (port.requestsReceived() - before < kSample) {
                engine.TransmitStep();
                clock.WaitMs(Link::kTickMs);
            }
            return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kSample;
        };
        const double atStart = sendSample();
        while (port.requestsReceived() < kPackets - kSample) {
            engine.TransmitStep();
            clock.WaitMs(Link::kTickMs);
        }
        const double atEnd = sendSample();
        state.counters["ns_per_packet_start"] = atStart;
        state.counters["ns_per_packet_end"] = atEnd;
        state.counters["virtual_s"] = clock.TickCount() / 1000.0;
    }
}
BENCHMARK(BM_PumpOneMillionPackets)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// Pumps a 4 MB image (1,000,000 packets) through TransmitStep against the simulated transmitter in
// virtual time and reports the real cost per packet at the start and at the end of the queue.
#include <benchmark/benchmark.h>

#include <chrono>

#include "link/LinkConstants.h"
#include "link/LinkContext.h"
#include "link/SerialLink.h"
#include "link/TransferPump.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

namespace {

// A view that ignores everything: the benchmark measures the pump, not a recorder.
class SilentView : public MainView {};

void BM_PumpOneMillionPackets(benchmark::State& state) {
    constexpr int kPackets = 1'000'000;
    constexpr int kSample = 20'000;
    for (auto _ : state) {
        VirtualClock clock;
        SimulatedPort port(clock);
        port.model().setLogEnabled(false);
        PortState ports;
        ports.intComPort = PortId(QString::fromLatin1(SimulatedPort::kPortName));
        ports.ZRTPortFound = true;
        Options options;
        options.check01 = options.DisAutoRes = true;
        LanguageState language;
        SilentView view;
        ScriptedDialogs dialogs;
        TransferState transfer;
        ProgressState progress;
        SerialLink link(port, clock, ports, options, view, dialogs, language);
        UserLevelState level;
        ShadowMemory shadow;
        DeviceInfo info;
        ControlTexts controls(view);
        LinkContext context{transfer, progress, ports, options,  language, level,  shadow,
                            info,     link,     clock, controls, view,     dialogs};
        TransferPump pump(context);
        port.open();
        port.setEventHandler([&](CommEvent) {
            if (port.readAll().size() >= Link::kFrameLength) transfer.TimeoutCounter = 0;
        });

        for (int i = 0; i < kPackets; ++i)
            SendPacket(transfer, 0x12, 0x6000 + i / 256, i % 256, QByteArray("\x01\x02\x03\x04", 4));
        transfer.TransferActive = true;
        progress.blnInitProgressBar = true;

        using Clock = std::chrono::steady_clock;
        auto sendSample = [&] {
            const auto start = Clock::now();
            const quint64 before = port.requestsReceived();
            while (port.requestsReceived() - before < kSample) {
                pump.TransmitStep();
                clock.WaitMs(Link::kTickMs);
            }
            return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kSample;
        };
        const double atStart = sendSample();
        while (port.requestsReceived() < kPackets - kSample) {
            pump.TransmitStep();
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

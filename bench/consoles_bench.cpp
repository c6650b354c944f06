// 1,000,000 packets through the desktop's terminal, packet console and debug box at Development
// level: sent by the pump to the simulated transmitter and answered, both directions logged, in
// virtual time at the pace of the wire. Reports the real cost per packet at the start and at the end,
// the peak memory, and the most redraws either diagnostic window made in one second of virtual time.
// Every frame also goes into a session log, as in the desktop tool.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "support/SessionLog.h"
#include "support/WindowRig.h"

namespace {

// Peak resident memory of the process (VmHWM), in MB.
double PeakRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void BM_ConsolesOneMillionPackets(benchmark::State& state) {
    constexpr quint64 kPackets = 1'000'000;
    constexpr quint64 kSample = 20'000;
    for (auto _ : state) {
        WindowRig rig;
        rig.port.model().setLogEnabled(false);
        // The desktop logs every frame of a session; so does this run, into a folder of its own.
        const QTemporaryDir logFolder;
        SessionLog sessionLog(QStringLiteral("consoles_bench"), logFolder.path());
        sessionLog.Open();
        rig.logic.engine.SetFrameTap(&sessionLog);
        rig.StartConnected();
        rig.RunUntilIdle();
        rig.logic.level.blnAuthLevel = 60;
        rig.logic.options.check01 = rig.logic.options.DisAutoRes = true;
        frmTerminal* terminal = rig.window.TerminalWindow();
        frmContact* console = rig.window.ContactWindow();

        const quint64 first = rig.port.requestsReceived();
        for (quint64 i = 0; i < kPackets; ++i) rig.logic.engine.SendPacket(0x10, 0x2401, 0);
        rig.logic.engine.Start();

        using Wall = std::chrono::steady_clock;
        int maxRedrawsPerSecond = 0;
        // One second of virtual time at a time, counting the redraws of both windows in it.
        auto runUntil = [&](quint64 sent) {
            while (rig.port.requestsReceived() - first < sent) {
                const int terminalBefore = terminal->Redraws();
                const int consoleBefore = console->Redraws();
                rig.clock.WaitMs(1000);
                maxRedrawsPerSecond = std::max({maxRedrawsPerSecond, terminal->Redraws() - terminalBefore,
                                                console->Redraws() - consoleBefore});
            }
        };
        auto sample = [&](quint64 from) {
            runUntil(from);
            const quint64 startCount = rig.port.requestsReceived();
            const auto start = Wall::now();
            runUntil(from + kSample);
            const double ns = std::chrono::duration<double, std::nano>(Wall::now() - start).count();
            return ns / double(rig.port.requestsReceived() - startCount);
        };
        const double atStart = sample(0);
        const double atEnd = sample(kPackets - kSample);
        runUntil(kPackets);
        rig.RunUntilIdle();

        state.counters["us_per_packet_start"] = atStart / 1000.0;
        state.counters["us_per_packet_end"] = atEnd / 1000.0;
        state.counters["peak_rss_MB"] = PeakRssMb();
        state.counters["max_redraws_per_s"] = maxRedrawsPerSecond;
        state.counters["terminal_chars"] = double(terminal->Buffer().Text().size());
        state.counters["console_entries"] = console->Log().Count();
        state.counters["virtual_s"] = rig.clock.TickCount() / 1000.0;
        rig.logic.engine.SetFrameTap(nullptr);
    }
}
BENCHMARK(BM_ConsolesOneMillionPackets)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

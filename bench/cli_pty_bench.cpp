// velmora-cli against velmora-sim over a pseudo-terminal, in real time: detect, read and a one-value
// write, each with its packet count (counted on an in-process run of the same command) and its ratio
// to the wire time of those packets (20 + 20 characters at 38400 baud each).
#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"

namespace {

constexpr double kWireMsPerPacket = 40.0 * 10.0 * 1000.0 / 38400.0;  // 10.42

QStringList Command(int which) {
    switch (which) {
        case 0:
            return {QStringLiteral("detect")};
        case 1:
            return {QStringLiteral("read")};
        default:
            return {QStringLiteral("--password"), QStringLiteral("Kordel"), QStringLiteral("write"),
                    QStringLiteral("TransmitPower=20")};
    }
}

// Packets the command sends, from the same command on the in-process simulated transmitter.
double PacketsOf(const QStringList& command) {
    TransmitterModel model(3);
    VirtualClock clock;
    SimulatedPort port(clock, model);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const CliParseResult parsed =
        ParseCliArguments(QStringList{QStringLiteral("--simulate"), QStringLiteral("3")} + command);
    CliRunner runner(port, clock, outStream, errStream, *parsed.options);
    runner.Run();
    return double(model.LogSize());
}

void BM_CliOverPseudoTerminal(benchmark::State& state) {
    const QStringList command = Command(int(state.range(0)));
    QProcess sim;
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
              {QStringLiteral("--config-id"), QStringLiteral("3")});
    sim.waitForStarted(10000);
    const QDeadlineTimer started(10000);
    while (!sim.canReadLine() && !started.hasExpired()) sim.waitForReadyRead(100);
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();

    double seconds = 0;
    int failures = 0;
    for (auto _ : state) {
        QProcess cli;
        QElapsedTimer timer;
        timer.start();
        cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"),
                  QStringList{QStringLiteral("--port"), path} + command);
        cli.waitForFinished(120000);
        seconds += double(timer.nsecsElapsed()) / 1e9;
        if (cli.exitCode() != 0) ++failures;
    }
    sim.terminate();
    sim.waitForFinished(10000);

    const double packets = PacketsOf(command);
    const double realS = seconds / double(state.iterations());
    const double wireS = packets * kWireMsPerPacket / 1000.0;
    state.SetLabel(command.join(QLatin1Char(' ')).toStdString());
    state.counters["real_s"] = realS;
    state.counters["packets"] = packets;
    state.counters["wire_s"] = wireS;
    state.counters["ratio_to_wire"] = realS / wireS;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_CliOverPseudoTerminal)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

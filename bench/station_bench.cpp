// The production station over pseudo-terminals at wire pace: `velmora-cli station` against N
// velmora-sim processes, one unit per slot per run. Units per hour for the whole station, the line
// time of a unit (first packet to verdict) and the CPU time of the station program per slot.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/VirtualClock.h"
#include "params/ParamCatalog.h"
#include "sim/SimulatedPort.h"

namespace {

// The line's file: a ConfigID 3 unit's values with another shutdown delay, so every unit gets a real write.
QString MakeLineFile(const QTemporaryDir& dir) {
    // The file is written into the caller's temporary folder, so it disappears with that
    // QTemporaryDir; the caller must keep the folder alive for as long as the station uses the
    // file.
    const QString path = dir.filePath(QStringLiteral("line.scd"));
    TransmitterModel model(3);
    // Set before the `save` run below, which reads this model through the simulated port, so the
    // saved file carries 900 and differs from what a fresh simulator reports.
    model.SetParam(ParamCatalog::ShutdownDelay, 900);
    VirtualClock clock;
    SimulatedPort port(clock, model);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const CliParseResult parsed =
        ParseCliArguments({QStringLiteral("--simulate"), QStringLiteral("3"), QStringLiteral("save"), path});
    CliRunner(port, clock, outStream, errStream, *parsed.options).Run();
    return path;
}

// RUSAGE_CHILDREN only covers children that have ended and been waited for, so a difference taken
// across one finished velmora-cli run is that run's CPU; the simulators still running are not in
// it. Example: 1 s + 0 s and 200000 µs + 300000 µs give 1.5 s.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A velmora-sim on a pseudo-terminal; its first line names the terminal. Each gets a serial number of
// its own when the simulator offers --serial.
std::unique_ptr<QProcess> StartSim(int slot, bool serials, QString* path) {
    auto sim = std::make_unique<QProcess>();
    QStringList arguments{QStringLiteral("--config-id"), QStringLiteral("3")};
    // The base needs a 64-bit literal because it exceeds the int range; slot 0 gets 9820000101 and
    // slot 3 gets 9820000104.
    if (serials) arguments << QStringLiteral("--serial") << QString::number(9820000101LL + slot);
    sim->start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), arguments);
    sim->waitForStarted(10000);
    // If no line arrives within ten seconds, readLine gives an empty path for this slot.
    const QDeadlineTimer started(10000);
    while (!sim->canReadLine() && !started.hasExpired()) sim->waitForReadyRead(100);
    *path = QString::fromLocal8Bit(sim->readLine()).trimmed();
    return sim;
}

// Reads the simulator's own help text, so the benchmark runs with simulators that have --serial
// and with those that don't; the answer is reported as own_serials.
bool SimTakesSerials() {
    QProcess help;
    help.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), {QStringLiteral("--help")});
    help.waitForFinished(10000);
    return help.readAllStandardOutput().contains("--serial");
}

void BM_StationOverPseudoTerminals(benchmark::State& state) {
    const int slotCount = int(state.range(0));
    QTemporaryDir dir;
    const QString file = MakeLineFile(dir);
    const bool serials = SimTakesSerials();
    // Each QProcess must outlive the loop of runs, because destroying a running QProcess kills its
    // simulator.
    std::vector<std::unique_ptr<QProcess>> sims;
    QJsonArray slotList;
    for (int i = 0; i < slotCount; ++i) {
        QString path;
        sims.push_back(StartSim(i, serials, &path));
        // Slot names are 1-based (S1 to Sn), and each slot is paired with the terminal its
        // simulator printed.
        slotList.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("S%1").arg(i + 1)},
                                    {QStringLiteral("port"), path}});
    }
    const QString profile = dir.filePath(QStringLiteral("station.json"));
    {
        QFile out(profile);
        out.open(QIODevice::WriteOnly);
        out.write(QJsonDocument(QJsonObject{{QStringLiteral("configIds"), QJsonArray{3}},
                                            {QStringLiteral("file"), file},
                                            {QStringLiteral("slots"), slotList}})
                      .toJson());
    }
    // Backups, journal and records go to the run's own folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's standard locations follow these variables on Linux, so each benchmark gets a fresh data
    // and config folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

    double seconds = 0;
    double cpu = 0;
    double lineMs = 0;
    int units = 0;
    int failures = 0;
    QString firstFailure;
    for (auto _ : state) {
        QProcess cli;
        cli.setProcessEnvironment(environment);
        const double cpuBefore = ChildrenCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"),
                  {QStringLiteral("--password"), QStringLiteral("Gurken"), QStringLiteral("station"), profile,
                   QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--json")});
        cli.waitForFinished(300000);
        seconds += double(timer.nsecsElapsed()) / 1e9;
        cpu += ChildrenCpuSeconds() - cpuBefore;
        // With --json the station prints one object per line. Lines without lineTimeMs, including
        // blank ones that parse to an empty object, are not units.
        for (const QByteArray& line : cli.readAllStandardOutput().split('\n')) {
            const QJsonObject unit = QJsonDocument::fromJson(line).object();
            if (!unit.contains(QStringLiteral("lineTimeMs"))) continue;
            ++units;
            lineMs += unit.value(QStringLiteral("lineTimeMs")).toDouble();
            // Any outcome other than PASS counts as a failure, and only the first reason is kept
            // for the label.
            if (unit.value(QStringLiteral("outcome")) == QStringLiteral("PASS")) continue;
            ++failures;
            if (firstFailure.isEmpty()) firstFailure = unit.value(QStringLiteral("reason")).toString();
        }
    }
    for (auto& sim : sims) {
        sim->terminate();
        sim->waitForFinished(10000);
    }
    if (!firstFailure.isEmpty()) state.SetLabel(firstFailure.toStdString());
    // Units per hour come from wall time over all runs. For example, 12 units in 90 s give 12 / 90
    // × 3600 = 480.
    state.counters["units_per_hour"] = double(units) / seconds * 3600.0;
    state.counters["line_s"] = units ? lineMs / units / 1000.0 : 0.0;
    state.counters["run_s"] = seconds / double(state.iterations());
    // For example, 6 s of CPU over 3 runs with 2 slots gives 1 s per slot per run.
    state.counters["cpu_s_per_slot"] = cpu / double(state.iterations()) / slotCount;
    state.counters["failures"] = failures;
    state.counters["own_serials"] = serials ? 1 : 0;
}
// Real time is used because the work happens in child processes while this thread mostly waits;
// each slot count, 1, 2, 4 and 8, runs three times.
BENCHMARK(BM_StationOverPseudoTerminals)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

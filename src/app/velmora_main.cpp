// velmora: the desktop configuration tool.
//
//   velmora [--simulate [CONFIGID]] [PORT]
//
// --simulate offers an in-process simulated transmitter (device type CONFIGID, default 3) in the
// Interface menu, for demonstrations and training. PORT is a serial device path the system does not
// list by itself (a pseudo-terminal, e.g. the one velmora-sim prints); it joins the port list.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/manual/Manuals.h"
#include "core/MainLogic.h"
#include "core/ProgramIdentity.h"
#include "lang/CaptionTable.h"
#include "link/QtClock.h"
#include "ports/QtSerialPortAdapter.h"
#include "ports/RoutingSerialPort.h"
#include "ports/SerialPortInfoLister.h"
#include "shell/QtDialogs.h"
#include "shell/frmMain.h"
#include "sim/SimulatedPort.h"
#include "sim/TransmitterDictionary.h"
#include "support/QtMessageCapture.h"
#include "support/SessionLog.h"

namespace {

struct CommandLine {
    bool simulate = false;
    int simulatedConfigId = 3;
    QString portPath;
    QString error;
};

CommandLine Parse(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--simulate")) {
            line.simulate = true;
            bool numeric = false;
            const int configId = arguments.value(i + 1).toInt(&numeric);
            if (numeric) {
                line.simulatedConfigId = configId;
                ++i;
            }
        } else if (argument.startsWith(QLatin1String("-"))) {
            line.error = QStringLiteral("unknown option '%1'").arg(argument);
        } else if (line.portPath.isEmpty()) {
            line.portPath = argument;
        } else {
            line.error = QStringLiteral("more than one port given ('%1')").arg(argument);
        }
    }
    const auto& known = TransmitterDictionary::ConfigIds();
    if (line.simulate && std::find(known.begin(), known.end(), line.simulatedConfigId) == known.end())
        line.error = QStringLiteral("unknown config id %1 (known: 1, 2, 3, 4, 5, 10, 50, 51, 52, 53)")
                         .arg(line.simulatedConfigId);
    return line;
}

void PrintUsage() { std::printf("%s", qPrintable(UsageText(VelmoraManual()))); }

}  // namespace

int main(int argc, char** argv) {
    // Help and version need no display, so they are answered before the application connects to one.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h") {
            PrintUsage();
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s", qPrintable(VersionText(QStringLiteral("velmora"))));
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(ProgramIdentity().MetaInfo2);

    const CommandLine line = Parse(QApplication::arguments());
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(line.error));
        PrintUsage();
        return 2;
    }

    QList<PortEntry> extraPorts;
    if (!line.portPath.isEmpty()) extraPorts.append(PortEntry{line.portPath, QString()});
    if (line.simulate) extraPorts.append(PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()});

    // The window comes first: the clock puts its timers (tmrMain) on it, and the logic holds it as
    // its view.
    frmMain window;
    QtClock clock(&window);
    QtSerialPortAdapter hardware;
    std::unique_ptr<SimulatedPort> simulated;
    if (line.simulate) {
        simulated = std::make_unique<SimulatedPort>(clock, line.simulatedConfigId);
        simulated->model().setLogEnabled(false);  // runs for as long as the tool runs
    }
    RoutingSerialPort port(hardware);
    if (simulated) port.RegisterSimulation(QString::fromLatin1(SimulatedPort::kPortName), *simulated);
    SerialPortInfoLister lister(extraPorts);
    QtDialogs dialogs(&window);
    MainLogic logic(port, clock, window, dialogs, lister);
    window.Attach(logic);

    // A log folder that cannot be written costs one note in the status bar, never a transfer. Start-up
    // writes the status bar itself, so a note from before it is shown once it is over.
    SessionLog log(QStringLiteral("velmora"), SessionLog::DefaultFolder());
    log.SetArguments(QApplication::arguments());
    bool started = false;
    auto showLogProblem = [&window, &logic, &log] {
        window.StatusMessage(
            Caption(QStringLiteral("status.sessionLog"), logic.language.ActLanguage).arg(log.Problem()));
    };
    log.SetProblemHandler([&started, &showLogProblem](const QString&) {
        if (started) showLogProblem();
    });
    log.Open();
    const QtMessageCapture capture(log);
    logic.engine.SetFrameTap(&log);

    window.show();
    // Start-up waits and talks to the device, so it runs inside the event loop.
    QTimer::singleShot(0, &window, [&logic, &log, &started, &showLogProblem] {
        logic.Start();
        started = true;
        if (!log.Problem().isEmpty()) showLogProblem();
    });
    const int status = QApplication::exec();
    logic.engine.SetFrameTap(nullptr);
    return status;
}

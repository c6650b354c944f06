// velmora-cli: detection, reading and writing of a transmitter from a shell, on the same core as the
// desktop tool. Waits in real time; see CliOptions for the command line and the exit statuses.

#include <QCoreApplication>
#include <QTextStream>
#include <memory>

#include "app/manual/Manuals.h"
#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/QtClock.h"
#include "ports/QtSerialPortAdapter.h"
#include "sim/SimulatedPort.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliParseResult parsed = ParseCliArguments(QCoreApplication::arguments().mid(1));
    if (parsed.options)
        TakePasswordFromEnvironment(*parsed.options, QProcessEnvironment::systemEnvironment());
    if (!parsed.options) {
        err << QStringLiteral("velmora-cli: ") << parsed.error << Qt::endl
            << QStringLiteral("Try 'velmora-cli --help'.") << Qt::endl;
        return kExitUsage;
    }
    if (parsed.options->help) {
        out << UsageText(VelmoraCliManual());
        return kExitSuccess;
    }
    if (parsed.options->version) {
        out << VersionText(QStringLiteral("velmora-cli"));
        return kExitSuccess;
    }

    QtClock clock;
    std::unique_ptr<SerialPort> port;
    if (parsed.options->simulateConfigId != 0)
        port = std::make_unique<SimulatedPort>(clock, parsed.options->simulateConfigId);
    else
        port = std::make_unique<QtSerialPortAdapter>();
    CliRunner runner(*port, clock, out, err, *parsed.options);
    return runner.Run();
}

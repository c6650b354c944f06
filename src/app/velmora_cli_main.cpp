// velmora-cli: detection, reading and writing of a transmitter from a shell, on the same core as the
// desktop tool. Waits in real time; see CliOptions for the command line and the exit statuses.

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTextStream>
#include <memory>

#include "app/manual/Manuals.h"
#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "lang/CaptionTable.h"
#include "link/QtClock.h"
#include "ports/QtSerialPortAdapter.h"
#include "sim/SimulatedPort.h"
#include "support/QtMessageCapture.h"
#include "support/SessionLog.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliParseResult parsed = ParseCliArguments(QCoreApplication::arguments().mid(1));
    if (parsed.options)
        TakePasswordFromEnvironment(*parsed.options, QProcessEnvironment::systemEnvironment());
    if (parsed.options && parsed.options->help) {
        out << UsageText(VelmoraCliManual());
        return kExitSuccess;
    }
    if (parsed.options && parsed.options->version) {
        out << VersionText(QStringLiteral("velmora-cli"));
        return kExitSuccess;
    }

    // A log folder that cannot be written is worth one note, never a failed command.
    SessionLog log(QStringLiteral("velmora-cli"), SessionLog::DefaultFolder());
    log.SetArguments(QCoreApplication::arguments());
    auto openLog = [&log, &err](int language) {
        log.SetProblemHandler([&err, language](const QString& reason) {
            err << QStringLiteral("velmora-cli: ")
                << Caption(QStringLiteral("status.sessionLog"), language).arg(reason) << Qt::endl;
        });
        log.Open();
    };
    const QtMessageCapture capture(log);

    if (!parsed.options) {
        openLog(0);
        log.Note(QStringLiteral("cli"), QStringLiteral("usage error: %1").arg(parsed.error));
        err << QStringLiteral("velmora-cli: ") << parsed.error << Qt::endl
            << QStringLiteral("Try 'velmora-cli --help'.") << Qt::endl;
        return kExitUsage;
    }

    QtClock clock;
    std::unique_ptr<SerialPort> port;
    if (parsed.options->simulateConfigId != 0)
        port = std::make_unique<SimulatedPort>(clock, parsed.options->simulateConfigId);
    else
        port = std::make_unique<QtSerialPortAdapter>();
    CliRunner runner(*port, clock, out, err, *parsed.options);
    openLog(runner.Language());
    runner.logic().engine.SetFrameTap(&log);
    const int status = runner.Run();
    log.Note(QStringLiteral("cli"), QStringLiteral("exit status %1").arg(status));
    return status;
}

// velmora-sim: a simulated transmitter on a pseudo-terminal. Prints the slave path as its first line
// of output; a client opens that path like a serial port. Ends on SIGTERM or SIGINT; SIGUSR1 takes
// the unit off the adapter or puts it back, and says which on a line of its own. With --replay LOG it
// answers as the transmitter in a session log did instead.

#include <sys/signalfd.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/manual/Manuals.h"
#include "files/ZrtUtils.h"
#include "params/ParamCatalog.h"
#include "sim/PtyServer.h"
#include "sim/ReplayScript.h"
#include "sim/TransmitterDictionary.h"
#include "sim/TransmitterModel.h"
#include "support/QtMessageCapture.h"
#include "support/SessionLog.h"

namespace {

struct SerialFields {
    int address = 0;
    int oemCode = 0;
    int prodGrp = 0;
};

// The values behind a serial number as the serial-number field shows it. Only a serial number the
// field would show again exactly as given is taken, so a wrong check digit, an unknown prefix or a
// form the device type cannot carry is refused.
std::optional<SerialFields> FieldsOfSerial(const QString& serial, int configId) {
    bool addressOk = false;
    bool oemOk = false;
    bool groupOk = false;
    const QString group = ZrtUtils::SerialToProdGrp(serial);
    const SerialFields fields{ZrtUtils::SerialToSysAdr(serial).toInt(&addressOk),
                              ZrtUtils::SerialToOemCode(serial).toInt(&oemOk), group.toInt(&groupOk)};
    if (!addressOk || !oemOk || !groupOk || fields.address <= 0 || fields.address > 0xFFFF)
        return std::nullopt;
    const ZrtUtils::SerialNumber shown =
        ZrtUtils::MakeSerialNumber(fields.address, fields.oemCode, fields.prodGrp, group, configId);
    if (shown.oemRefused || shown.text != serial) return std::nullopt;
    return fields;
}

}  // namespace

int main(int argc, char** argv) {
    // Signals are taken from a descriptor in the event loop, so shutting down or swapping the unit is
    // ordinary work there. They are blocked before any thread exists so every thread inherits that.
    sigset_t handledSignals;
    sigemptyset(&handledSignals);
    sigaddset(&handledSignals, SIGTERM);
    sigaddset(&handledSignals, SIGINT);
    sigaddset(&handledSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &handledSignals, nullptr);
    const int signalFd = signalfd(-1, &handledSignals, SFD_NONBLOCK | SFD_CLOEXEC);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sim"));

    QCommandLineParser parser;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption configIdOption(QStringLiteral("config-id"), QString(), QStringLiteral("N"),
                                            QStringLiteral("3"));
    const QCommandLineOption serialOption(QStringLiteral("serial"), QString(), QStringLiteral("SERIAL"));
    const QCommandLineOption replayOption(QStringLiteral("replay"), QString(), QStringLiteral("LOG"));
    parser.addOptions({helpOption, versionOption, configIdOption, serialOption, replayOption});
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "velmora-sim: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::printf("%s", qPrintable(UsageText(VelmoraSimManual())));
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("%s", qPrintable(VersionText(QStringLiteral("velmora-sim"))));
        return 0;
    }

    bool ok = false;
    const int configId = parser.value(configIdOption).toInt(&ok);
    const auto& known = TransmitterDictionary::ConfigIds();
    if (!ok || std::find(known.begin(), known.end(), configId) == known.end()) {
        std::fprintf(stderr, "velmora-sim: unknown config id '%s'\n",
                     qPrintable(parser.value(configIdOption)));
        return 2;
    }
    std::optional<SerialFields> serial;
    if (parser.isSet(serialOption)) {
        serial = FieldsOfSerial(parser.value(serialOption), configId);
        if (!serial) {
            std::fprintf(stderr,
                         "velmora-sim: '%s' is not a serial number a transmitter of type %d can have\n",
                         qPrintable(parser.value(serialOption)), configId);
            return 2;
        }
    }
    if (signalFd < 0) {
        std::perror("velmora-sim: signalfd");
        return 1;
    }

    QString error;
    std::optional<ReplayScript> script;
    if (parser.isSet(replayOption)) {
        script = ReplayScript::FromLogFile(parser.value(replayOption), &error);
        if (!script) {
            std::fprintf(stderr, "velmora-sim: %s\n", qPrintable(error));
            return 2;
        }
    }

    // The simulator keeps a session log of its own; a log folder it cannot write changes nothing else.
    SessionLog log(QStringLiteral("velmora-sim"), SessionLog::DefaultFolder());
    log.SetArguments(QCoreApplication::arguments());
    log.SetProblemHandler([](const QString& reason) {
        std::fprintf(stderr, "velmora-sim: no session log: %s\n", qPrintable(reason));
    });
    log.Open();
    const QtMessageCapture capture(log);

    TransmitterModel model(configId);
    model.setLogEnabled(false);  // runs for as long as it is left running
    if (serial) {
        model.SetParam(ParamCatalog::SystemAddress, serial->address);
        model.SetParam(ParamCatalog::OemCode, serial->oemCode);
        model.SetParam(ParamCatalog::ProdGrp, serial->prodGrp);
    }
    std::unique_ptr<PtyServer> server =
        script ? std::make_unique<PtyServer>(std::move(*script)) : std::make_unique<PtyServer>(model);
    server->SetFrameTap(&log);
    if (!server->Start(&error)) {
        std::fprintf(stderr, "velmora-sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(server->SlavePath()));
    log.Note(
        QStringLiteral("sim"),
        QStringLiteral("serving %1 on %2")
            .arg(parser.isSet(replayOption) ? QStringLiteral("the replay of ") + parser.value(replayOption)
                                            : QStringLiteral("ConfigID %1").arg(configId),
                 server->SlavePath()));
    std::fflush(stdout);

    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [signalFd, &server] {
        signalfd_siginfo info;
        while (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo != SIGUSR1) {
                QCoreApplication::quit();
                continue;
            }
            SimulatedPort* port = server->Simulated();
            if (!port) continue;  // a replay has no unit to take off
            port->SetUnitPresent(!port->unitPresent());
            std::printf("%s\n", port->unitPresent() ? "inserted" : "removed");
            std::fflush(stdout);
        }
    });

    const int rc = QCoreApplication::exec();
    close(signalFd);
    return rc;
}

// velmora-sim: a simulated transmitter on a pseudo-terminal. Prints the slave path as its first line
// of output; a client opens that path like a serial port. Ends on SIGTERM or SIGINT.

#include <sys/signalfd.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "app/manual/Manuals.h"
#include "sim/PtyServer.h"
#include "sim/TransmitterDictionary.h"
#include "sim/TransmitterModel.h"

int main(int argc, char** argv) {
    // Termination signals are taken from a descriptor in the event loop, so shutting down is an
    // ordinary quit. They are blocked before any thread exists so every thread inherits that.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signalFd = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sim"));

    QCommandLineParser parser;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption configIdOption(QStringLiteral("config-id"), QString(), QStringLiteral("N"),
                                            QStringLiteral("3"));
    parser.addOptions({helpOption, versionOption, configIdOption});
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
    if (signalFd < 0) {
        std::perror("velmora-sim: signalfd");
        return 1;
    }

    TransmitterModel model(configId);
    model.setLogEnabled(false);  // runs for as long as it is left running
    PtyServer server(model);
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "velmora-sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(server.SlavePath()));
    std::fflush(stdout);

    QSocketNotifier stopNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [signalFd] {
        signalfd_siginfo info;
        while (read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        QCoreApplication::quit();
    });

    const int rc = QCoreApplication::exec();
    close(signalFd);
    return rc;
}

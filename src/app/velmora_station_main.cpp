// velmora-station: the operator window of a production station.
//
//   velmora-station [--lang de|en] [PROFILE]

#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "app/manual/Manuals.h"
#include "core/ProgramIdentity.h"
#include "lang/LanguageRules.h"
#include "shell/QtDialogs.h"
#include "shell/StationWindow.h"
#include "support/QtMessageCapture.h"
#include "support/SessionLog.h"

namespace {

// A non-empty `error` means the station must not start. Each later error overwrites an earlier
// one, so only the last error is reported.
struct CommandLine {
    QString profile;
    int language = -1;  // -1: the system's
    QString error;
};

// Index 0 is skipped because `arguments` starts with the program path.
CommandLine Parse(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--lang")) {
            // --lang takes the next argument whatever it is. A missing value reads as an empty
            // string and gives "unknown language ''".
            const QString value = arguments.value(++i);
            // For example, "--lang de" gives 1 and "--lang en" gives 0.
            if (value == QLatin1String("de"))
                line.language = 1;
            else if (value == QLatin1String("en"))
                line.language = 0;
            else
                line.error = QStringLiteral("unknown language '%1' (de or en)").arg(value);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // This also catches "--lang=de": only the separate form is understood.
            line.error = QStringLiteral("unknown option '%1'").arg(argument);
        } else if (line.profile.isEmpty()) {
            line.profile = argument;
        } else {
            // `profile` keeps the first path given.
            line.error = QStringLiteral("more than one profile given ('%1')").arg(argument);
        }
    }
    return line;
}

void PrintUsage() { std::printf("%s", qPrintable(UsageText(VelmoraStationManual()))); }

}  // namespace

int main(int argc, char** argv) {
    // Help, version and usage errors need no display.
    QStringList arguments;
    // Built from argv before QApplication exists, so these checks run without a display.
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    // Found anywhere on the line, even after an unknown option, so help wins over a usage error.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        PrintUsage();
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        std::printf("%s", qPrintable(VersionText(QStringLiteral("velmora-station"))));
        return 0;
    }
    const CommandLine line = Parse(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "velmora-station: %s\n", qPrintable(line.error));
        PrintUsage();
        return 2;
    }

    // The application and its display are created only after the arguments are accepted.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(ProgramIdentity().MetaInfo2);
    // A value of -1 means no --lang was given, so the choice is left to DecideActLanguage with the
    // system language.
    const int language = line.language >= 0
                             ? line.language
                             : DecideActLanguage(QString(), QString(), GetSystemLanguage(QLocale()));

    // The station's own events go to its session log, each slot's frames to the slot's.
    SessionLog log(QStringLiteral("velmora-station"), SessionLog::DefaultFolder());
    log.SetArguments(arguments);
    // A log that cannot be opened is reported once on standard error; the station starts anyway.
    log.SetProblemHandler([](const QString& reason) {
        std::fprintf(stderr, "velmora-station: no session log: %s\n", qPrintable(reason));
    });
    log.Open();
    // `log` is declared before `capture`, so it is destroyed after it.
    const QtMessageCapture capture(log);

    StationSetup setup;
    setup.logProgram = QStringLiteral("velmora-station");
    // The window takes the dialogs at construction, so they are created first and parented to the
    // window once it exists.
    QtDialogs dialogs;
    StationWindow window(dialogs, setup, language);
    dialogs.setParent(&window);
    window.show();
    // A profile path is opened only after the window is shown.
    if (!line.profile.isEmpty()) window.OpenProfile(line.profile);
    return QApplication::exec();
}

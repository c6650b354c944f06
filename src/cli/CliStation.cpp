// velmora-cli station PROFILE: the production station without a window.
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <atomic>
#include <csignal>

#include "cli/CliRunner.h"
#include "cli/CliTexts.h"
#include "records/RecordsConfig.h"
#include "station/Station.h"
#include "station/StationTexts.h"

namespace {

// Ctrl+C or a service manager's stop reaches a signal handler, which may only set a flag: the one
// piece of state a handler can share. The first signal lets every slot finish its unit; a second
// one ends the program the ordinary way.
std::atomic<bool>& StopSignalled() {
    // A function-local static is built once and then shared by the signal handler and the timer.
    // Its value outlives each run, so RunStation clears it before it arms the handlers.
    static std::atomic<bool> signalled{false};
    return signalled;
}

extern "C" void OnStopSignal(int signal) {
    StopSignalled() = true;
    // This restores the default action only for the signal just caught. A repeat of that signal
    // then ends the process. The other signal keeps this handler until RunStation resets both.
    std::signal(signal, SIG_DFL);
}

// Milliseconds become seconds with two decimals. For example, 2500 gives "2.50" and 1234 gives
// "1.23".
QString Seconds(qint64 ms) { return QString::number(static_cast<double>(ms) / 1000.0, 'f', 2); }

// "SLOT=SERIAL" of --label into the profile; false with the message when the slot is unknown.
bool ApplyLabels(const QStringList& labels, StationProfile* profile, QString* error, int language) {
    for (const QString& given : labels) {
        // With no '=' in the text, indexOf gives -1. Then left(-1) and mid(0) both return the
        // whole text, so the text serves as both the slot name and the label.
        const qsizetype eq = given.indexOf(QLatin1Char('='));
        const int slot = profile->SlotIndex(given.left(eq).trimmed());
        if (slot < 0) {
            *error = CliText("station.unknownSlot", language).arg(given.left(eq).trimmed());
            return false;
        }
        // "A2=SN123" gives the label "SN123" to slot "A2". If a slot is named twice, the later
        // label wins.
        profile->slotList[slot].label = given.mid(eq + 1).trimmed();
    }
    // Only label identity needs every slot labelled. Under any other identity, slots may keep
    // empty labels.
    if (profile->identity != StationProfile::Identity::Label) return true;
    // Nobody scans at a command line: every slot needs its label now.
    for (const StationSlot& slot : profile->slotList) {
        if (slot.label.isEmpty()) {
            *error = CliText("station.needsLabel", language).arg(slot.name);
            return false;
        }
    }
    return true;
}

}  // namespace

int CliRunner::RunStation() {
    QString error;
    std::optional<StationProfile> profile = StationProfile::Load(options_.file, &error, language_);
    if (!profile || !ApplyLabels(options_.labels, &*profile, &error, language_)) {
        Complain(error);
        return kExitInputRefused;
    }
    // The level and password come from Unlock, which RunCommand calls before RunStation.
    StationSetup setup;
    setup.level = logic_.level.blnAuthLevel;
    setup.password = logic_.level.blnAuthLevelFileString;
    setup.language = language_;
    setup.backupFolder = options_.backupFolder;
    setup.journalFolder = options_.journalFolder;
    // An explicit --records-url is passed on together with the settings file's folder, and
    // CentralRecordsUrl decides the URL from them.
    setup.recordsUrl =
        CentralRecordsUrl(options_.recordsUrl, QFileInfo(logic_.SettingsPath()).absolutePath());
    setup.unitsPerSlot = options_.units;
    setup.logProgram = QStringLiteral("velmora-cli");
    setup.lineFactory = options_.stationLines;

    Station station(*profile, setup);
    int passed = 0;
    int failed = 0;
    // Any outcome other than Pass counts as a failure. In JSON each unit prints as one compact
    // line. The reason appears only on a failure, and the record appears only when it is not
    // empty.
    QObject::connect(&station, &Station::unitFinished, [&](int, const SlotResult& result) {
        const bool pass = result.outcome == SlotOutcome::Pass;
        ++(pass ? passed : failed);
        const QString outcome = QLatin1String(pass ? "PASS" : "FAIL");
        const QString reason = StationTexts::Reason(result, language_);
        if (options_.json) {
            QJsonObject line{{QStringLiteral("slot"), result.slotName},
                             {QStringLiteral("serial"), result.serial},
                             {QStringLiteral("outcome"), outcome},
                             {QStringLiteral("lineTimeMs"), result.lineTimeMs},
                             {QStringLiteral("handlingTimeMs"), result.handlingTimeMs}};
            if (!pass) line.insert(QStringLiteral("reason"), reason);
            if (!result.recordId.isEmpty()) line.insert(QStringLiteral("record"), result.recordId);
            out_ << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) << Qt::endl;
        } else {
            // The text form uses tab-separated fields, and an empty serial prints as "-".
            QStringList fields{result.slotName, result.serial.isEmpty() ? QStringLiteral("-") : result.serial,
                               outcome, Seconds(result.lineTimeMs), Seconds(result.handlingTimeMs)};
            if (!pass) fields.append(reason);
            out_ << fields.join(QLatin1Char('\t')) << Qt::endl;
        }
    });
    // A missing adapter is named once per wait, not at every retry.
    QList<bool> missing(station.SlotCount(), false);
    QObject::connect(&station, &Station::statusChanged, [&](int slot, const SlotStatus& status) {
        const bool none = status.state == SlotState::NoAdapter;
        // A complaint is made only on the change into NoAdapter. Any other state clears the mark,
        // so the next wait names the adapter again.
        if (none && !missing[slot])
            Complain(profile->slotList[slot].name + QStringLiteral(": ") +
                     StationTexts::Note(status, language_));
        missing[slot] = none;
    });

    QEventLoop loop;
    // The loop runs until the station reports that every slot has stopped.
    QObject::connect(&station, &Station::allStopped, &loop, &QEventLoop::quit);
    StopSignalled() = false;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // The handler can only set the flag. This timer polls the flag every 100 ms on the event loop
    // and then asks the station to stop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&station] {
        if (StopSignalled()) station.StopAll();
    });
    watch.start(100);
    station.StartAll();
    loop.exec();
    // The handlers are active only while the loop runs. Afterwards Ctrl+C acts as usual again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);

    const int units = passed + failed;
    if (options_.json) {
        const QJsonObject summary{{QStringLiteral("units"), units},
                                  {QStringLiteral("passed"), passed},
                                  {QStringLiteral("failed"), failed}};
        out_ << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("summary"), summary}})
                                      .toJson(QJsonDocument::Compact))
             << Qt::endl;
    } else {
        out_ << CliText("station.summary", language_).arg(units).arg(passed).arg(failed) << Qt::endl;
    }
    // The run succeeds when no unit failed, which includes a run with zero units. One failed unit
    // makes the whole run a transfer failure.
    return failed == 0 ? kExitSuccess : kExitTransferFailed;
}

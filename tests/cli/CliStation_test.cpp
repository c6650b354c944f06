// velmora-cli station: one line per unit, the summary, and the exit status of the whole run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CliRig.h"
#include "station/StationRig.h"
#include "support/SessionLog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `station PROFILE ...` in-process, every slot on its simulated unit of `rig`.
CliRun RunStation(StationRig& rig, const QJsonObject& profile, const QStringList& extra) {
    // The station command takes a profile file, so the profile is written into the rig's folder;
    // Truncate leaves only this profile in it.
    const QString path = rig.dir.filePath(QStringLiteral("station.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(profile).toJson());
    file.close();

    CliRun run;
    // The fixed options come first, so every run is in English with the same password; extra goes
    // after the profile path, which is where --units, --json and --label are added.
    const CliParseResult parsed = ParseCliArguments(
        QStringList{QStringLiteral("--password"), QStringLiteral("Gurken"), QStringLiteral("--lang"),
                    QStringLiteral("en"), QStringLiteral("station"), path} +
        extra);
    // A parse error returns here with kExitUsage before any runner exists, so no slot's unit sees
    // a request. The --units 0 case relies on this.
    if (!parsed.options) {
        run.status = kExitUsage;
        run.err = parsed.error;
        return run;
    }
    // The parsed options are pointed at the rig's backup and journal folders and its line factory,
    // so each slot talks to its own simulated unit.
    CliOptions options = *parsed.options;
    const StationSetup setup = rig.Setup();
    options.backupFolder = setup.backupFolder;
    options.journalFolder = setup.journalFolder;
    options.stationLines = setup.lineFactory;
    VirtualClock clock;
    // The runner needs a port and clock of its own, but the slots get their lines from
    // stationLines.
    SimulatedPort unused(clock);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = CliRunner(unused, clock, out, err, options).Run();
    return run;
}

// SkipEmptyParts drops the empty piece after the final newline, so the count equals the lines
// printed.
QStringList Lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

TEST(CliStation, OneLinePerUnitThenTheSummary) {
    StationRig rig;
    // --units 1 runs one unit in each of the default rig's four slots, A to D: four unit lines and
    // the summary, five in all.
    const CliRun run = RunStation(rig, rig.Profile(), {QStringLiteral("--units"), QStringLiteral("1")});

    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    const QStringList lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    QStringList slotNames;
    for (const QString& line : lines.first(4)) {
        // A unit line has five tab-separated fields: slot, serial, outcome, line time and a fifth
        // numeric value.
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        // The slot letter gives the index for SerialOf. Example: 'B' - 'A' = 1.
        const int slot = fields[0].at(0).unicode() - 'A';
        slotNames.append(fields[0]);
        EXPECT_EQ(fields[1], StationRig::SerialOf(slot));
        EXPECT_EQ(fields[2], QStringLiteral("PASS"));
        EXPECT_GT(fields[3].toDouble(), 0.0) << line.toStdString();  // line time, seconds
        bool number = false;
        fields[4].toDouble(&number);
        EXPECT_TRUE(number) << line.toStdString();
    }
    // The order of unit lines is not asserted, only that each slot from A to D appears once.
    slotNames.sort();
    EXPECT_EQ(slotNames, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(lines.last(), QStringLiteral("4 units: 4 PASS, 0 FAIL"));

    // Each slot kept a session log of its own, with its frames, beside the backups.
    const QString logs = SessionLog::FolderBesideBackups(rig.Setup().backupFolder);
    for (const QString& slot : slotNames) {
        const QStringList files =
            QDir(logs).entryList({QStringLiteral("velmora-cli-%1_*.log").arg(slot)}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << slot.toStdString();
        QFile log(QDir(logs).filePath(files.first()));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        EXPECT_TRUE(text.contains(" frame to-device ")) << slot.toStdString();
        EXPECT_TRUE(text.contains(" frame from-device ")) << slot.toStdString();
    }
}

TEST(CliStation, JsonLinesNameTheFailure) {
    // Two slots. The label is given for "b" and the failure lands on slot B, so slot names in
    // --label match without regard to case.
    StationRig rig(2);
    const CliRun run = RunStation(rig, rig.Profile(),
                                  {QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--json"),
                                   QStringLiteral("--label"), QStringLiteral("b=9820000999")});

    // One failed unit sets the exit status of the whole run, though the other unit passed.
    EXPECT_EQ(run.status, kExitTransferFailed) << run.err.toStdString();
    const QStringList lines = Lines(run.out);
    // With --json each unit is one JSON object on its own line, and the last line's "summary"
    // holds the counts.
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    QJsonObject failed;
    for (const QString& line : lines.first(2)) {
        const QJsonObject unit = QJsonDocument::fromJson(line.toUtf8()).object();
        if (unit.value(u"slot"_s) == u"B"_s) failed = unit;
    }
    EXPECT_EQ(failed.value(u"outcome"_s), u"FAIL"_s);
    EXPECT_EQ(failed.value(u"reason"_s),
              u"Reading: the label 9820000999 does not match the unit's serial number "_s +
                  StationRig::SerialOf(1));
    const QJsonObject summary =
        QJsonDocument::fromJson(lines.last().toUtf8()).object().value(u"summary"_s).toObject();
    EXPECT_EQ(summary, (QJsonObject{{u"units"_s, 2}, {u"passed"_s, 1}, {u"failed"_s, 1}}));
}

TEST(CliStation, RefusedBeforeAnySlotStarts) {
    struct Case {
        const char* what;
        std::function<QJsonObject(QJsonObject)> profile;
        QStringList extra;
        int status;
        QString message;
    };
    // An unknown profile key, a label for a slot that does not exist, and identity "label" without
    // labels are refused input. --units 0 is a usage error caught while parsing.
    const std::vector<Case> cases = {
        {"unknown key",
         [](QJsonObject o) {
             o.insert(u"slotz"_s, 1);
             return o;
         },
         {},
         kExitInputRefused,
         u"unknown key"_s},
        {"label for no slot",
         [](QJsonObject o) { return o; },
         {u"--label"_s, u"Z=1"_s},
         kExitInputRefused,
         u"no slot \"Z\""_s},
        {"identity label without labels",
         [](QJsonObject o) {
             o.insert(u"identity"_s, u"label"_s);
             return o;
         },
         {},
         kExitInputRefused,
         u"slot \"A\" needs a label"_s},
        {"no number of units",
         [](QJsonObject o) { return o; },
         {u"--units"_s, u"0"_s},
         kExitUsage,
         u"--units"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps an earlier case's traffic out of unit 0's log, which must
        // stay empty to show that no slot started.
        StationRig rig(2);
        const CliRun run = RunStation(rig, c.profile(rig.Profile()), c.extra);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(rig.units[0].LogSize(), 0u);
    }
}

}  // namespace

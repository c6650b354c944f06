/*
 * Runs the command-line tool in-process against simulated transmitters to check the diff and
 * backups commands. Each test builds .scd files or devices, passes a split command line to RunCli
 * or RunInFolder, and compares the exit status, standard output and standard error with expected
 * text or JSON. A diff operand is either a file or the connected device. Runs that use files alone
 * must leave the simulated port closed, which the tests check through the model's log size. The
 * backup test chains write, diff, restore and backups on one model, so the automatic backup made
 * by the write feeds the later commands.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRig.h"
#include "files/BackupFolder.h"
#include "files/FileChecksum.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Splits on single spaces and drops empty pieces, so a path that contains a space cannot be passed
// through this helper.
QStringList Args(const QString& line) { return line.split(u' ', Qt::SkipEmptyParts); }

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString NamedBackup(const QString& err) {
    // Takes the backup path from the English message on standard error. The pattern \S+ stops at
    // whitespace, and with no match captured(1) is an empty string, which the caller's exists
    // check then rejects.
    static const QRegularExpression named(u"Backup of the values before this write: (\\S+\\.scd)"_s);
    return named.match(err).captured(1);
}

// RunCli with the automatic backups in `folder`.
CliRun RunInFolder(TransmitterModel& model, const QString& line, const QString& folder) {
    // A parse failure returns the usage status with the parser's message as standard error, before
    // any clock or port is made.
    CliParseResult parsed = ParseCliArguments(Args(line));
    if (!parsed.options) return {kExitUsage, QString(), parsed.error};
    // Points the runner's backup folder at the test's own directory; the runner takes the options
    // only when it is built, so this must come first.
    parsed.options->backupFolder = folder;
    CliRun run;
    VirtualClock clock;
    SimulatedPort port(clock, model);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliRunner runner(port, clock, out, err, *parsed.options);
    run.status = runner.Run();
    return run;
}

TEST(CliDiff, ComparesTwoFilesParameterByParameter) {
    QTemporaryDir dir;
    auto file = [&dir](const char* name, const QByteArray& text, bool checksum = true) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // With checksum false, four trailing bytes that are no valid checksum are appended, so the
        // file reads only where an invalid checksum is tolerated.
        WriteBytes(path, checksum ? FileChecksum::WithChecksum(text) : text + "\x01\x02\x03\x04");
        return path;
    };
    // The same values written differently: order, leading zeros, a 32-bit value as the device reports it.
    const QString a =
        file("a.scd", "TransmitPower=9\r\nChannelStop=5\r\nProductionNumber=-1\r\nConfigID=3\r\n");
    // Equal to `a` in value: -1 and 4294967295 share one 32-bit pattern, and 05 reads as 5, so
    // diffing a against same must print nothing.
    const QString same = file(
        "same.scd", "ConfigID=3\r\nProductionNumber=4294967295\r\nChannelStop=05\r\nTransmitPower=9\r\n");
    const QString changed = file("changed.scd",
                                 "TransmitPower=12\r\nChannelStop=5\r\nProductionNumber=-1\r\n"
                                 "ConfigID=3\r\n");
    const QString fewer = file("fewer.scd", "TransmitPower=9\r\nProductionNumber=-1\r\nConfigID=3\r\n");
    const QString damaged = file("damaged.scd", "TransmitPower=9\r\nConfigID=3\r\n", false);

    // Each case gives a line, an exit status and the exact standard output. Without --all only
    // differing rows print, as name, left value and right value joined by tabs, and a value one
    // side lacks prints as an empty cell. With --all every row prints, in neither file's line
    // order (ConfigID comes first here), and ProductionNumber prints in its unsigned form.
    struct Case {
        QString line;
        int status;
        QString out;
    } cases[] = {
        {u"diff "_s + a + u" "_s + same, kExitSuccess, QString()},
        {u"diff "_s + a + u" "_s + changed, kExitDiffer, u"TransmitPower\t9\t12\n"_s},
        {u"diff "_s + a + u" "_s + fewer, kExitDiffer, u"ChannelStop\t5\t\n"_s},
        {u"diff --all "_s + a + u" "_s + changed, kExitDiffer,
         u"ConfigID\t3\t3\nTransmitPower\t9\t12\nChannelStop\t5\t5\nProductionNumber\t4294967295\t4294967295\n"_s},
        // A checksum that is not valid: as `show`, only from Production level on.
        {u"diff "_s + damaged + u" "_s + a, kExitFileUnusable, QString()},
        {u"--password Gurken diff "_s + damaged + u" "_s + a, kExitDiffer,
         u"ChannelStop\t\t5\nProductionNumber\t\t4294967295\n"_s},
        {u"diff "_s + a + u" "_s + dir.filePath(u"missing.scd"_s), kExitFileUnusable, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TransmitterModel model(3);
        const CliRun run = RunCli(model, Args(c.line));
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(model.LogSize(), 0u);  // files alone: the port stays closed
    }

    TransmitterModel model(3);
    // The JSON form describes the same single row: nr is the parameter's number, a missing value
    // is JSON null, and the top-level equal flag is false.
    const CliRun json = RunCli(model, Args(u"--json diff "_s + a + u" "_s + fewer));
    EXPECT_EQ(json.status, kExitDiffer);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_FALSE(root.value(u"equal"_s).toBool());
    const QJsonArray rows = root.value(u"rows"_s).toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject(), (QJsonObject{{u"nr"_s, 9},
                                               {u"name"_s, u"ChannelStop"_s},
                                               {u"a"_s, 5},
                                               {u"b"_s, QJsonValue()},
                                               {u"equal"_s, false}}));
}

TEST(CliDiff, ABackupAgainstTheDeviceIsEmptyRightAfterRestoringIt) {
    TransmitterModel model(3);
    const qint64 power = *model.Param(7);
    const CliRun write =
        RunCli(model, Args(u"--simulate 3 --password Kordel --lang en write TransmitPower=20"_s));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    const QString backup = NamedBackup(write.err);
    ASSERT_TRUE(QFileInfo::exists(backup)) << write.err.toStdString();

    // The backup holds the old power and the device now holds 20, so exactly one row differs.
    const CliRun before = RunCli(model, Args(u"--simulate 3 diff "_s + backup + u" device"_s));
    EXPECT_EQ(before.status, kExitDiffer) << before.err.toStdString();
    EXPECT_EQ(before.out, u"TransmitPower\t%1\t20\n"_s.arg(power));

    ASSERT_EQ(RunCli(model, Args(u"--simulate 3 --password Kordel restore "_s + backup)).status,
              kExitSuccess);
    // Operands swapped, with the device on the left; after the restore both sides match and
    // nothing prints.
    const CliRun after = RunCli(model, Args(u"--simulate 3 diff device "_s + backup));
    EXPECT_EQ(after.status, kExitSuccess) << after.err.toStdString() << after.out.toStdString();
    EXPECT_EQ(after.out, QString());

    // The automatic backup is listed under its unit.
    const QString unit = ParseBackupName(QFileInfo(backup).fileName())->unit;
    const CliRun listed = RunCli(model, Args(u"backups "_s + unit));
    EXPECT_EQ(listed.status, kExitSuccess);
    EXPECT_TRUE(listed.out.contains(u"%1\t"_s.arg(unit)));
    EXPECT_TRUE(listed.out.contains(u"\t"_s + backup + u"\n"_s)) << listed.out.toStdString();
}

TEST(CliBackups, ListsUnitTimeAndFileNewestFirst) {
    QTemporaryDir dir;
    // The file contents do not matter, only the names; notes.scd does not follow the backup naming
    // and must stay out of the listing.
    for (const char* name : {"Backup_9810004660_20260517-093005.scd", "Backup_9810004660_20260601-120000.scd",
                             "Backup_ID52_20260101-080000.scd", "notes.scd"})
        WriteBytes(dir.filePath(QString::fromLatin1(name)), "x");
    TransmitterModel model(3);

    const CliRun all = RunInFolder(model, u"backups"_s, dir.path());
    EXPECT_EQ(all.status, kExitSuccess);
    // Each line gives the unit, the time from the name rewritten with dashes and colons, and the
    // full path, newest first across all units.
    EXPECT_EQ(all.out,
              u"9810004660\t2026-06-01 12:00:00\t%1/Backup_9810004660_20260601-120000.scd\n"
              u"9810004660\t2026-05-17 09:30:05\t%1/Backup_9810004660_20260517-093005.scd\n"
              u"ID52\t2026-01-01 08:00:00\t%1/Backup_ID52_20260101-080000.scd\n"_s.arg(dir.path()));

    // A unit argument filters the list; in JSON the time has ISO form with a T between date and
    // time.
    const CliRun one = RunInFolder(model, u"--json backups ID52"_s, dir.path());
    EXPECT_EQ(one.status, kExitSuccess);
    const QJsonArray list = QJsonDocument::fromJson(one.out.toUtf8()).object().value(u"backups"_s).toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject(),
              (QJsonObject{{u"unit"_s, u"ID52"_s},
                           {u"time"_s, u"2026-01-01T08:00:00"_s},
                           {u"file"_s, dir.filePath(u"Backup_ID52_20260101-080000.scd"_s)}}));

    // None of that unit: nothing on standard output, a note on standard error.
    const CliRun none = RunInFolder(model, u"--lang en backups 9820000005"_s, dir.path());
    EXPECT_EQ(none.status, kExitSuccess);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(u"No backups of 9820000005"_s)) << none.err.toStdString();
    // Listing only reads the folder, so the port is never opened.
    EXPECT_EQ(model.LogSize(), 0u);
}

}  // namespace

/*
 * Exercises the file commands save, backup, verify, show, convert and write --file. Most tests run
 * in-process through RunCli with simulated transmitters and temporary folders; one runs the real
 * programs as processes talking over a pseudo-terminal. Files are built with
 * FileChecksum::WithChecksum or with bad trailing bytes. The tests check exit statuses, output
 * text or JSON, what a device holds afterwards, and which files exist on disk. Refusals must come
 * before anything changes: no file is created, the device sees no traffic, and a source file stays
 * as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "CliRig.h"
#include "files/FileChecksum.h"
#include "files/ReadableFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(CliFiles, SaveVerifyShowAndWriteBack) {
    TransmitterModel first(3);
    // Setting 12 lets show, and the second unit's write, confirm the value travelled through the
    // file.
    first.SetParam(7, 12);  // TransmitPower
    QTemporaryDir dir;
    const QString config = dir.filePath(u"first.scd"_s);
    // Repeated --description options become the file's description lines in the order given, as
    // the JSON array below shows.
    const CliRun save = RunCli(first, {u"--simulate"_s, u"3"_s, u"save"_s, config, u"--description"_s,
                                       u"Line A"_s, u"--description"_s, u"Line B"_s});
    ASSERT_EQ(save.status, kExitSuccess) << save.err.toStdString();

    const CliRun verify = RunCli(first, {u"verify"_s, config});
    EXPECT_EQ(verify.status, kExitSuccess);
    EXPECT_EQ(verify.out, u"Checksum valid\n"_s);

    const CliRun show = RunCli(first, {u"--json"_s, u"show"_s, config});
    ASSERT_EQ(show.status, kExitSuccess) << show.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(show.out.toUtf8()).object();
    EXPECT_EQ(root.value(u"configId"_s).toInt(), 3);
    EXPECT_EQ(root.value(u"description"_s).toArray(), (QJsonArray{u"Line A"_s, u"Line B"_s}));
    bool found = false;
    for (const QJsonValue& p : root.value(u"parameters"_s).toArray())
        if (p.toObject().value(u"name"_s).toString() == u"TransmitPower"_s) {
            found = true;
            // show reports parameter values as JSON strings, not numbers.
            EXPECT_EQ(p.toObject().value(u"value"_s).toString(), u"12"_s);
        }
    EXPECT_TRUE(found);

    const QString backup = dir.filePath(u"backup.scd"_s);
    const CliRun backupRun = RunCli(first, {u"--simulate"_s, u"3"_s, u"backup"_s, backup});
    ASSERT_EQ(backupRun.status, kExitSuccess) << backupRun.err.toStdString();
    // A backup file carries a ProductionDate line whose value is a question mark, and it still
    // passes verify.
    EXPECT_TRUE(ReadBytes(backup).contains("\r\nProductionDate=?\r\n"));
    EXPECT_EQ(RunCli(first, {u"verify"_s, backup}).status, kExitSuccess);

    // The first transmitter's file, with one value changed on the command line, into a second one.
    TransmitterModel second(3);
    // write --file takes the first unit's file and then applies the NAME=VALUE given on the line,
    // so TransmitPower comes from the file and ChannelStop from the command line.
    const CliRun write = RunCli(second, {u"--simulate"_s, u"3"_s, u"--password"_s, u"Gurken"_s, u"write"_s,
                                         u"--file"_s, config, u"ChannelStop=60"_s});
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    EXPECT_EQ(second.Param(7), 12);
    EXPECT_EQ(second.Param(9), 60);
}

TEST(CliFiles, ExitStatuses) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good.scd"_s);
    const QString bad = dir.filePath(u"bad.scd"_s);
    const QString plain = dir.filePath(u"plain.scd"_s);
    const QByteArray text = "TransmitPower=9\r\nConfigID=3\r\n";
    WriteBytes(good, FileChecksum::WithChecksum(text));
    // bad ends in four bytes that are not text's checksum; plain has no checksum at all.
    WriteBytes(bad, text + "\x01\x02\x03\x04");
    WriteBytes(plain, text);
    const QString missing = dir.filePath(u"missing.scd"_s);
    // A path inside a folder that does not exist; save and backup must fail on it without creating
    // anything.
    const QString noFolder = dir.filePath(u"none/x.scd"_s);

    // An invalid checksum makes a file unusable unless a password of a high enough level is given,
    // in which case show and write --file accept it. Missing paths, options that do not belong to
    // the command, and a second file are usage errors.
    struct Case {
        QString line;
        int status;
    } cases[] = {
        {u"verify "_s + good, kExitSuccess},
        {u"verify "_s + bad, kExitFileUnusable},
        {u"verify "_s + missing, kExitFileUnusable},
        {u"show "_s + bad, kExitFileUnusable},
        {u"--password Gurken show "_s + bad, kExitSuccess},
        {u"show "_s + missing, kExitFileUnusable},
        {u"--simulate 3 write --file "_s + bad, kExitFileUnusable},
        {u"--simulate 3 --password Gurken write --file "_s + bad, kExitSuccess},
        {u"--simulate 3 write --file "_s + missing, kExitFileUnusable},
        {u"--simulate 3 save "_s + noFolder, kExitFileUnusable},
        {u"--simulate 3 backup "_s + noFolder, kExitFileUnusable},
        {u"convert "_s + missing, kExitFileUnusable},
        {u"save"_s, kExitUsage},
        {u"--simulate 3 --file x.scd read"_s, kExitUsage},
        {u"--simulate 3 --description x backup"_s, kExitUsage},
        {u"show a.scd b.scd"_s, kExitUsage},
    };
    for (const Case& c : cases) {
        TransmitterModel model(3);
        // Splits on single spaces without skipping empty parts; every line here uses single
        // spaces.
        const CliRun run = RunCli(model, c.line.split(u' '));
        EXPECT_EQ(run.status, c.status) << c.line.toStdString() << "\n" << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(noFolder));

    TransmitterModel model(3);
    // convert rewrites plain in place with a checksum and keeps the original bytes in plain.bak,
    // with the suffix replaced.
    ASSERT_EQ(RunCli(model, {u"convert"_s, plain}).status, kExitSuccess);
    EXPECT_EQ(ReadBytes(plain), FileChecksum::WithChecksum(text));
    EXPECT_EQ(ReadBytes(dir.filePath(u"plain.bak"_s)), text);
    EXPECT_EQ(RunCli(model, {u"verify"_s, plain}).status, kExitSuccess);
}

TEST(CliFiles, DescriptionsThatWouldNotReadBackAreRefusedBeforeTheDeviceIsTouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"described.scd"_s);
    // Each text, given as the second description, would not read back as the same description
    // line.
    for (const QString& description :
         {u"Bench 3\r\nTransmitPower=1"_s, u"--- end"_s, u"[INTERPRETER_START]"_s}) {
        TransmitterModel model(3);
        const CliRun run = RunCli(model, {u"--simulate"_s, u"3"_s, u"save"_s, path, u"--description"_s,
                                          u"fine"_s, u"--description"_s, description});
        EXPECT_EQ(run.status, kExitInputRefused) << description.toStdString();
        // The error names the second --description, counted from 1.
        EXPECT_TRUE(run.err.contains(u"Description line 2"_s)) << run.err.toStdString();
        // The refusal comes before detection: the device sees no traffic and no file is written.
        EXPECT_EQ(model.LogSize(), 0u);
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CliFiles, ConvertTakesOnlyScdNamesAndNothingButRegularFilesIsRead) {
    QTemporaryDir dir;
    const QString notes = dir.filePath(u"notes.txt"_s);
    WriteBytes(notes, "shopping list\r\n");
    TransmitterModel model(3);
    const CliRun convert = RunCli(model, {u"convert"_s, notes});
    // convert refuses a name not ending in .scd and leaves the file and the folder as they were,
    // with no .bak made.
    EXPECT_EQ(convert.status, kExitInputRefused);
    EXPECT_TRUE(convert.err.contains(u".scd"_s)) << convert.err.toStdString();
    EXPECT_EQ(ReadBytes(notes), "shopping list\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"notes.txt"_s});

    // Refused from the file's metadata at once: a pipe would wait for a writer for ever, /dev/zero
    // would never end, a folder holds nothing, a sparse file over 256 MB costs nothing to make.
    const QString fifo = dir.filePath(u"pipe.scd"_s);
    // mkfifo is POSIX, so this test builds only where that call exists.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(u"folder.scd"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.scd"_s));
    const QString big = dir.filePath(u"big.scd"_s);
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Exactly one byte past kMaxBytes, the boundary case for the size refusal.
        ASSERT_TRUE(f.resize(ReadableFile::kMaxBytes + 1));
    }
    // The expected reasons come from the same RefusalText the tool prints, so a change of wording
    // does not break the test.
    const QString notRegular = ReadableFile::RefusalText(ReadableFile::Refusal::NotRegular, 0);
    const QString tooLarge = ReadableFile::RefusalText(ReadableFile::Refusal::TooLarge, 0);
    const struct Case {
        QStringList line;
        QString reason;
    } cases[] = {
        {{u"show"_s, fifo}, notRegular},
        {{u"verify"_s, fifo}, notRegular},
        {{u"convert"_s, fifo}, notRegular},
        {{u"--simulate"_s, u"3"_s, u"write"_s, u"--file"_s, fifo}, notRegular},
        {{u"show"_s, u"/dev/zero"_s}, notRegular},
        {{u"verify"_s, u"/dev/zero"_s}, notRegular},
        {{u"show"_s, folder}, notRegular},
        {{u"convert"_s, folder}, notRegular},
        {{u"show"_s, big}, tooLarge},
        {{u"verify"_s, big}, tooLarge},
        {{u"convert"_s, big}, tooLarge},
    };
    for (const Case& c : cases) {
        TransmitterModel device(3);
        const CliRun run = RunCli(device, c.line);
        EXPECT_EQ(run.status, kExitFileUnusable) << c.line.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
    // The large file keeps its size and no big.bak appears, so convert refuses before any rewrite.
    EXPECT_EQ(QFileInfo(big).size(), ReadableFile::kMaxBytes + 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"big.bak"_s)));
}

// End to end: velmora-cli and velmora-sim as processes on a pseudo-terminal.
TEST(CliFilesBinary, BackupUnderTheProposedNameThenWriteItBack) {
    constexpr int kStartMs = 10000;
    constexpr int kCommandMs = 90000;
    QProcess sim;
    // The simulator prints the path of its pseudo-terminal as its first line; the loop waits for
    // that line until the start deadline runs out.
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), {u"--config-id"_s, u"3"_s});
    ASSERT_TRUE(sim.waitForStarted(kStartMs));
    const QDeadlineTimer started(kStartMs);
    while (!sim.canReadLine() && !started.hasExpired())
        sim.waitForReadyRead(static_cast<int>(started.remainingTime()));
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(port.startsWith(u"/dev/"_s));

    QTemporaryDir dir;
    // Each command runs as its own process inside the temporary folder, so a backup without a path
    // lands there; a run that outlasts the limit is killed.
    auto run = [&](const QStringList& arguments) {
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"),
                  QStringList{u"--port"_s, port, u"--lang"_s, u"en"_s} + arguments);
        if (!cli.waitForFinished(kCommandMs)) cli.kill();
        return std::pair{cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
    };

    const auto [backupStatus, backupErr] = run({u"backup"_s});
    ASSERT_EQ(backupStatus, kExitSuccess) << backupErr.toStdString();
    const QStringList made = QDir(dir.path()).entryList({u"Backup_*.scd"_s}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0], u"Backup_9810004660.scd"_s);  // the simulator's address 4660, OEM code 1

    // Change a value in the backup, give it a new checksum, write it back.
    const QString path = dir.filePath(made[0]);
    // chopped(4) drops the four-byte checksum trailer, the value is edited in the plain text, and
    // WithChecksum adds a matching trailer again.
    QByteArray text = ReadBytes(path).chopped(4);
    text.replace("TransmitPower=27", "TransmitPower=15");
    WriteBytes(path, FileChecksum::WithChecksum(text));
    const auto [writeStatus, writeErr] =
        run({u"--password"_s, u"Gurken"_s, u"write"_s, u"--file"_s, made[0]});
    EXPECT_EQ(writeStatus, kExitSuccess) << writeErr.toStdString();
    const QString saved = dir.filePath(u"after.scd"_s);
    // Saving the device after the write shows whether the edited value reached it.
    const auto [saveStatus, saveErr] = run({u"save"_s, saved});
    ASSERT_EQ(saveStatus, kExitSuccess) << saveErr.toStdString();
    EXPECT_TRUE(ReadBytes(saved).contains("\r\nTransmitPower=15\r\n"));

    // Asks the simulator to end first, and kills it if it does not exit in time.
    sim.terminate();
    if (!sim.waitForFinished(kStartMs)) sim.kill();
}

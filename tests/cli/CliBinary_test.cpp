/*
 * Runs the real velmora-cli program against velmora-sim on a pseudo-terminal, in real time. The
 * fixture starts the simulator for each test and takes the device path from its first line of
 * output. RunBinary runs one command with a time limit and collects its exit status, stdout and
 * stderr. The tests cover detect, read and write, a relative port path, a line that goes away, a
 * write killed half-way with its journal entry, a path that is not a serial port, and a password
 * given through the environment.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "CliRig.h"
#include "files/FileChecksum.h"
#include "files/WriteJournal.h"
#include "lang/CaptionTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Real time is unavoidable here: two processes and a pseudo-terminal. Every wait is bounded and ends
// when the process does; one command takes some seconds (the core's fixed waits and device resets).
constexpr int kStartMs = 10000;
// The time limit for one run of the program. kStartMs also limits process starts and the wait
// after a kill.
constexpr int kCommandMs = 90000;

struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// Returns status -1 when the run times out or does not end normally. On a timeout, err holds only
// the reason, and the output is not read.
Finished RunBinary(const QStringList& arguments, const QString& workingFolder = QString(),
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess cli;
    if (!workingFolder.isEmpty()) cli.setWorkingDirectory(workingFolder);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), arguments);
    Finished result;
    if (!cli.waitForFinished(kCommandMs)) {
        cli.kill();
        cli.waitForFinished(kStartMs);
        result.err = u"velmora-cli did not finish: "_s + cli.errorString();
        return result;
    }
    // The exit code only counts after a normal exit; a crash also gives -1.
    result.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = QString::fromUtf8(cli.readAllStandardOutput());
    result.err = QString::fromUtf8(cli.readAllStandardError());
    return result;
}

// velmora-sim serving type 3 on a pseudo-terminal for the whole test.
class CliBinary : public ::testing::Test {
  protected:
    // The simulator writes its pseudo-terminal path as its first line. The loop waits for that
    // line until the shared deadline ends, and then the path must begin with /dev/.
    void SetUp() override {
        sim_.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), {u"--config-id"_s, u"3"_s});
        ASSERT_TRUE(sim_.waitForStarted(kStartMs)) << sim_.errorString().toStdString();
        const QDeadlineTimer started(kStartMs);
        while (!sim_.canReadLine() && !started.hasExpired())
            sim_.waitForReadyRead(static_cast<int>(started.remainingTime()));
        path_ = QString::fromLocal8Bit(sim_.readLine()).trimmed();
        ASSERT_TRUE(path_.startsWith(QLatin1String("/dev/"))) << path_.toStdString();
    }
    void TearDown() override {
        sim_.terminate();
        if (!sim_.waitForFinished(kStartMs)) sim_.kill();
    }

    // Every command gets the simulator's port and English, so the tests can compare with English
    // captions.
    QStringList On(std::initializer_list<QString> arguments) const {
        return QStringList{u"--port"_s, path_, u"--lang"_s, u"en"_s} + QStringList(arguments);
    }

    QProcess sim_;
    QString path_;
};

// The write changes two parameters by name. The expected model sets the same changes by number, 7
// and 9, so the read must show the defaults with only those two values changed.
TEST_F(CliBinary, DetectsReadsAndWritesTheSimulatorOverThePseudoTerminal) {
    const Finished detect = RunBinary(On({u"detect"_s}));
    EXPECT_EQ(detect.status, kExitSuccess) << detect.err.toStdString();
    EXPECT_EQ(detect.out, u"3\n"_s);

    const Finished write =
        RunBinary(On({u"--password"_s, u"Kordel"_s, u"write"_s, u"TransmitPower=21"_s, u"ChannelStop=60"_s}));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();

    // What the simulator should hold now: its defaults with the two new values.
    TransmitterModel expectedModel(3);
    expectedModel.SetParam(7, 21);
    expectedModel.SetParam(9, 60);

    const Finished read = RunBinary(On({u"--json"_s, u"read"_s}));
    ASSERT_EQ(read.status, kExitSuccess) << read.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(read.out.toUtf8()).object();
    EXPECT_EQ(root.value(u"configId"_s).toInt(), 3);
    const QMap<int, QString> expected = ExpectedParameters(expectedModel);
    const QJsonArray parameters = root.value(u"parameters"_s).toArray();
    EXPECT_EQ(parameters.size(), expected.size());
    for (const QJsonValue& value : parameters) {
        const QJsonObject p = value.toObject();
        const QJsonValue v = p.value(u"value"_s);  // whole numbers come as JSON numbers
        // Whole numbers come as JSON numbers and other values as strings, so both are compared as
        // text.
        EXPECT_EQ(v.isDouble() ? QString::number(v.toInteger()) : v.toString(),
                  expected.value(p.value(u"nr"_s).toInt()))
            << p.value(u"name"_s).toString().toStdString();
    }
    const QMap<QString, QString> info = ExpectedInfo(expectedModel, 10);
    const QJsonObject items = root.value(u"info"_s).toObject();
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        EXPECT_EQ(items.value(it.key()).isDouble() ? QString::number(items.value(it.key()).toInteger())
                                                   : items.value(it.key()).toString(),
                  it.value())
            << it.key().toStdString();
}

// The path is given without /dev/ and the program runs from /dev, so the port name must be
// resolved against the working folder.
TEST_F(CliBinary, APortPathRelativeToTheWorkingFolderWorks) {
    // "/dev/pts/4" seen from /dev is "pts/4".
    const QString relative = path_.mid(QStringLiteral("/dev/").size());
    const Finished detect = RunBinary({u"--port"_s, relative, u"detect"_s}, u"/dev"_s);
    EXPECT_EQ(detect.status, kExitSuccess) << detect.err.toStdString();
    EXPECT_EQ(detect.out, u"3\n"_s);
}

// The simulator is stopped about 300 ms into a read. The run must end with kExitTransferFailed,
// show the port-lost title exactly once and print nothing to stdout.
TEST_F(CliBinary, ALineThatGoesAwayMidReadEndsTheRunWithOneMessage) {
    QProcess cli;
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), On({u"read"_s}));
    ASSERT_TRUE(cli.waitForStarted(kStartMs));
    QThread::msleep(300);  // the read is under way
    sim_.terminate();
    ASSERT_TRUE(cli.waitForFinished(kCommandMs));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), kExitTransferFailed) << err.toStdString();
    EXPECT_EQ(err.count(CaptionEn(u"msg.portLost.title"_s)), 1) << err.toStdString();
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
}

// The parameter values a `read --json` printed, by number.
QMap<int, QString> ReadValues(const Finished& read) {
    QMap<int, QString> values;
    const QJsonArray parameters =
        QJsonDocument::fromJson(read.out.toUtf8()).object().value(u"parameters"_s).toArray();
    for (const QJsonValue& value : parameters) {
        const QJsonObject p = value.toObject();
        const QJsonValue v = p.value(u"value"_s);
        values.insert(p.value(u"nr"_s).toInt(), v.isDouble() ? QString::number(v.toInteger()) : v.toString());
    }
    return values;
}

// The open entry of the journal the programs started here keep, once one has reached `phase`.
std::optional<JournalEntry> OpenEntryAt(const QString& phase) {
    // The journal is found under XDG_DATA_HOME, the same place the programs started by this test
    // use.
    const WriteJournal journal(qEnvironmentVariable("XDG_DATA_HOME") + u"/Velmora/journal"_s);
    // Returns the first open entry in the given phase, or nothing if none has reached it.
    for (const JournalEntry& e : journal.OpenEntries().open)
        if (e.phase == phase) return e;
    return std::nullopt;
}

// velmora-cli killed (SIGKILL) in the middle of a write: the next run names the open entry, a
// write stops with status 7, and resolving the entry by its backup gives the unit its values back.
TEST_F(CliBinary, AWriteKilledHalfWayIsNamedByTheNextRunAndItsBackupPutsTheUnitBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"extended.scd"_s);
    ASSERT_EQ(RunBinary(On({u"save"_s, file})).status, kExitSuccess);
    QFile scd(file);
    ASSERT_TRUE(scd.open(QIODevice::ReadOnly));
    QByteArray text = scd.readAll().chopped(4);
    scd.close();
    // An interpreter image long enough to take seconds on the line, and a display table.
    text += "* INTERPRETER_START\r\n";
    for (int line = 0; line < 125; ++line) text += QByteArray(64, 'A') + "\r\n";
    text +=
        "* INTERPRETER_STOP\r\n* DISPLAY_TABLE_START\r\n0102030405060708090A0B0C\r\n* DISPLAY_TABLE_STOP\r\n";
    ASSERT_TRUE(scd.open(QIODevice::WriteOnly));
    scd.write(FileChecksum::WithChecksum(text));
    scd.close();
    const Finished before = RunBinary(On({u"--json"_s, u"read"_s}));
    ASSERT_EQ(before.status, kExitSuccess) << before.err.toStdString();

    QProcess write;
    write.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"),
                On({u"--password"_s, u"Kordel"_s, u"--yes"_s, u"write"_s, u"--file"_s, file}));
    ASSERT_TRUE(write.waitForStarted(kStartMs));
    std::optional<JournalEntry> entry;
    const QDeadlineTimer underWay(kCommandMs);
    // Checks every 20 ms until the entry reaches the interpreter block, the time limit ends, or
    // the program exits by itself. Only then is it killed.
    while (!(entry = OpenEntryAt(u"block INTERPRETER"_s)) && !underWay.hasExpired() &&
           write.state() == QProcess::Running)
        QThread::msleep(20);
    write.kill();
    ASSERT_TRUE(write.waitForFinished(kStartMs));
    ASSERT_TRUE(entry) << QString::fromUtf8(write.readAllStandardError()).toStdString();

    const Finished listed = RunBinary({u"journal"_s});
    EXPECT_EQ(listed.status, kExitSuccess);
    // The next run lists the entry's id followed by a tab. A new write is refused with
    // kExitJournalOpen, and its message names the entry.
    EXPECT_TRUE(listed.out.contains(entry->id + u"\t"_s)) << listed.out.toStdString();
    const Finished refused = RunBinary(On({u"--password"_s, u"Kordel"_s, u"write"_s, u"TransmitPower=22"_s}));
    EXPECT_EQ(refused.status, kExitJournalOpen) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(entry->id));

    const Finished restore =
        RunBinary(On({u"--password"_s, u"Kordel"_s, u"journal"_s, u"--resolve"_s, entry->id, u"restore"_s}));
    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    const Finished after = RunBinary(On({u"--json"_s, u"read"_s}));
    ASSERT_EQ(after.status, kExitSuccess) << after.err.toStdString();
    // After the restore, every value must match the read taken before the write, and the entry
    // must be gone from the list.
    EXPECT_EQ(ReadValues(after), ReadValues(before));
    EXPECT_FALSE(RunBinary({u"journal"_s}).out.contains(entry->id));
}

// CMakeCache.txt is a file but not a serial port, so detect must end with kExitNoDevice, print
// nothing to stdout and write a message to stderr.
TEST(CliBinaryAlone, APathThatIsNoSerialPortEndsWithStatus2AndOneMessage) {
    const Finished run =
        RunBinary({u"--port"_s, QStringLiteral(VELMORA_BINARY_DIR "/CMakeCache.txt"), u"detect"_s});
    EXPECT_EQ(run.status, kExitNoDevice) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(run.err.isEmpty());
}

// The level password reaches the program from the environment; --password still wins over it.
TEST(CliBinaryAlone, ThePasswordFromTheEnvironmentIsTakenUnlessOneIsGiven) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kPasswordVariable), u"Wrong"_s);
    // Only the environment gives a password here, and since it is wrong, even a detect on the
    // simulated type 3 ends with kExitInputRefused.
    const Finished wrong =
        RunBinary({u"--simulate"_s, u"3"_s, u"--lang"_s, u"en"_s, u"detect"_s}, {}, environment);
    EXPECT_EQ(wrong.status, kExitInputRefused);
    EXPECT_TRUE(wrong.err.contains(u"Wrong Password!"_s)) << wrong.err.toStdString();
    const Finished given =
        RunBinary({u"--simulate"_s, u"3"_s, u"--password"_s, u"Kordel"_s, u"detect"_s}, {}, environment);
    EXPECT_EQ(given.status, kExitSuccess) << given.err.toStdString();
    EXPECT_EQ(given.out, u"3\n"_s);
}

}  // namespace

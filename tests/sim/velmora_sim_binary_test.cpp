/*
 * Runs the built velmora-sim and velmora-cli binaries as child processes and checks them end to
 * end. The simulator prints the path of its pseudo-terminal as its first line. Tests read that
 * line, then open the terminal with QSerialPort or hand it to the CLI, and wait for answers with
 * bounded timeouts. SimProcess owns one simulator run and stops it when destroyed; its Toggle
 * sends SIGUSR1 and returns the simulator's reply. Other cases check that a bad --config-id or
 * --serial value ends the simulator with an error before any path is printed.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>

namespace {

// Real time is unavoidable here: a child process and a pseudo-terminal. Every wait below is
// bounded and ends as soon as the awaited bytes are there.
constexpr int kStartMs = 10000;
constexpr int kAnswerMs = 5000;

// Collects bytes until length is reached or kAnswerMs has passed since the call, so a short result
// means the answer came late or incomplete.
QByteArray ReadAnswer(QSerialPort& port, int length) {
    QByteArray bytes;
    const QDeadlineTimer deadline(kAnswerMs);
    while (bytes.size() < length && !deadline.hasExpired()) {
        // Bytes already buffered are taken without waiting for a new ready-read signal.
        if (port.bytesAvailable() > 0 || port.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            bytes += port.readAll();
    }
    return bytes;
}

// velmora-sim with the given arguments, its path read; stopped when the test ends.
class SimProcess {
  public:
    // The path is read only if the process started; otherwise path() stays empty and the tests'
    // "/dev/" check fails.
    explicit SimProcess(const QStringList& arguments) {
        process_.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), arguments);
        if (process_.waitForStarted(kStartMs)) path_ = NextLine();
    }
    // Asks the simulator to end, and kills it if it has not finished within kStartMs.
    ~SimProcess() {
        process_.terminate();
        if (!process_.waitForFinished(kStartMs)) process_.kill();
    }
    const QString& path() const { return path_; }
    // SIGUSR1, then the line the simulator answers it with.
    QString Toggle() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGUSR1);
        return NextLine();
    }

  private:
    // Waits up to kStartMs for a full line. On timeout it returns whatever readLine gives,
    // trimmed, which may be empty.
    QString NextLine() {
        const QDeadlineTimer deadline(kStartMs);
        while (!process_.canReadLine() && !deadline.hasExpired())
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    QProcess process_;
    QString path_;
};

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs velmora-cli in workingFolder for at most 60 s. On timeout it kills the process and returns
// status -1 with empty output; a crash also gives -1, so status is the exit code only for a normal
// exit.
CliRun RunCli(const QStringList& arguments, const QString& workingFolder = QString()) {
    QProcess cli;
    cli.setWorkingDirectory(workingFolder);
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), arguments);
    CliRun run;
    if (!cli.waitForFinished(60000)) {
        cli.kill();
        cli.waitForFinished(kStartMs);
        return run;
    }
    run.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

// Opens the pseudo-terminal first, then sets 38400 baud, 8 data bits, no parity and one stop bit;
// it returns false only if opening fails.
bool OpenPty(QSerialPort& port, const QString& path) {
    port.setPortName(path);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.setBaudRate(QSerialPort::Baud38400);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    return true;
}

// Opens, uses and closes the terminal twice, so the simulator must keep answering after the tool
// side has closed it once. A terminate must then end the simulator normally with exit code 0.
TEST(VelmoraSimBinary, AnswersOverAPseudoTerminalAcrossReopens) {
    QProcess sim;
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
              {QStringLiteral("--config-id"), QStringLiteral("5")});
    ASSERT_TRUE(sim.waitForStarted(kStartMs)) << sim.errorString().toStdString();
    const QDeadlineTimer started(kStartMs);
    while (!sim.canReadLine() && !started.hasExpired())
        sim.waitForReadyRead(static_cast<int>(started.remainingTime()));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith(QLatin1String("/dev/"))) << path.toStdString();

    // DownloadRequest for the ConfigID; the answer carries 5.
    const QByteArray request = "@1000200000000000CF\r";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QSerialPort port;
        ASSERT_TRUE(OpenPty(port, path)) << port.errorString().toStdString();
        ASSERT_EQ(port.write(request), request.size());
        // The whole 20-character answer frame is compared, including its closing CR.
        EXPECT_EQ(ReadAnswer(port, 20), QByteArray("@1100200005000000C9\r"));
        port.close();
    }

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(kStartMs));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}

// ConfigID 7 is refused with a non-zero exit and no path on stdout.
TEST(VelmoraSimBinary, RefusesAnUnknownConfigId) {
    QProcess sim;
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
              {QStringLiteral("--config-id"), QStringLiteral("7")});
    ASSERT_TRUE(sim.waitForFinished(kStartMs));
    EXPECT_NE(sim.exitCode(), 0);
    EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
}

// The backup names the unit by its serial number as the serial-number field shows it.
TEST(VelmoraSimBinary, SerialOptionGivesTheUnitThatSerialNumber) {
    // For each serial a simulator is started. A CLI backup run in an empty temporary folder must
    // then leave exactly one file, named after that serial.
    for (const QString& serial : {QStringLiteral("9820000005"), QStringLiteral("9836207391"),
                                  QStringLiteral("4500700005"), QStringLiteral("988012345H")}) {
        SCOPED_TRACE(serial.toStdString());
        SimProcess sim({QStringLiteral("--serial"), serial});
        ASSERT_TRUE(sim.path().startsWith(QLatin1String("/dev/"))) << sim.path().toStdString();
        QTemporaryDir folder;
        const CliRun backup = RunCli({QStringLiteral("--port"), sim.path(), QStringLiteral("--lang"),
                                      QStringLiteral("en"), QStringLiteral("backup")},
                                     folder.path());
        EXPECT_EQ(backup.status, 0) << backup.err.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Backup_%1.scd").arg(serial)});
    }
}

TEST(VelmoraSimBinary, RefusesASerialNumberTheUnitCannotHave) {
    const struct {
        const char* configId;
        const char* serial;
    } cases[] = {
        {"3", "9836207392"},  // wrong check digit
        {"3", "98200005"},    // too short
        {"3", "7700700005"},  // no such form
        {"3", "9820000000"},  // address 0 shows no serial number
        {"1", "4500700005"},  // a product group needs another device type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        QProcess sim;
        sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
                  {QStringLiteral("--config-id"), QLatin1String(c.configId), QStringLiteral("--serial"),
                   QLatin1String(c.serial)});
        ASSERT_TRUE(sim.waitForFinished(kStartMs));
        // A refused serial gives exit code 2, names the serial on stderr and prints nothing on
        // stdout.
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(sim.readAllStandardError().contains(c.serial));
    }
}

// The pseudo-terminal stays while the unit is off the adapter: detection fails, then finds it again.
TEST(VelmoraSimBinary, Sigusr1TakesTheUnitOffTheAdapterAndPutsItBack) {
    SimProcess sim({QStringLiteral("--config-id"), QStringLiteral("52")});
    ASSERT_TRUE(sim.path().startsWith(QLatin1String("/dev/"))) << sim.path().toStdString();
    const QStringList detect{QStringLiteral("--port"), sim.path(), QStringLiteral("detect")};

    // detect prints the ConfigID and a newline. While the unit is removed it exits with 2 and
    // prints nothing, yet the same path works again once the unit is inserted.
    EXPECT_EQ(RunCli(detect).out, QStringLiteral("52\n"));
    ASSERT_EQ(sim.Toggle(), QStringLiteral("removed"));
    const CliRun removed = RunCli(detect);
    EXPECT_EQ(removed.status, 2) << removed.err.toStdString();
    EXPECT_TRUE(removed.out.isEmpty());
    ASSERT_EQ(sim.Toggle(), QStringLiteral("inserted"));
    const CliRun inserted = RunCli(detect);
    EXPECT_EQ(inserted.status, 0) << inserted.err.toStdString();
    EXPECT_EQ(inserted.out, QStringLiteral("52\n"));
}

}  // namespace

// velmora-cli against velmora-sim over a pseudo-terminal, each with its own data folder: the session
// logs both keep, and the replay of the tool's log by velmora-sim --replay.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/CliOptions.h"
#include "support/SessionLog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Real time is unavoidable here: processes and a pseudo-terminal. Every wait is bounded.
constexpr int kStartMs = 10000;
constexpr int kCommandMs = 90000;

QProcessEnvironment WithDataFolder(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, folder);
    return environment;
}

QString LogsOf(const QString& dataFolder) { return dataFolder + u"/Velmora/logs"_s; }

struct Finished {
    int status = -1;
    QString out;
    QString err;
};

Finished RunCli(const QStringList& arguments, const QString& dataFolder) {
    QProcess cli;
    cli.setProcessEnvironment(WithDataFolder(dataFolder));
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), arguments);
    Finished result;
    if (!cli.waitForFinished(kCommandMs)) {
        cli.kill();
        cli.waitForFinished(kStartMs);
        result.err = u"velmora-cli did not finish"_s;
        return result;
    }
    result.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = QString::fromUtf8(cli.readAllStandardOutput());
    result.err = QString::fromUtf8(cli.readAllStandardError());
    return result;
}

// velmora-sim with its own data folder, until the object goes; `extra`: --replay LOG.
class Simulator {
  public:
    Simulator(const QString& dataFolder, const QStringList& extra = {}) {
        process_.setProcessEnvironment(WithDataFolder(dataFolder));
        process_.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), extra);
        if (!process_.waitForStarted(kStartMs)) return;
        const QDeadlineTimer started(kStartMs);
        while (!process_.canReadLine() && !started.hasExpired())
            process_.waitForReadyRead(static_cast<int>(started.remainingTime()));
        path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~Simulator() { Stop(); }
    // Ends it the way a user does, so its log is complete.
    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(kStartMs)) process_.kill();
    }
    const QString& Path() const { return path_; }

  private:
    QProcess process_;
    QString path_;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The only log of `program` in the folder.
QString OnlyLog(const QString& folder, const QString& program) {
    QStringList found;
    for (const QString& path : SessionLog::RecentFiles(folder))
        if (QFileInfo(path).fileName().startsWith(program + u'_')) found << path;
    return found.size() == 1 ? found.first() : QString();
}

// "to-device <hex>" / "from-device <hex>" of every frame line, in order.
QList<QByteArray> Frames(const QByteArray& log) {
    QList<QByteArray> frames;
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4 && fields[1] == "frame") frames << fields[2] + ' ' + fields[3];
    }
    return frames;
}

QStringList ReadArguments(const QString& port) {
    return {u"--port"_s, port, u"--lang"_s, u"en"_s, u"--password"_s, u"Kordel"_s, u"read"_s};
}

TEST(SessionLogBinary, AReadIsLoggedFrameByFrameAndItsReplayGivesTheSameValues) {
    const QTemporaryDir simData, cliData, replayData, replayCliData;
    Simulator sim(simData.path());
    ASSERT_TRUE(sim.Path().startsWith(u"/dev/"_s)) << sim.Path().toStdString();
    const Finished read = RunCli(ReadArguments(sim.Path()), cliData.path());
    sim.Stop();
    ASSERT_EQ(read.status, kExitSuccess) << read.err.toStdString();

    // Both ends of the line saw the same frames in the same order, and the tool logged every one.
    const QString cliLog = OnlyLog(LogsOf(cliData.path()), u"velmora-cli"_s);
    const QString simLog = OnlyLog(LogsOf(simData.path()), u"velmora-sim"_s);
    ASSERT_FALSE(cliLog.isEmpty());
    ASSERT_FALSE(simLog.isEmpty());
    const QByteArray cliText = ReadAll(cliLog);
    const QList<QByteArray> frames = Frames(cliText);
    EXPECT_GT(frames.size(), 100);
    EXPECT_EQ(frames, Frames(ReadAll(simLog)));
    EXPECT_TRUE(cliText.contains("velmora.core info: port " + sim.Path().toUtf8() + " opened"));
    EXPECT_TRUE(cliText.contains("velmora.core info: read\n"));
    EXPECT_TRUE(cliText.contains(" cli exit status 0\n"));
    EXPECT_FALSE(cliText.toLower().contains("kordel"));

    // The replay answers the same read with the same values.
    Simulator replay(replayData.path(), {u"--replay"_s, cliLog});
    ASSERT_TRUE(replay.Path().startsWith(u"/dev/"_s)) << replay.Path().toStdString();
    const Finished again = RunCli(ReadArguments(replay.Path()), replayCliData.path());
    EXPECT_EQ(again.status, kExitSuccess) << again.err.toStdString();
    EXPECT_EQ(again.out, read.out);

    // The log is used up: requests it does not hold get no answer, so no transmitter is found.
    const Finished beyond = RunCli(ReadArguments(replay.Path()), replayCliData.path());
    EXPECT_EQ(beyond.status, kExitNoDevice) << beyond.err.toStdString();
}

TEST(SessionLogBinary, AnUnwritableLogFolderIsNotedOnceAndTheReadCompletes) {
    const QTemporaryDir simData, cliData;
    ASSERT_TRUE(QDir(cliData.path()).mkpath(u"Velmora"_s));
    QFile blocker(LogsOf(cliData.path()));  // a file where the folder should be: unwritable even for root
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Simulator sim(simData.path());
    ASSERT_TRUE(sim.Path().startsWith(u"/dev/"_s));
    const Finished read = RunCli(ReadArguments(sim.Path()), cliData.path());
    EXPECT_EQ(read.status, kExitSuccess) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(u"TransmitPower"_s)) << read.out.toStdString();
    EXPECT_EQ(read.err.count(u"No session log: "_s), 1) << read.err.toStdString();
}

}  // namespace

#include "support/SessionLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "sim/ReplayPort.h"
#include "sim/ReplayScript.h"
#include "support/SecretScrubber.h"
#include "support/SimRig.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SecretScrubber, HidesEveryKindOfPasswordAndLeavesTheRest) {
    const struct {
        QString text;
        QString logged;
    } cases[] = {
        {u"velmora-cli read --password Tannen4711"_s, u"velmora-cli read --password ***"_s},
        {u"--password=geheim write"_s, u"--password=*** write"_s},
        {u"VELMORA_PASSWORD=geheim"_s, u"VELMORA_PASSWORD=***"_s},
        {u"postgresql://plant:s3cret@db.example:5432/records"_s,
         u"postgresql://plant:***@db.example:5432/records"_s},
        {u"host=db user=plant password='two words' dbname=records"_s,
         u"host=db user=plant password=*** dbname=records"_s},
        // Level passwords anywhere, in any letter case, inside words too.
        {u"typed KORDEL, then tulpen"_s, u"typed ***, then ***"_s},
        {u"Preise und Reis"_s, u"P***e und ***"_s},
        {u"gurken/Tannen4711"_s, u"***/***"_s},
        {u"port /dev/ttyUSB0 opened"_s, u"port /dev/ttyUSB0 opened"_s},
        {u"postgresql://db.example/records"_s, u"postgresql://db.example/records"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(ScrubSecrets(c.text), c.logged) << c.text.toStdString();

    EXPECT_EQ(ScrubArguments({u"velmora-cli"_s, u"--password"_s, u"anything"_s, u"read"_s}),
              (QStringList{u"velmora-cli"_s, u"--password"_s, u"***"_s, u"read"_s}));
}

TEST(SessionLog, RecentFilesAreTheSessionLogsNewestFirst) {
    const QTemporaryDir dir;
    for (const char* name : {"velmora-cli_20261201-100000-000.log", "velmora_20261203-090000-000.log",
                             "velmora-cli_20261201-100000-000_2.log", "velmora-sim_20261202-120000-500.log",
                             "notes.log", "velmora-cli_2026.log", "Backup_1_20261201-100000.scd"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names;
    for (const QString& path : SessionLog::RecentFiles(dir.path())) names << QFileInfo(path).fileName();
    EXPECT_EQ(
        names,
        (QStringList{u"velmora_20261203-090000-000.log"_s, u"velmora-sim_20261202-120000-500.log"_s,
                     u"velmora-cli_20261201-100000-000_2.log"_s, u"velmora-cli_20261201-100000-000.log"_s}));
    EXPECT_EQ(SessionLog::RecentFiles(dir.path(), 2).size(), 2);
}

// A long transfer in virtual time through a log with small limits: parts are begun and the oldest go,
// while nothing else in the folder is touched and the latest part ends with the latest frames.
TEST(SessionLog, StaysWithinItsLimitsOverALongTransfer) {
    const QTemporaryDir dir;
    QFile foreign(QDir(dir.path()).filePath(u"notes.txt"_s));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(4096, 'x'));
    foreign.close();

    SimRig rig;
    rig.device().setLogEnabled(false);
    rig.Connect();
    rig.RunUntilIdle();
    const SessionLogLimits limits{16 * 1024, 64 * 1024};
    SessionLog log(u"velmora-test"_s, dir.path(), limits);
    ASSERT_TRUE(log.Open());
    rig.logic.engine.SetFrameTap(&log);

    constexpr int kPackets = 5000;
    for (int i = 0; i < kPackets; ++i) rig.logic.engine.SendPacket(0x10, 0x2401, 0);
    rig.logic.engine.Start();
    rig.RunUntilIdle();
    ASSERT_TRUE(rig.logic.engine.Complete());
    log.Note(u"test"_s, u"last line"_s);
    rig.logic.engine.SetFrameTap(nullptr);

    const QStringList files = SessionLog::RecentFiles(dir.path());
    ASSERT_GE(files.size(), 2);
    qint64 total = 0;
    for (const QString& path : files) {
        const qint64 size = QFileInfo(path).size();
        EXPECT_LE(size, limits.fileBytes) << path.toStdString();
        total += size;
    }
    EXPECT_LE(total, limits.totalBytes);
    EXPECT_TRUE(QFileInfo::exists(foreign.fileName()));
    EXPECT_EQ(files.first(), log.CurrentFile());
    // 10,000 frames of about 80 characters do not fit: the first part is gone.
    const QString firstPart = QFileInfo(log.CurrentFile()).fileName().section(u'_', 0, -2) + u".log"_s;
    EXPECT_TRUE(firstPart.startsWith(u"velmora-test_"_s)) << firstPart.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(firstPart)));

    const QByteArray latest = ReadAll(files.first());
    EXPECT_TRUE(latest.startsWith("# Velmora session log: velmora-test, part "));
    const QList<QByteArray> lines = latest.trimmed().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith(" test last line"));
    EXPECT_TRUE(lines[lines.size() - 2].contains(" frame from-device 40"))
        << lines[lines.size() - 2].toStdString();
    // Every kept part holds whole lines only.
    for (const QString& path : files) EXPECT_TRUE(ReadAll(path).endsWith('\n')) << path.toStdString();
}

// A folder that cannot be written: one note, and the read goes on as if there were no log.
TEST(SessionLog, AnUnwritableFolderGivesOneNoteAndTheTransferCompletes) {
    const QTemporaryDir dir;
    const QString blocked = QDir(dir.path()).filePath(u"logs"_s);
    QFile file(blocked);  // a file where the folder should be: unwritable even for root
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    SessionLog log(u"velmora-test"_s, blocked);
    QStringList notes;
    log.SetProblemHandler([&notes](const QString& reason) { notes << reason; });
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());

    SimRig rig;
    rig.logic.engine.SetFrameTap(&log);
    rig.Connect();
    rig.RunUntilIdle();
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    log.Note(u"test"_s, u"after the read"_s);
    log.Flush();

    EXPECT_TRUE(rig.logic.engine.Complete());
    EXPECT_EQ(rig.logic.shadow.DataConfigID, 3);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().contains(blocked)) << notes.first().toStdString();
    EXPECT_EQ(log.Problem(), notes.first());
}

TEST(ReplayScript, AnswersTheLoggedRequestsInOrderAndNothingElse) {
    const QByteArray log =
        "# Velmora session log: velmora-cli\n"
        "2026-12-13T10:00:00.000Z log velmora-cli starts\n"
        "2026-12-13T10:00:00.001Z frame to-device 41\n"
        "2026-12-13T10:00:00.002Z frame from-device 61\n"
        "2026-12-13T10:00:00.003Z frame to-device 42\n"  // lost answer: sent again
        "2026-12-13T10:00:00.004Z frame to-device 42\n"
        "2026-12-13T10:00:00.005Z frame from-device 62\n"
        "2026-12-13T10:00:00.006Z frame from-device 63\n"
        "2026-12-13T10:00:00.007Z frame to-device 41\n"
        "2026-12-13T10:00:00.008Z frame from-device 64\n"
        "2026-12-13T10:00:00.009Z frame to-device zz\n";
    ReplayScript script = ReplayScript::FromLogText(log);
    EXPECT_EQ(script.Frames().size(), 8);  // the line without hex is passed over
    const struct {
        QByteArray request;
        QList<QByteArray> answers;
    } steps[] = {
        {"A", {"a"}},      {"C", {}},                // not in the log: no answer, and the place stays
        {"B", {}},                                   // the first send of B got no answer then
        {"B", {"b", "c"}}, {"A", {"d"}}, {"A", {}},  // the log is used up
    };
    for (const auto& step : steps)
        EXPECT_EQ(script.AnswersTo(step.request), step.answers) << step.request.data();
}

TEST(ReplayPort, AnswersAFrameAfterItsTimeOnTheWire) {
    const QByteArray request = "@1000200000000000CF\r";
    const QByteArray answer = "@1100200000300000CB\r";
    QByteArray log =
        "t frame to-device " + request.toHex() + "\nt frame from-device " + answer.toHex() + "\n";
    VirtualClock clock;
    ReplayPort port(clock, ReplayScript::FromLogText(log));
    int received = 0;
    port.setEventHandler([&received](CommEvent event) { received += event == CommEvent::Receive; });
    ASSERT_TRUE(port.open());
    port.write(request.left(7));
    port.write(request.mid(7));
    EXPECT_TRUE(port.readAll().isEmpty());
    clock.Advance(ReplayPort::kAnswerDelayMs);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(port.readAll(), answer);

    port.write(request);  // asked again: the log has no second answer
    clock.Advance(100);
    EXPECT_EQ(received, 1);
}

}  // namespace

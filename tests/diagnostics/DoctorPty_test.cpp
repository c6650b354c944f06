// velmora-cli doctor over a pseudo-terminal against velmora-sim, in real time: the figures are there
// and in order; how large they are is the machine's business.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

TEST(DoctorPty, GivesTheRoundTripOfVelmoraSim) {
    QProcess sim;
    // velmora-sim prints the path of its pseudo-terminal as its first output line, which is read
    // below.
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"), {u"--config-id"_s, u"3"_s});
    ASSERT_TRUE(sim.waitForStarted(5000));
    // Each wait is bounded to 5 s; the loop ends once a whole line is readable or a wait times
    // out, and a timeout leaves the path empty so the next assertion fails.
    while (!sim.canReadLine() && sim.waitForReadyRead(5000)) {
    }
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_FALSE(path.isEmpty());

    QProcess cli;
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"),
              {u"--port"_s, path, u"doctor"_s, u"--json"_s});
    ASSERT_TRUE(cli.waitForFinished(60000));
    // The simulator is stopped only after the CLI has finished or timed out.
    sim.terminate();
    sim.waitForFinished(3000);

    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonObject port = QJsonDocument::fromJson(cli.readAllStandardOutput())[u"ports"_s][0].toObject();
    EXPECT_EQ(port[u"name"_s].toString(), path);
    EXPECT_TRUE(port[u"access"_s][u"opened"_s].toBool());
    const QJsonObject trip = port[u"roundTrip"_s].toObject();
    ASSERT_FALSE(trip.isEmpty()) << QJsonDocument(port).toJson().toStdString();
    EXPECT_EQ(trip[u"answered"_s].toInt(), 20);
    // Only the presence and order of the real-time figures are checked, since their size varies
    // from machine to machine.
    EXPECT_GT(trip[u"medianMs"_s].toDouble(), 0);
    EXPECT_LE(trip[u"medianMs"_s].toDouble(), trip[u"p99Ms"_s].toDouble());
    EXPECT_EQ(trip[u"checkErrors"_s].toInt(), 0);
    EXPECT_TRUE(trip.contains(u"retries"_s));
}

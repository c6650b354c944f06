#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QSerialPort>

namespace {

// Real time is unavoidable here: a child process and a pseudo-terminal. Every wait below is
// bounded and ends as soon as the awaited bytes are there.
constexpr int kStartMs = 10000;
constexpr int kAnswerMs = 5000;

QByteArray ReadAnswer(QSerialPort& port, int length) {
    QByteArray bytes;
    const QDeadlineTimer deadline(kAnswerMs);
    while (bytes.size() < length && !deadline.hasExpired()) {
        if (port.bytesAvailable() > 0 || port.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            bytes += port.readAll();
    }
    return bytes;
}

bool OpenPty(QSerialPort& port, const QString& path) {
    port.setPortName(path);
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.setBaudRate(QSerialPort::Baud38400);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    return true;
}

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
        EXPECT_EQ(ReadAnswer(port, 20), QByteArray("@1100200005000000C9\r"));
        port.close();
    }

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(kStartMs));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST(VelmoraSimBinary, RefusesAnUnknownConfigId) {
    QProcess sim;
    sim.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
              {QStringLiteral("--config-id"), QStringLiteral("7")});
    ASSERT_TRUE(sim.waitForFinished(kStartMs));
    EXPECT_NE(sim.exitCode(), 0);
    EXPECT_TRUE(sim.readAllStandardOutput().isEmpty());
}

}  // namespace

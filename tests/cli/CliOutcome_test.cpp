// velmora-cli says what happened: what the preview shows is what is sent and read back, a read-back
// difference is not a time-out, values read can be written back, silence is called silence.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CliRig.h"
#include "files/FileChecksum.h"
#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The data bytes of the first Upload the transmitter received for `index`, or empty.
QByteArray UploadData(const TransmitterModel& model, int index) {
    for (std::size_t i = 0; i < model.LogSize(); ++i) {
        const QByteArray packet = model.LoggedPacket(i);
        if (GetPacketType(packet) == PacketType::Upload && GetPacketIndex(packet) == index)
            return packet.mid(4, 4);
    }
    return {};
}

TEST(CliOutcome, AGivenGainCompIsPreviewedSentAndReadBackAsGiven) {
    // The transmitter holds gain -3 and phase 5 in one packet, and two uninitialised values, so the
    // initialisation offer comes and --yes takes it.
    TransmitterModel model(3);
    const CliRun run = RunCli(model, Args(u"--simulate 3 --password Tannen4711 --lang en --yes "
                                          u"--overwrite-calibration write GainComp=-1"_s));
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();

    // The offer lists what Yes writes, and the value given is not among it.
    EXPECT_TRUE(run.err.contains(u"AutoPowerdown: 65535 -> 0"_s)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"GainComp: -1 ->"_s)) << run.err.toStdString();
    // The calibration question names the change; the unchanged FreqComp is not asked about.
    EXPECT_TRUE(run.err.contains(u"GainComp: -3 -> -1\n  PhaseComp: 5 -> 5\n  "_s +
                                 CaptionEn(u"msg.write.gainPhase.text"_s) + u" -> Yes"_s))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(CaptionEn(u"msg.write.freqComp.text"_s)));
    // Preview, packet and device agree: gain -1 (0xFF) beside the phase the device had.
    EXPECT_TRUE(run.err.contains(u"\nGainComp: -3 -> -1  (not initialised)\nPhaseComp: 5 -> 5\n"_s))
        << run.err.toStdString();
    EXPECT_EQ(UploadData(model, 0x2503), QByteArray("\xFF\x05\x00\x00", 4));
    EXPECT_EQ(model.Param(ParamCatalog::GainComp), 0xFF);
    EXPECT_EQ(model.Param(ParamCatalog::PhaseComp), 5);
    // The read-back found what was written.
    EXPECT_TRUE(run.err.contains(u"Done!"_s)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"device holds"_s));
    EXPECT_EQ(ParameterLines(run.out).value(ParamCatalog::GainComp).value(1), u"-1"_s);
}

TEST(CliOutcome, AReadBackDifferenceIsReportedAsOneNotAsATimeOut) {
    TransmitterModel model(3);
    SimFaults keepsOld;
    keepsOld.ignoreUploadsTo = {ParamCatalog::At(7).HexAdd};  // TransmitPower, 27 on the device
    const CliRun run =
        RunCli(model, Args(u"--simulate 3 --password Kordel --lang en write TransmitPower=20"_s), keepsOld);
    EXPECT_EQ(run.status, kExitTransferFailed);
    EXPECT_TRUE(run.err.contains(u"TransmitPower: written 20, device holds 27"_s)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(CaptionEn(u"cli.readBackDiffers"_s))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(CaptionEn(u"cli.writeFailed"_s))) << run.err.toStdString();
}

TEST(CliOutcome, AProductionNumberReadIsOneWriteTakes) {
    TransmitterModel model(3);
    model.SetParam(ParamCatalog::ProductionNumber, 4000000000);  // negative as a signed 32-bit value
    const CliRun read = RunCli(model, Args(u"--simulate 3 --lang en read"_s));
    ASSERT_EQ(read.status, kExitSuccess) << read.err.toStdString();
    const QString printed = ParameterLines(read.out).value(ParamCatalog::ProductionNumber).value(1);
    EXPECT_EQ(printed, u"4000000000"_s);
    const CliRun json = RunCli(model, Args(u"--simulate 3 --json read"_s));
    EXPECT_TRUE(json.out.contains(u"\"value\": 4000000000"_s));

    const CliRun write =
        RunCli(model, Args(u"--simulate 3 --password Gurken --lang en write ProductionNumber=4000000001"_s));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains(u"\nProductionNumber: 4000000000 -> 4000000001\n"_s))
        << write.err.toStdString();
    EXPECT_EQ(model.Param(ParamCatalog::ProductionNumber), 4000000001);
    const CliRun back =
        RunCli(model, Args(u"--simulate 3 --password Gurken --lang en write ProductionNumber="_s + printed));
    EXPECT_EQ(back.status, kExitSuccess) << back.err.toStdString();
}

TEST(CliOutcome, ASilentTransmitterIsCalledSoAndAListOfTheMissingIsComplete) {
    const QString silent = CaptionEn(u"msg.read.noAnswer.text"_s);
    struct Case {
        quint64 answered;  // requests answered before the line dies: detection's two, then some
        bool nothingRead;
    };
    for (const Case c : {Case{2, true}, Case{10, false}}) {
        SCOPED_TRACE(c.answered);
        TransmitterModel model(3);
        SimFaults faults;
        faults.stopAnsweringAfter = c.answered;
        const CliRun run = RunCli(model, Args(u"--simulate 3 --lang en read"_s), faults);
        EXPECT_EQ(run.status, kExitTransferFailed);
        EXPECT_EQ(run.err.contains(silent), c.nothingRead) << run.err.toStdString();
        EXPECT_EQ(run.err.contains(u"Not answered: "_s), !c.nothingRead) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(u"..."_s)) << run.err.toStdString();
    }
}

TEST(CliOutcome, ThePowerUpWaitAndSecondDetectionOnlyWhenNothingAnswered) {
    // An answer carrying ConfigID 0 is the verdict at once: one detection, its message printed once.
    TransmitterModel model(3);
    SimFaults configIdZero;
    configIdZero.reportConfigIdZero = true;
    const CliRun zero = RunCli(model, Args(u"--simulate 3 --lang en detect"_s), configIdZero);
    EXPECT_EQ(zero.status, kExitNoDevice);
    EXPECT_EQ(model.LogSize(), 2u);
    const QString noDevice = CaptionEn(u"msg.deviceNotDetected.text"_s).split(u"\r\n"_s).first();
    EXPECT_EQ(zero.err.count(noDevice), 1) << zero.err.toStdString();

    // No answer at all: a transmitter still booting gets the power-up time and a second detection.
    TransmitterModel booting(3);
    SimFaults firstLost;
    firstLost.dropAnswerTo = {1};  // the first request's time-out ends the first detection
    const CliRun late = RunCli(booting, Args(u"--simulate 3 --lang en detect"_s), firstLost);
    EXPECT_EQ(late.status, kExitSuccess) << late.err.toStdString();
    EXPECT_EQ(booting.LogSize(), 3u);
    EXPECT_EQ(late.out, u"3\n"_s);
}

// A file with parameters and an interpreter image, but no display data or frequency table: its
// extended data stay locked.
QString InterpreterOnlyFile(const QTemporaryDir& dir, TransmitterModel& model) {
    const QString path = dir.filePath(u"interpreter.scd"_s);
    const CliRun save = RunCli(model, {u"--simulate"_s, u"3"_s, u"save"_s, path});
    EXPECT_EQ(save.status, kExitSuccess) << save.err.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray text = file.readAll().chopped(4);
    file.close();
    text += "* INTERPRETER_START\r\n" + QByteArray(40, 'A') + "\r\n* INTERPRETER_STOP\r\n";
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(FileChecksum::WithChecksum(text));
    return path;
}

TEST(CliOutcome, LockedExtendedDataSayWhyNothingWasWrittenAndExitFive) {
    QTemporaryDir dir;
    TransmitterModel model(3);
    const QString path = InterpreterOnlyFile(dir, model);
    ASSERT_FALSE(path.isEmpty());
    struct Case {
        const char* options;
        int lang;
    };
    for (const Case c : {Case{"--lang en --yes", 0}, Case{"--lang en --dry-run", 0}, Case{"--lang de", 1}}) {
        SCOPED_TRACE(c.options);
        model.ClearLog();
        const CliRun run = RunCli(model, Args(u"--simulate 3 "_s + QString::fromLatin1(c.options)) +
                                             QStringList{u"write"_s, u"--file"_s, path});
        EXPECT_EQ(run.status, kExitFileUnusable);
        const QString text = Caption(u"msg.write.locked.interpreterOnly"_s, c.lang);
        EXPECT_TRUE(run.err.contains(text.left(40))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(Caption(u"cli.writeNotRun"_s, c.lang))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        for (int type : RequestTypes(model)) EXPECT_EQ(type, PacketType::DownloadRequest);
    }
}

}  // namespace

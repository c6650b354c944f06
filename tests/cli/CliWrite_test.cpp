/*
 * Runs velmora-cli write in-process against a simulated TransmitterModel, then checks both the
 * parameters the model stored and the sequence of request types it logged. A good write shows
 * reads first, then ConfigEnable, only Uploads, FlashConfig, and reads of the values back. The
 * reset by DTR must come exactly once, right after FlashConfig, and never during detect, read or
 * info. Refused input must end with kExitInputRefused, a message starting "velmora-cli: " and
 * nothing sent but DownloadRequests. Failed transfers come from SimFaults keyed by request number,
 * and FirstUploadOf finds that number from a fault-free run of the same line.
 */
#include <gtest/gtest.h>

#include "CliRig.h"
#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The number of the request (counted from 1) that carries a write's first Upload, found by the same
// write on a transmitter that answers everything.
quint64 FirstUploadOf(const char* line) {
    // A separate model runs the same line, so the fault run below meets the same request sequence
    // up to the fault.
    TransmitterModel fresh(3);
    RunCli(fresh, QString::fromUtf8(line).split(QLatin1Char(' ')));
    const std::vector<int> types = RequestTypes(fresh);
    const auto enable = std::find(types.begin(), types.end(), PacketType::ConfigEnable);
    // The index of ConfigEnable counts from 0; adding 1 gives its request number counting from 1,
    // and one more gives the request after it, the first Upload. Example: types DownloadRequest
    // ×3, ConfigEnable, Upload gives index 3 and returns 5. With no ConfigEnable, find returns end
    // and the result is types.size() + 2.
    return static_cast<quint64>(enable - types.begin()) + 2;
}

TEST(CliWrite, WritesTheValuesAndAFollowingReadShowsThem) {
    TransmitterModel model(3);
    const CliRun write =
        RunCli(model, Args("--simulate 3 --password Kordel --lang en write transmitpower=20 ChannelStart=3 "
                           "SYSTEMADDRESS=4711"));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    const QMap<int, QStringList> written = ParameterLines(write.out);
    // ParameterLines keys each printed row by parameter number, and field 1 holds the value. The
    // numbers 2, 7 and 8 are the ones checked below as SystemAddress, TransmitPower and
    // ChannelStart.
    EXPECT_EQ(written.keys(), (QList<int>{2, 7, 8}));
    EXPECT_EQ(written.value(7).value(1), u"20"_s);

    EXPECT_EQ(model.Param(7), 20);
    EXPECT_EQ(model.Param(8), 3);
    EXPECT_EQ(model.Param(ParamCatalog::SystemAddress), 4711);
    // The write went out framed by ConfigEnable and FlashConfig, after the reads.
    const std::vector<int> types = RequestTypes(model);
    const auto enable = std::find(types.begin(), types.end(), PacketType::ConfigEnable);
    ASSERT_NE(enable, types.end());
    // Everything before ConfigEnable is a read; no Upload may go out before the device is enabled
    // for configuration.
    EXPECT_TRUE(std::all_of(types.begin(), enable, [](int t) { return t == PacketType::DownloadRequest; }));
    // Then the values written are read back: the device is asked for them once more.
    const auto flash = std::find(enable, types.end(), PacketType::FlashConfig);
    ASSERT_NE(flash, types.end());
    EXPECT_TRUE(std::all_of(enable + 1, flash, [](int t) { return t == PacketType::Upload; }));
    // At least one request must follow FlashConfig, and all of them must be reads.
    EXPECT_GT(types.end() - flash - 1, 0);
    EXPECT_TRUE(std::all_of(flash + 1, types.end(), [](int t) { return t == PacketType::DownloadRequest; }));

    // The second run gives no password, so reading needs none. It reads the same model, so it sees
    // what the first run stored.
    const CliRun read = RunCli(model, Args("--simulate 3 --lang en read"));
    ASSERT_EQ(read.status, kExitSuccess) << read.err.toStdString();
    const QMap<int, QStringList> rows = ParameterLines(read.out);
    EXPECT_EQ(rows.value(7).value(1), u"20"_s);
    EXPECT_EQ(rows.value(8).value(1), u"3"_s);
    EXPECT_EQ(rows.value(2).value(1), u"4711"_s);
    // Every other parameter must still read as the model expects, so the write changed only the
    // three named values.
    const QMap<int, QString> expected = ExpectedParameters(model);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(rows.value(it.key()).value(1), it.value()) << ParamCatalog::At(it.key()).Name.toStdString();
}

TEST(CliWrite, OverwriteCalibrationApprovesAnAdjustedValue) {
    TransmitterModel model(3);
    const CliRun run =
        RunCli(model, Args("--simulate 3 --password Reis --overwrite-calibration write FreqComp=2"));
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(model.Param(ParamCatalog::FreqComp), 12);  // -10..+10 travels as 0..20
    EXPECT_TRUE(run.err.contains(CaptionEn(u"msg.write.freqComp.text"_s) + u" -> Yes"_s))
        << run.err.toStdString();
}

TEST(CliWrite, ResetsTheDeviceOnceAfterFlashConfigAndReadsNever) {
    TransmitterModel model(3);
    // Each entry is the number of requests logged when the reset happened, so comparing with
    // FlashConfig's index + 1 places the reset directly after it.
    std::vector<std::size_t> resets;
    const CliRun write =
        RunCli(model, Args("--simulate 3 --password Kordel --lang en write TransmitPower=20"), {}, &resets);
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    // Closing the port at the end drops DTR as well; that one is not counted.
    ASSERT_FALSE(resets.empty());
    resets.pop_back();
    // The reset comes right after FlashConfig, before the read-back of the values it stored (so
    // they are read from the restarted device), and nowhere else.
    const std::vector<int> types = RequestTypes(model);
    const auto flash = std::find(types.begin(), types.end(), PacketType::FlashConfig);
    ASSERT_NE(flash, types.end());
    ASSERT_NE(flash + 1, types.end());
    EXPECT_TRUE(std::all_of(flash + 1, types.end(), [](int t) { return t == PacketType::DownloadRequest; }));
    EXPECT_EQ(resets, std::vector<std::size_t>{std::size_t(flash - types.begin()) + 1});

    // Each of these runs must leave exactly one entry, the one from closing the port, so none of
    // them resets the device.
    for (const char* line : {"--simulate 3 detect", "--simulate 3 read", "--simulate 3 info"}) {
        SCOPED_TRACE(line);
        const CliRun run = RunCli(model, Args(line), {}, &resets);
        EXPECT_EQ(run.status, kExitSuccess) << run.err.toStdString();
        EXPECT_EQ(resets.size(), 1u);  // only the closing of the port
    }
}

// configId picks the simulated transmitter's configuration; errContains is a substring the stderr
// text must hold.
struct RefusedCase {
    const char* line;
    int configId;
    QString errContains;
    bool untouched;  // refused before the port was opened
};

TEST(CliWrite, RefusedInputSendsNothingBeyondDetectionAndReading) {
    // Some refusals come only after the port is opened, since they depend on the device or its
    // level (Deviation, ConfigID, the OEM question), and those cases are marked false. In the
    // ChannelStart case one bad value refuses the whole command, though TransmitPower=20 alone is
    // valid. 4294967297 is one more than the 32-bit limit given in the message.
    const RefusedCase cases[] = {
        {"--simulate 3 write Nonsense=1", 3, u"Unknown parameter: Nonsense"_s, true},
        {"--simulate 3 write TransmitPowr=1", 3,
         u"Unknown parameter: TransmitPowr Did you mean TransmitPower?"_s, true},
        {"--simulate 3 write TransmitPower=20", 3, u"TransmitPower cannot be changed"_s, true},
        {"--simulate 3 --password Tannen4711 write Deviation=30", 3, u"Deviation cannot be changed"_s, false},
        {"--simulate 3 --password Tannen4711 write ConfigID=5", 3, u"ConfigID cannot be changed"_s, false},
        {"--simulate 3 --password Kordel write TransmitPower=20 ChannelStart=-1", 3,
         u"ChannelStart: \"-1\" is not allowed. Allowed are whole numbers 0..255."_s, true},
        {"--simulate 1 write ProdGrp=0 OemCode=5", 1, CaptionEn(u"msg.oem.title"_s), false},
        {"--simulate 1 write ProdGrp=0 OemCode=300", 1, u"OemCode: \"300\" is not allowed"_s, true},
        {"--simulate 3 --password Reis --yes write FreqComp=2", 3,
         u"only overwritten with --overwrite-calibration"_s, true},
        {"--simulate 3 --password Gurken write ProductionNumber=4294967297", 3,
         u"Allowed are whole numbers 0..4294967295"_s, true},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.line);
        TransmitterModel model(c.configId);
        const auto storedBefore = model.Stored().Entries();
        // --lang en is appended after the write's assignments, so options are also accepted after
        // the command.
        const CliRun run = RunCli(model, Args(c.line) << u"--lang"_s << u"en"_s);
        EXPECT_EQ(run.status, kExitInputRefused);
        EXPECT_TRUE(run.err.contains(c.errContains)) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(u"velmora-cli: "_s));
        if (c.untouched) {
            EXPECT_EQ(model.LogSize(), 0u);
        }
        EXPECT_TRUE(run.out.isEmpty());
        // Even when the port was opened, only reads went out, and the stored entries match the
        // snapshot taken before the run.
        for (int type : RequestTypes(model)) EXPECT_EQ(type, PacketType::DownloadRequest);
        EXPECT_EQ(model.Stored().Entries(), storedBefore);
    }
}

TEST(CliWrite, AFailedTransferEndsWithStatus3) {
    const char* line = "--simulate 3 --password Kordel --lang en write TransmitPower=20";
    const quint64 firstUpload = FirstUploadOf(line);
    SimFaults deadLine;
    // stopAnsweringAfter is a request number: the model stops answering from the first Upload on.
    deadLine.stopAnsweringAfter = firstUpload;
    SimFaults refused;
    // The other fault answers that same request with OperationFailed instead.
    refused.answerTypeFor = {{firstUpload, PacketType::OperationFailed}};

    for (const SimFaults& faults : {deadLine, refused}) {
        TransmitterModel model(3);
        const auto storedBefore = model.Stored().Entries();
        const CliRun run = RunCli(model, Args(line), faults);
        EXPECT_EQ(run.status, kExitTransferFailed) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(CaptionEn(u"msg.write.failed.title"_s))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        if (faults.stopAnsweringAfter != 0) {
            // The line died before FlashConfig: nothing of the write was stored.
            EXPECT_EQ(model.Stored().Entries(), storedBefore);
        }
    }
}

}  // namespace

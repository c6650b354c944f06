// The port doctor: what the device tree says about an adapter, who may open it, the round trip of
// detection requests (in virtual time, with the line's faults), and the advice for each problem.

#include "support/Doctor.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "diagnostics/DiagnosticsRig.h"
#include "link/VirtualClock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields in Adapter order: tty, vendor id, product id, product, driver, latency timer; this
// adapter's 16 ms timer is the problem expected in the later tests.
const FakeSysfs::Adapter kFtdi{u"ttyUSB0"_s,         u"0403"_s,     u"6001"_s,
                               u"FT232R USB UART"_s, u"ftdi_sio"_s, u"16"_s};
// Same vendor and product name as kFtdi but product id "0000", which the test expects
// ReadSysfsPort to report as a locked copy.
const FakeSysfs::Adapter kFtdiCopy{u"ttyUSB1"_s,         u"0403"_s,     u"0000"_s,
                                   u"FT232R USB UART"_s, u"ftdi_sio"_s, u"1"_s};
// No latency timer and ttyBelowInterface false, so the class/tty link points at the interface
// directory itself.
const FakeSysfs::Adapter kAcm{u"ttyACM0"_s, u"1234"_s, u"5678"_s, u"Board"_s, u"cdc_acm"_s, QString(), false};

// With the default argument the diagnosis is healthy: 11.4 ms median and p99, 20 of 20 answered. A
// passed RoundTrip keeps its other fields but has these overwritten, which is why slowPort sets
// its median after the call; std::nullopt leaves roundTrip empty, meaning no transmitter answered.
PortDiagnosis Opened(const SysfsPort& system, std::optional<RoundTrip> trip = RoundTrip{}) {
    PortDiagnosis d;
    d.name = u"/dev/"_s + system.name;
    d.system = system;
    d.access.opened = true;
    if (trip) {
        trip->medianMs = trip->p99Ms = 11.4;
        trip->answered = trip->requests = 20;
    }
    d.roundTrip = trip;
    return d;
}

TEST(Doctor, ReadsTheAdapterFromTheDeviceTree) {
    FakeSysfs sysfs;
    sysfs.Add(kFtdi);
    sysfs.Add(kFtdiCopy);
    sysfs.Add(kAcm);

    // The /dev path goes in; the name comes back without "/dev/", as pts/3 below shows.
    const SysfsPort ftdi = ReadSysfsPort(u"/dev/ttyUSB0"_s, sysfs.root());
    EXPECT_EQ(ftdi.name, u"ttyUSB0"_s);
    EXPECT_EQ(ftdi.driver, u"ftdi_sio"_s);
    EXPECT_EQ(ftdi.vendorId, 0x0403);
    EXPECT_EQ(ftdi.productId, 0x6001);
    ASSERT_TRUE(ftdi.chip);
    EXPECT_TRUE(ftdi.chip->name.contains(u"FT232R"_s));
    EXPECT_EQ(ftdi.latencyTimerMs, 16);
    // The expected path runs through the class/tty link rather than the resolved USB device
    // directory.
    EXPECT_EQ(ftdi.latencyTimerPath, sysfs.root() + u"/class/tty/ttyUSB0/device/latency_timer"_s);

    const SysfsPort copy = ReadSysfsPort(u"/dev/ttyUSB1"_s, sysfs.root());
    ASSERT_TRUE(copy.chip);
    EXPECT_EQ(copy.chip->warning, UsbSerialChip::Warning::CounterfeitLocked);

    // A modem-class device: the tty hangs on the interface itself and knows no latency timer.
    const SysfsPort acm = ReadSysfsPort(u"/dev/ttyACM0"_s, sysfs.root());
    EXPECT_EQ(acm.driver, u"cdc_acm"_s);
    EXPECT_EQ(acm.vendorId, 0x1234);
    EXPECT_FALSE(acm.chip);
    EXPECT_EQ(acm.product, u"Board"_s);
    EXPECT_FALSE(acm.latencyTimerMs);

    // A pseudo-terminal, or a tree without the port: nothing but the name.
    const SysfsPort pty = ReadSysfsPort(u"/dev/pts/3"_s, sysfs.root());
    EXPECT_EQ(pty.name, u"pts/3"_s);
    EXPECT_TRUE(pty.driver.isEmpty());
    EXPECT_FALSE(pty.vendorId);
}

TEST(Doctor, AdvisesOnEachProblemWithItsFix) {
    FakeSysfs sysfs;
    sysfs.Add(kFtdi);
    sysfs.Add(kFtdiCopy);
    sysfs.Add(kAcm);
    const SysfsPort ftdi = ReadSysfsPort(u"/dev/ttyUSB0"_s, sysfs.root());
    const SysfsPort copy = ReadSysfsPort(u"/dev/ttyUSB1"_s, sysfs.root());
    const SysfsPort acm = ReadSysfsPort(u"/dev/ttyACM0"_s, sysfs.root());

    // The retry and check-error counts survive Opened, while its median is reset to the healthy
    // 11.4 ms.
    RoundTrip lossy;
    lossy.retries = 3;
    lossy.checkErrors = 2;
    RoundTrip slow;
    PortDiagnosis slowPort = Opened(acm, slow);
    slowPort.roundTrip->medianMs = 27.5;

    struct Case {
        const char* what;
        PortDiagnosis diagnosis;
        QStringList expected;  // a piece of each advice, in order
    };
    const Case cases[] = {
        {"healthy", Opened(acm), {}},
        {"latency timer",
         Opened(ftdi),
         {u"echo 1 | sudo tee "_s + sysfs.root() + u"/class/tty/ttyUSB0/device/latency_timer"_s}},
        {"disabled copy", Opened(copy), {u"is a copy that a driver has disabled"_s}},
        {"no transmitter", Opened(acm, std::nullopt), {u"No transmitter answered on /dev/ttyACM0"_s}},
        {"lossy line", Opened(acm, lossy), {u"3 requests sent again, 2 answers damaged"_s}},
        {"slow answers", slowPort, {u"Answers take 27.5 ms (median) where the line needs 10.4 ms"_s}},
    };
    for (const Case& c : cases) {
        // Language 0; index 1 gives the German texts checked at the end.
        const QStringList advice = AdviceFor(c.diagnosis, 0);
        // An empty expected list, as in the healthy case, requires that no advice at all is given.
        ASSERT_EQ(advice.size(), c.expected.size()) << c.what << ": " << advice.join(u" | "_s).toStdString();
        for (qsizetype i = 0; i < advice.size(); ++i)
            EXPECT_TRUE(advice[i].contains(c.expected[i])) << c.what << ": " << advice[i].toStdString();
    }
    // German as well.
    EXPECT_TRUE(
        AdviceFor(Opened(acm, std::nullopt), 1).value(0).startsWith(u"An /dev/ttyACM0 hat kein Sender"_s));
}

TEST(Doctor, ADeviceFileOfAnotherGroupGetsTheJoinAdviceAndStatusTwo) {
    struct Case {
        // Whether the user is in the port's group: false is not a member, true is a member, and
        // nullopt means it could not be told.
        std::optional<bool> member;
        QString group;
        QString expected;
    };
    const Case cases[] = {
        {false, u"dialout"_s,
         u"Only members of the group \"dialout\" may open /dev/ttyUSB0. Join it with: sudo usermod -aG dialout $USER"_s},
        // A member is refused all the same: another program holds the port.
        {true, u"dialout"_s, u"/dev/ttyUSB0 is in use by another program"_s},
        {std::nullopt, QString(), u"/dev/ttyUSB0 is in use by another program"_s},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        DeniedPort port(clock, c.group);
        DoctorSetup setup;
        // Capturing c by reference is fine because the Doctor is used only within the same loop
        // pass.
        setup.userInGroup = [&c](const QString&) { return c.member; };
        Doctor doctor(port, clock, setup);
        const PortDiagnosis d = doctor.Examine(u"/dev/ttyUSB0"_s);
        EXPECT_FALSE(d.access.opened);
        EXPECT_TRUE(d.access.denied);
        EXPECT_EQ(d.access.group, c.group);
        // A port that was never opened gets no round trip.
        EXPECT_FALSE(d.roundTrip);
        const QStringList advice = AdviceFor(d, 0);
        ASSERT_EQ(advice.size(), 1);
        EXPECT_TRUE(advice[0].startsWith(c.expected)) << advice[0].toStdString();
    }

    // velmora-cli: says so and exits 2. The CI user (root) is in no group but its own.
    VirtualClock clock;
    DeniedPort port(clock, u"dialout"_s);
    // The adjust function does nothing here: no test folders are set.
    const SupportRun run =
        RunSupportCli(port, clock, {u"--port"_s, u"/dev/ttyUSB0"_s, u"doctor"_s}, [](CliOptions&) {});
    EXPECT_EQ(run.status, kExitNoDevice);
    EXPECT_TRUE(run.out.contains(u"Not opened: Permission denied"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"Owned by the group \"dialout\""_s)) << run.out.toStdString();
}

TEST(Doctor, MeasuresTheRoundTripAndCountsRetriesAndCheckErrors) {
    // Request 1 finds the transmitter; the 20 measured ones are requests 2 and on.
    SimFaults faults;
    // Request 4's answer arrives damaged and request 8's never arrives; each is asked again, which
    // gives 2 retries but only 1 check error. Repeats are not extra measured requests, so the
    // counts stay 20 and 20.
    faults.corruptAnswerTo = {4};  // asked again as request 5
    faults.dropAnswerTo = {8};     // asked again as request 9
    // Request 15 is answered 60 ms late, which is what lifts the p99 by at least 60 ms at the end.
    faults.lateAnswerTo = {{15, 60}};
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    port.setFaults(faults);
    port.setPortName(QString::fromLatin1(SimulatedPort::kPortName));
    ASSERT_TRUE(port.open());

    const std::optional<RoundTrip> trip = MeasureRoundTrip(port, clock);
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->requests, 20);
    EXPECT_EQ(trip->answered, 20);
    EXPECT_EQ(trip->retries, 2);
    EXPECT_EQ(trip->checkErrors, 1);
    // No answer comes sooner than the line carries it; one late answer makes the 99th percentile.
    EXPECT_GE(trip->medianMs, RoundTrip::kWireMs);
    // Only one of the twenty answers is late, so the median stays below twice the wire time.
    EXPECT_LT(trip->medianMs, 2 * RoundTrip::kWireMs);
    EXPECT_GE(trip->p99Ms, trip->medianMs + 60);
}

// A port that opens but gets no answers still exits with success; the JSON then omits the
// roundTrip key and the first advice names the missing transmitter.
TEST(Doctor, NoTransmitterMeansNoFiguresButTheOpenPortStillPasses) {
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    SimFaults faults;
    faults.noAnswers = true;
    port.setFaults(faults);
    const SupportRun run =
        RunSupportCli(port, clock, {u"--simulate"_s, u"3"_s, u"--json"_s, u"doctor"_s}, [](CliOptions&) {});
    EXPECT_EQ(run.status, kExitSuccess);
    const QJsonObject entry = QJsonDocument::fromJson(run.out.toUtf8())[u"ports"_s][0].toObject();
    EXPECT_TRUE(entry[u"access"_s][u"opened"_s].toBool());
    EXPECT_FALSE(entry.contains(u"roundTrip"_s));
    EXPECT_TRUE(entry[u"advice"_s][0].toString().startsWith(u"No transmitter answered"_s));
}

TEST(Doctor, TheJsonDocumentHoldsEveryField) {
    FakeSysfs sysfs;
    sysfs.Add(kFtdi);
    VirtualClock clock;
    SimulatedPort port(clock, 3);  // stands in for the adapter's transmitter
    const SupportRun run =
        RunSupportCli(port, clock, {u"--port"_s, u"/dev/ttyUSB0"_s, u"doctor"_s, u"--json"_s},
                      [&sysfs](CliOptions& o) { o.sysfsRoot = sysfs.root(); });
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    const QJsonArray ports = QJsonDocument::fromJson(run.out.toUtf8())[u"ports"_s].toArray();
    ASSERT_EQ(ports.size(), 1);
    const QJsonObject p = ports[0].toObject();
    EXPECT_EQ(p[u"name"_s].toString(), u"/dev/ttyUSB0"_s);
    // In JSON the ids are the four hex digits as text, whereas SysfsPort holds them as integers.
    EXPECT_EQ(p[u"usb"_s][u"vendorId"_s].toString(), u"0403"_s);
    EXPECT_EQ(p[u"usb"_s][u"productId"_s].toString(), u"6001"_s);
    EXPECT_TRUE(p[u"usb"_s][u"chip"_s].toString().contains(u"FT232R"_s));
    EXPECT_EQ(p[u"driver"_s].toString(), u"ftdi_sio"_s);
    EXPECT_EQ(p[u"latencyTimerMs"_s].toInt(), 16);
    EXPECT_TRUE(p[u"access"_s][u"opened"_s].toBool());
    const QJsonObject trip = p[u"roundTrip"_s].toObject();
    for (const char* key : {"medianMs", "p99Ms", "retries", "checkErrors"})
        EXPECT_TRUE(trip.contains(QLatin1String(key))) << key;
    EXPECT_LE(trip[u"medianMs"_s].toDouble(), trip[u"p99Ms"_s].toDouble());
    // No faults are set on this port, so nothing is sent again.
    EXPECT_EQ(trip[u"retries"_s].toInt(), 0);
    // The 16 ms latency timer is the one problem.
    ASSERT_EQ(p[u"advice"_s].toArray().size(), 1);
    EXPECT_TRUE(p[u"advice"_s][0].toString().contains(u"latency timer to 1 ms"_s));
}

TEST(Doctor, DoctorAndBundleNeedNoPort) {
    const CliParseResult doctor = ParseCliArguments({u"doctor"_s, u"--json"_s});
    ASSERT_TRUE(doctor.options) << doctor.error.toStdString();
    EXPECT_EQ(doctor.options->command, CliOptions::Command::Doctor);
    const CliParseResult bundle = ParseCliArguments({u"bundle"_s, u"--serial"_s, u"ID3"_s});
    ASSERT_TRUE(bundle.options) << bundle.error.toStdString();
    EXPECT_EQ(bundle.options->command, CliOptions::Command::Bundle);
    // The bundle command parses with no file given, only the serial.
    EXPECT_TRUE(bundle.options->file.isEmpty());
    EXPECT_EQ(bundle.options->serial, u"ID3"_s);
}

// The median of an even count averages the two middle values, for example {11,14} gives 12.5 and
// 1..20 gives 10.5. The expected p99 values follow the nearest rank ceil(0.99·n): for 3 times that
// is rank 3 (13), and for 20 it is rank 20. An empty list yields 0 for both.
TEST(Doctor, PercentilesOfTheRoundTrips) {
    struct Case {
        QList<double> times;
        double median;
        double p99;
    };
    QList<double> twenty;
    // The twenty times are appended in descending order, so SummariseRoundTrip must order them
    // itself.
    for (int i = 20; i >= 1; --i) twenty.append(i);
    const Case cases[] = {
        {{}, 0, 0},           {{12}, 12, 12},     {{13, 11, 12}, 12, 13},
        {{11, 14}, 12.5, 14}, {twenty, 10.5, 20},  // of 20 the nearest rank of the 99th percentile is the
                                                   // largest
    };
    for (const Case& c : cases) {
        RoundTrip trip;
        trip.timesMs = c.times;
        SummariseRoundTrip(trip);
        EXPECT_DOUBLE_EQ(trip.medianMs, c.median);
        EXPECT_DOUBLE_EQ(trip.p99Ms, c.p99);
        // answered is expected to equal the number of times given, including 0 for the empty list.
        EXPECT_EQ(trip.answered, c.times.size());
    }
}

}  // namespace

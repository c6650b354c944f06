/*
 * Checks the option parser and the exit status each class of failure yields. Parse cases call
 * ParseCliArguments alone and compare every field of CliOptions. Status cases run the whole tool
 * through RunCli against a type-3 simulated transmitter, optionally with injected faults, and
 * check the status, a fragment of standard error, and that a failed run prints nothing on standard
 * output. The expected English messages for no device and wrong password come from the caption
 * table, so these checks follow its wording.
 */
#include <gtest/gtest.h>

#include "CliRig.h"
#include "lang/CaptionTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Splits on spaces; an empty line yields an empty list, which the first status case uses to reach
// the no-command error.
QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// language is empty when --lang is absent; in the cases below, en parses to 0 and DE, written in
// capitals, to 1.
struct ParseCase {
    const char* line;
    CliOptions::Command command;
    QString port;
    int simulate;
    std::optional<int> language;
    bool yes;
    bool json;
    QList<CliAssignment> assignments;
};

TEST(CliOptions, ParsesOptionsInAnyPlaceAndBothForms) {
    // Options sit before and after the command and use both the --opt value and --opt=value forms.
    // A write assignment is split at its first '=', so SystemAddress=0x1=2 keeps 0x1=2 as its
    // value.
    const ParseCase cases[] = {
        {"--simulate 3 read", CliOptions::Command::Read, {}, 3, std::nullopt, false, false, {}},
        {"detect --port=/dev/ttyUSB0 --lang DE --json",
         CliOptions::Command::Detect,
         u"/dev/ttyUSB0"_s,
         0,
         1,
         false,
         true,
         {}},
        {"--yes --simulate=52 write TransmitPower=20 SystemAddress=0x1=2 --lang en",
         CliOptions::Command::Write,
         {},
         52,
         0,
         true,
         false,
         {{u"TransmitPower"_s, u"20"_s}, {u"SystemAddress"_s, u"0x1=2"_s}}},
        {"ports", CliOptions::Command::Ports, {}, 0, std::nullopt, false, false, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.line);
        const CliParseResult parsed = ParseCliArguments(Args(c.line));
        ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
        const CliOptions& o = *parsed.options;
        EXPECT_EQ(o.command, c.command);
        EXPECT_EQ(o.portPath, c.port);
        EXPECT_EQ(o.simulateConfigId, c.simulate);
        EXPECT_EQ(o.language, c.language);
        EXPECT_EQ(o.yes, c.yes);
        EXPECT_EQ(o.json, c.json);
        EXPECT_EQ(o.assignments, c.assignments);
    }
    // --help parses without a command, and the password given before it is still stored.
    const CliParseResult password = ParseCliArguments({u"--password"_s, u"Tannen4711"_s, u"--help"_s});
    ASSERT_TRUE(password.options);
    EXPECT_TRUE(password.options->help);
    EXPECT_EQ(password.options->password, u"Tannen4711"_s);
}

struct StatusCase {
    const char* line;
    int status;
    SimFaults faults;
    QString errContains;
};

// Each helper turns on one simulator fault; cases hold them by value next to the status that fault
// must produce.
SimFaults Dead() {
    SimFaults f;
    f.noAnswers = true;
    return f;
}
SimFaults Unopenable() {
    SimFaults f;
    f.failOpen = true;
    return f;
}
SimFaults ConfigIdZero() {
    SimFaults f;
    f.reportConfigIdZero = true;
    return f;
}
SimFaults DiesDuringRead() {
    SimFaults f;
    f.stopAnsweringAfter = 10;  // detection (2) and a few reads are answered
    return f;
}
SimFaults RefusesARead() {
    SimFaults f;
    // Gives one read an answer type the reader does not accept, so the read counts as incomplete.
    f.answerTypeFor = {{5, 0xFD}};
    return f;
}

// Every command line runs against a simulated transmitter of type 3 in virtual time, as the binary would.
TEST(CliExitStatus, OneTableForUsageDeviceTransferAndInput) {
    // Only the first CRLF-separated line of the caption is matched, and the password caption is
    // trimmed, so line breaks in the captions do not spoil the contains checks.
    const QString noDevice = CaptionEn(u"msg.deviceNotDetected.text"_s).split(u"\r\n"_s).first();
    const QString wrongPassword = CaptionEn(u"msg.wrongPassword.text"_s).trimmed();
    // Usage errors come from parsing alone. A ConfigID the simulator does not know is refused, as
    // is --simulate together with --port. A device reporting ConfigID 0 counts as no device, and
    // so does a port that cannot be opened.
    const StatusCase cases[] = {
        // usage
        {"", kExitUsage, {}, u"no command"_s},
        {"--simulate 3", kExitUsage, {}, u"no command"_s},
        {"--simulate 3 frob", kExitUsage, {}, u"unknown command 'frob'"_s},
        {"--simulate 3 --verbose read", kExitUsage, {}, u"unknown option '--verbose'"_s},
        {"read --port", kExitUsage, {}, u"needs a value"_s},
        {"--port /dev/ttyS0 --simulate 3 read", kExitUsage, {}, u"exclude each other"_s},
        {"--simulate 7 read", kExitUsage, {}, u"unknown ConfigID '7'"_s},
        {"--simulate three read", kExitUsage, {}, u"unknown ConfigID 'three'"_s},
        {"--simulate 3 --simulate 3 read", kExitUsage, {}, u"given twice"_s},
        {"--simulate 3 --lang fr read", kExitUsage, {}, u"unknown language 'fr'"_s},
        {"--simulate 3 --json=yes read", kExitUsage, {}, u"takes no value"_s},
        {"--simulate 3 read extra", kExitUsage, {}, u"unexpected argument 'extra'"_s},
        {"--simulate 3 write", kExitUsage, {}, u"at least one NAME=VALUE"_s},
        {"--simulate 3 write TransmitPower", kExitUsage, {}, u"is not NAME=VALUE"_s},
        {"--simulate 3 write =20", kExitUsage, {}, u"no parameter name"_s},
        {"--simulate 3 write TransmitPower=", kExitUsage, {}, u"has no value"_s},
        {"detect", kExitUsage, {}, u"no port"_s},
        // success
        {"--simulate 3 --lang en ports", kExitSuccess, {}, {}},
        {"--simulate 3 --lang en detect", kExitSuccess, {}, {}},
        {"--simulate 3 --lang en info", kExitSuccess, {}, {}},
        // no device, or a port that cannot be used
        {"--simulate 3 --lang en detect", kExitNoDevice, Dead(), noDevice},
        {"--simulate 3 --lang en read", kExitNoDevice, ConfigIdZero(), noDevice},
        {"--simulate 3 --lang en read", kExitNoDevice, Unopenable(), u"Permission denied"_s},
        // transfer failed
        {"--simulate 3 --lang en read", kExitTransferFailed, DiesDuringRead(), u"read did not complete"_s},
        {"--simulate 3 --lang en read", kExitTransferFailed, RefusesARead(), u"read did not complete"_s},
        // input refused
        {"--simulate 3 --lang en --password Kordel2 read", kExitInputRefused, {}, wrongPassword},
        {"--simulate 3 --lang en write Nonsense=1", kExitInputRefused, {}, u"Unknown parameter: Nonsense"_s},
        {"--simulate 3 --lang en write TransmitPower=20", kExitInputRefused, {}, u"cannot be changed"_s},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.line);
        TransmitterModel model(3);
        const CliRun run = RunCli(model, Args(c.line), c.faults);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (!c.errContains.isEmpty()) {
            EXPECT_TRUE(run.err.contains(c.errContains)) << run.err.toStdString();
        }
        // A failing run must print nothing on standard output; successful runs are not checked for
        // output here.
        if (c.status != kExitSuccess) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
    }
}

}  // namespace

// The command line's mistakes, each named in velmora-cli's own words and the first one first, and the
// dashed words that are arguments or values rather than options.

#include "cli/CliOptions.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the argument list from UTF-8 text; empty pieces are dropped, so extra spaces never make
// an empty argument.
QStringList Args(const char* line) {
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Table-driven: every line must fail to parse, and the error must match its text exactly, so a
// change of wording in the parser has to be made here too.
TEST(CliOptions, NamesEachMistakeWordForWord) {
    // Some cases show rules the messages do not state: '--json=1' after '--json' counts as a
    // repeat, a bare '--' is an unknown option rather than an end marker, an empty '--port='
    // counts as no path, and '2026-02-30' is refused as no real date. The last four cases swap the
    // order of two mistakes and expect whichever comes first on the line.
    const struct {
        const char* line;
        QString error;
    } cases[] = {
        {"--simulate 3 --verbose=3 read", u"unknown option '--verbose=3'"_s},
        {"--simulate 3 -- read", u"unknown option '--'"_s},
        {"--h", u"unknown option '--h'"_s},
        {"--simulate 3 read --simulate=3", u"option '--simulate' given twice"_s},
        {"--help --help", u"option '--help' given twice"_s},
        {"--json --json=1 read", u"option '--json' given twice"_s},
        {"--simulate 3 read --yes=", u"option '--yes' takes no value"_s},
        {"--simulate 3 read --lang", u"option '--lang' needs a value"_s},
        {"--simulate 3 write --file=", u"option '--file' needs a path"_s},
        {"--port= read", u"option '--port' needs a path"_s},
        {"--simulate 3 save f --description a --description b --description c --description d "
         "--description e --description=f",
         u"at most 5 descriptions"_s},
        {"--simulate 7 read", u"unknown ConfigID '7' (1, 2, 3, 4, 5, 10, 50, 51, 52 or 53)"_s},
        {"--lang fr read", u"unknown language 'fr' (de or en)"_s},
        {"--port /dev/ttyS0 --simulate 3 read", u"'--port' and '--simulate' exclude each other"_s},
        {"--simulate 3", u"no command given"_s},
        {"-x --simulate 3", u"unknown command '-x'"_s},
        {"--simulate 3 --file a.scd read", u"'--file' belongs to 'write'; give the file after the command"_s},
        {"--simulate 3 --description d read", u"'--description' belongs to 'save'"_s},
        {"--simulate 3 --json backup", u"'--json' is for commands that print a result"_s},
        {"verify a.scd b.scd", u"unexpected argument 'b.scd'"_s},
        {"--simulate 3 read -v", u"unexpected argument '-v'"_s},
        {"--simulate 3 restore", u"'restore' needs a FILE"_s},
        {"--simulate 3 write", u"'write' needs at least one NAME=VALUE, or --file FILE"_s},
        {"--simulate 3 write TransmitPower", u"'TransmitPower' is not NAME=VALUE"_s},
        {"--simulate 3 write =20", u"'=20' has no parameter name"_s},
        {"--simulate 3 write TransmitPower=", u"'TransmitPower=' has no value"_s},
        {"read", u"no port: give '--port PATH' or '--simulate CONFIGID'"_s},
        {"diff a.scd", u"'diff' needs A and B (a file or 'device' each)"_s},
        {"diff a.scd b.scd c.scd", u"unexpected argument 'c.scd'"_s},
        {"diff a.scd device", u"no port: give '--port PATH' or '--simulate CONFIGID'"_s},
        {"--all show a.scd", u"'--all' belongs to 'diff'"_s},
        {"backups 9810004660 9820000005", u"unexpected argument '9820000005'"_s},
        {"history", u"'history' needs a SERIAL"_s},
        {"history 9810004660 9820000005", u"unexpected argument '9820000005'"_s},
        {"records", u"'records' needs export, verify or sync"_s},
        {"records purge", u"unknown action 'purge' (export, verify or sync)"_s},
        {"records verify extra", u"unexpected argument 'extra'"_s},
        {"--json records sync", u"'--json' belongs to 'history' and 'records export'"_s},
        {"records export --from 2026-12-01 --to 2026-02-30 r.csv",
         u"option '--to' needs a date YYYY-MM-DD, not '2026-02-30'"_s},
        {"records export --from 1.12.2026 --to 2026-12-31 r.csv",
         u"option '--from' needs a date YYYY-MM-DD, not '1.12.2026'"_s},
        {"records export --from 2026-12-01T00:00 --to 2026-12-31 r.csv",
         u"option '--from' needs a date YYYY-MM-DD, not '2026-12-01T00:00'"_s},
        {"records export --to 2026-12-31 r.csv",
         u"'records export' needs '--from YYYY-MM-DD' and '--to YYYY-MM-DD'"_s},
        {"records export --from 2026-12-31 --to 2026-12-01 r.csv", u"'--from' is after '--to'"_s},
        {"records export --from 2026-12-01 --to 2026-12-31 --json --csv r.csv",
         u"'--json' and '--csv' exclude each other"_s},
        {"records export --from 2026-12-01 --to 2026-12-31", u"'records export' needs a FILE"_s},
        {"records verify --from 2026-12-01", u"'--from', '--to' and '--csv' belong to 'records export'"_s},
        {"--csv history 9810004660", u"'--from', '--to' and '--csv' belong to 'records export'"_s},
        {"doctor ttyUSB0", u"unexpected argument 'ttyUSB0'"_s},
        {"bundle a.zip b.zip", u"unexpected argument 'b.zip'"_s},
        {"bundle --serial=", u"option '--serial' needs a serial number"_s},
        {"--serial 9810004660 backups", u"'--serial' belongs to 'bundle'"_s},
        // With several mistakes, the first one on the line is named.
        {"--lang fr --verbose read", u"unknown language 'fr' (de or en)"_s},
        {"--verbose --lang fr read", u"unknown option '--verbose'"_s},
        {"--yes=1 --simulate 3 --simulate 3", u"option '--yes' takes no value"_s},
        {"--simulate 3 --simulate 3 --yes=1", u"option '--simulate' given twice"_s},
    };
    // SCOPED_TRACE puts the line into each failure message, since the table entries have no names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CliParseResult parsed = ParseCliArguments(Args(c.line));
        // A failed parse yields no options, only the error.
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CliOptions, DashedWordsThatAreNoOptionsStayArgumentsOrValues) {
    // A lone '-' is taken as the file argument of show, not as an option.
    const CliParseResult stdinFile = ParseCliArguments(Args("show -"));
    ASSERT_TRUE(stdinFile.options) << stdinFile.error.toStdString();
    EXPECT_EQ(stdinFile.options->file, u"-"_s);

    // Options that take a value consume the next word whatever it looks like: '--password' takes
    // '-h', so help stays off, and '--file' takes '--', which alone would be an unknown option.
    // After write, '-n=--json=1' is an assignment split at its first '=', giving the name '-n' and
    // the value '--json=1', so json stays off.
    const CliParseResult values =
        ParseCliArguments(Args("--password -h --simulate 3 write -n=--json=1 --file --"));
    ASSERT_TRUE(values.options) << values.error.toStdString();
    EXPECT_EQ(values.options->password, u"-h"_s);
    EXPECT_FALSE(values.options->help);
    EXPECT_FALSE(values.options->json);
    EXPECT_EQ(values.options->file, u"--"_s);
    EXPECT_EQ(values.options->assignments, (QList<CliAssignment>{{u"-n"_s, u"--json=1"_s}}));

    // Unlike '--help --help', a repeated '-h' is no error. '--password=a=b' also splits at the
    // first '=' only, keeping 'a=b'.
    const CliParseResult repeatedH = ParseCliArguments(Args("-h -h --password=a=b"));
    ASSERT_TRUE(repeatedH.options) << repeatedH.error.toStdString();
    EXPECT_TRUE(repeatedH.options->help);
    EXPECT_EQ(repeatedH.options->password, u"a=b"_s);
}

TEST(CliOptions, ThePasswordComesFromTheEnvironmentUnlessTheCommandLineGivesOne) {
    const struct {
        const char* line;
        std::optional<QString> environment;
        // An absent variable is nullopt and a set but empty one is the empty string. A
        // command-line password, even an empty one, wins over the environment; an empty
        // environment value counts as no password at all.
        std::optional<QString> password;
    } cases[] = {
        {"--simulate 3 read", u"Gurken"_s, u"Gurken"_s},
        {"--simulate 3 --password Kordel read", u"Gurken"_s, u"Kordel"_s},
        {"--simulate 3 --password= read", u"Gurken"_s, u""_s},  // given empty: still the command line's
        {"--simulate 3 read", u""_s, std::nullopt},
        {"--simulate 3 read", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh, empty QProcessEnvironment per case, so the real environment of the test process
        // plays no part.
        QProcessEnvironment environment;
        if (c.environment) environment.insert(QLatin1String(kPasswordVariable), *c.environment);
        CliParseResult parsed = ParseCliArguments(Args(c.line));
        ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
        // Called after parsing; as the cases show, it fills the password only when the command
        // line gave none.
        TakePasswordFromEnvironment(*parsed.options, environment);
        EXPECT_EQ(parsed.options->password, c.password);
    }
}

}  // namespace

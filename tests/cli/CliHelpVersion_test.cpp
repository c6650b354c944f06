// --help, --version and the man pages come from one manual per program; the README's tables of the
// command-line tool must say the same.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "app/manual/Manuals.h"
#include "cli/CliOptions.h"
#include "core/ProgramIdentity.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The rows of the README table whose header row is `header`, up to the first line that is no row.
QStringList ReadmeTable(const QString& header) {
    // The path is fixed at build time from the source folder; a README that cannot be opened, or
    // lacks the exact header line, yields an empty list.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList rows;
    qsizetype i = lines.indexOf(header);
    if (i < 0) return {};
    // i += 2 skips the header row and the Markdown separator row; collecting stops at the first
    // line that does not start with '|'.
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) rows.append(lines[i]);
    return rows;
}

QStringList ManualRows(const QList<ManualItem>& items, bool termAsCode) {
    QStringList rows;
    // Renders each manual item as the README shows it; termAsCode marks the term as code, which
    // the command table uses and the exit status table does not.
    for (const ManualItem& item : items) rows.append(ReadmeRow(item, termAsCode));
    return rows;
}

}  // namespace

TEST(CliHelpVersion, TheReadmeTablesAreTheManualsRows) {
    EXPECT_EQ(ReadmeTable(u"| Command | What it does |"_s), ManualRows(VelmoraCliManual().commands, true))
        << "README.md's command table and the manual in src/app/manual/Manuals.cpp differ";
    EXPECT_EQ(ReadmeTable(u"| Exit status | Meaning |"_s), ManualRows(VelmoraCliManual().exitStatus, false))
        << "README.md's exit status table and the manual in src/app/manual/Manuals.cpp differ";
}

TEST(CliHelpVersion, HelpAndVersionNeedNeitherCommandNorPort) {
    // --version after a command still counts, and none of these lines needs a command or a port to
    // parse.
    for (const QStringList& arguments :
         {QStringList{u"--help"_s}, QStringList{u"-h"_s}, QStringList{u"--version"_s},
          QStringList{u"read"_s, u"--version"_s}}) {
        const CliParseResult parsed = ParseCliArguments(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
        EXPECT_TRUE(parsed.options->help || parsed.options->version) << arguments.join(u' ').toStdString();
    }
    QProcess cli;
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), {u"--help"_s});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QString usage = QString::fromUtf8(cli.readAllStandardOutput());
    // Compared with UsageText built from the same manual, so the binary prints nothing beyond it.
    EXPECT_EQ(usage, UsageText(VelmoraCliManual()));
    EXPECT_TRUE(usage.startsWith(u"Usage: velmora-cli [--port PATH | --simulate CONFIGID]"_s))
        << usage.toStdString();
    for (const ManualItem& item : VelmoraCliManual().commands)
        EXPECT_TRUE(usage.contains(u"\n  "_s + item.term));
    EXPECT_FALSE(usage.contains(u'`')) << "literal marks are for the man page and the README only";
}

TEST(CliHelpVersion, EveryProgramShowsTheVersionOfTheAboutBox) {
    const ProgramIdentity identity;
    for (const char* name : {"velmora", "velmora-cli", "velmora-sim", "velmora-station"}) {
        const QString path = QStringLiteral(VELMORA_BINARY_DIR "/src/") + QString::fromLatin1(name);
        if (!QFile::exists(path)) continue;  // velmora-sim exists on Unix only
        QProcess program;
        program.start(path, {u"--version"_s});
        ASSERT_TRUE(program.waitForFinished(10000)) << name;
        EXPECT_EQ(program.exitCode(), 0) << name;
        // The output is the program's name, then the identity's MetaInfo2, then MetaInfo3 in
        // parentheses and a newline, alike for every program.
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()),
                  u"%1 %2 (%3)\n"_s.arg(QString::fromLatin1(name), identity.MetaInfo2, identity.MetaInfo3));
    }
}

TEST(CliHelpVersion, TheManPageEscapesWhatRoffWouldTakeAsCommands) {
    ProgramManual manual;
    manual.name = u"velmora-cli"_s;
    manual.summary = u"a test"_s;
    manual.synopsis = {u"[--json]"_s};
    manual.description = u".starts with a dot\n\nback\\slash and `--json` in bold"_s;
    manual.options = {{u"--json"_s, u"'quoted start"_s}};
    manual.seeAlso = {u"velmora(1)"_s, u"velmora-sim(1)"_s};

    // Checks roff escaping. A leading dot or quote gets \& in front, a backslash becomes \e,
    // hyphens become \-, and backtick-quoted text turns bold. Options become .B lines, and
    // see-also entries become .BR lines with commas between them.
    const QStringList lines = ManPage(manual).split(u'\n');
    // The title line starts with the name in capitals and section 1; the rest of that line is not
    // checked.
    EXPECT_TRUE(lines.value(0).startsWith(u".TH VELMORA-CLI 1 \""_s)) << lines.value(0).toStdString();
    for (const QString& expected : {u"velmora\\-cli \\- a test"_s, u"\\&.starts with a dot"_s,
                                    u"back\\eslash and \\fB\\-\\-json\\fR in bold"_s, u".B \\-\\-json"_s,
                                    u"\\&'quoted start"_s, u".BR velmora (1),"_s, u".BR velmora\\-sim (1)"_s})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
}

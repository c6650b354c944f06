#include "cli/CliReportExport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/CliOptions.h"
#include "files/ReportExport.h"
#include "support/FileSizeLimit.h"

namespace {

struct Finished {
    int status = -1;
    QByteArray err;
};

Finished Cli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-cli"), arguments);
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        cli.waitForFinished();
        return {};
    }
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardError()};
}

TEST(CliReportExport, WritesTheReportWithoutAPort) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("params.xls"));
    const Finished run =
        Cli({QStringLiteral("report"), path, QStringLiteral("--lang"), QStringLiteral("de")});
    EXPECT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ReportFileBytes(1));
}

TEST(CliReportExport, FailuresAndUsage) {
    QTemporaryDir dir;
    const Finished unwritable =
        Cli({QStringLiteral("report"), dir.filePath(QStringLiteral("missing/params.xls"))});
    EXPECT_EQ(unwritable.status, kExitTransferFailed);
    EXPECT_TRUE(unwritable.err.contains("cannot write")) << unwritable.err.toStdString();

    for (const QStringList& arguments :
         {QStringList{QStringLiteral("report")},
          QStringList{QStringLiteral("report"), QStringLiteral("a"), QStringLiteral("b")}}) {
        const CliParseResult parsed = ParseCliArguments(arguments);
        EXPECT_FALSE(parsed.options) << arguments.join(' ').toStdString();
    }
    const CliParseResult parsed = ParseCliArguments({QStringLiteral("report"), QStringLiteral("out.xls")});
    ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
    EXPECT_EQ(parsed.options->command, CliOptions::Command::Report);
    EXPECT_EQ(parsed.options->file, QStringLiteral("out.xls"));
}

// A disk that takes only part of the report: status 3, and the old report stays as it was.
TEST(CliReportExport, ADiskThatRefusesBytesFailsAndKeepsTheOldReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("params.xls"));
    const QByteArray old = "an older report\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QString err;
    QTextStream errStream(&err);
    {
        FileSizeLimit diskFull(3072);
        EXPECT_EQ(RunReportExport(path, 0, errStream), kExitTransferFailed);
    }
    EXPECT_TRUE(err.contains(QStringLiteral("cannot write"))) << err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

}  // namespace

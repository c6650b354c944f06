#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "CliRig.h"
#include "link/LinkConstants.h"

namespace {

QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The backup that a write names on standard error.
QString NamedBackup(const QString& err) {
    static const QRegularExpression named(
        QStringLiteral("Backup of the values before this write: (\\S+\\.scd)"));
    return named.match(err).captured(1);
}

TEST(CliRestore, WritesTheBackupThatAWriteTookBackToTheDevice) {
    TransmitterModel model(3);
    const qint64 power = *model.Param(7);
    const qint64 start = *model.Param(ParamCatalog::ChannelStop);

    const CliRun write =
        RunCli(model, Args(QStringLiteral(
                          "--simulate 3 --password Kordel --lang en write TransmitPower=20 ChannelStop=3")));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    const QString backup = NamedBackup(write.err);
    ASSERT_TRUE(QFileInfo::exists(backup)) << write.err.toStdString();
    ASSERT_EQ(model.Param(7), 20);

    const CliRun restore =
        RunCli(model, Args(QStringLiteral("--simulate 3 --password Kordel --lang en restore ") + backup));
    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    EXPECT_EQ(model.Param(7), power);
    EXPECT_EQ(model.Param(ParamCatalog::ChannelStop), start);
    // The restore is a write like any other: it printed what it wrote and kept a backup of its own.
    EXPECT_TRUE(restore.out.contains(QStringLiteral("TransmitPower\t%1").arg(power)))
        << restore.out.toStdString();
    const QString second = NamedBackup(restore.err);
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_NE(second, backup);
}

// A backup otherwise leaves the production date to the day it is loaded; the copy before a write must
// give the device its own date back.
TEST(CliRestore, GivesTheDeviceItsOwnProductionDateBack) {
    TransmitterModel model(3);
    const qint64 date = *model.Param(ParamCatalog::ProductionDate);  // 24.12.2019
    const CliRun write = RunCli(
        model,
        Args(QStringLiteral("--simulate 3 --password Gurken --lang en write ProductionDate=01.02.2003")));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    ASSERT_NE(model.Param(ParamCatalog::ProductionDate), date);

    const CliRun restore = RunCli(
        model,
        Args(QStringLiteral("--simulate 3 --password Gurken --lang en restore ") + NamedBackup(write.err)));
    EXPECT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    EXPECT_EQ(model.Param(ParamCatalog::ProductionDate), date);
}

TEST(CliRestore, NeedsABackupFileThatCanBeRead) {
    TransmitterModel model(3);
    EXPECT_EQ(RunCli(model, Args(QStringLiteral("--simulate 3 restore"))).status, kExitUsage);
    const std::size_t before = model.LogSize();
    EXPECT_EQ(RunCli(model, Args(QStringLiteral("--simulate 3 restore /nonexistent/Backup_1.scd"))).status,
              kExitFileUnusable);
    for (int type : RequestTypes(model, before)) EXPECT_EQ(type, PacketType::DownloadRequest);
}

}  // namespace

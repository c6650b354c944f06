// restore and write --file keep the connected unit's identity unless --clone-identity says otherwise.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CliRig.h"

namespace {

using P = ParamCatalog::Slot;

QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Unit A (serial number 9820000005) and its backup; unit B has system address 6.
struct TwoUnits {
    // Gives the two units different identity slots, then backs up unit A through the backup
    // command with a password; the run must succeed and print the backup path on standard output.
    TwoUnits() {
        unitA.SetParam(P::SystemAddress, 5);
        unitA.SetParam(P::OemCode, 0);
        unitA.SetParam(P::ProdGrp, 0);
        unitA.SetParam(P::ProductionNumber, 1001);
        unitB.SetParam(P::SystemAddress, 6);
        unitB.SetParam(P::OemCode, 0);
        unitB.SetParam(P::ProdGrp, 0);
        unitB.SetParam(P::ProductionNumber, 2002);
        backup = dir.filePath(QStringLiteral("unitA.scd"));
        const CliRun taken =
            RunCli(unitA, Args(QStringLiteral("--simulate 3 --password Gurken --lang en backup ") + backup));
        EXPECT_EQ(taken.status, kExitSuccess) << taken.err.toStdString();
        EXPECT_TRUE(taken.out.contains(backup));
    }
    // Owns the backup file and removes it along with the folder when the fixture is destroyed.
    QTemporaryDir dir;
    TransmitterModel unitA{3};
    TransmitterModel unitB{3};
    QString backup;
};

TEST(CliIdentity, RestoreOfAnotherUnitsBackupKeepsTheUnitsIdentityWithoutTheFlag) {
    TwoUnits units;
    // Gives unit B a value of its own before the restore, so the check below can see A's value
    // taken over from the file.
    units.unitB.SetParam(P::ShutdownDelay, 900);
    const CliRun restore = RunCli(
        units.unitB,
        Args(QStringLiteral("--simulate 3 --password Gurken --yes --lang en restore ") + units.backup));

    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    EXPECT_EQ(units.unitB.Param(P::SystemAddress), 6);
    EXPECT_EQ(units.unitB.Param(P::ProductionNumber), 2002);
    EXPECT_EQ(units.unitB.Param(P::ShutdownDelay),
              units.unitA.Param(P::ShutdownDelay));  // the rest is restored
    // Each kept identity field is reported on standard error with the unit's value and the file's.
    EXPECT_TRUE(restore.err.contains(QStringLiteral("SystemAddress: kept 6, file 5")))
        << restore.err.toStdString();
    EXPECT_TRUE(
        restore.err.contains(QStringLiteral("Identity kept: This transmitter keeps its own "
                                            "SystemAddress, ProductionNumber;")))
        << restore.err.toStdString();
    // What it printed as written is what the unit holds.
    EXPECT_FALSE(restore.out.contains(QStringLiteral("SystemAddress\t5"))) << restore.out.toStdString();
}

TEST(CliIdentity, RestoreWithTheFlagGivesTheUnitTheBackupsIdentity) {
    TwoUnits units;
    const CliRun restore = RunCli(
        units.unitB, Args(QStringLiteral("--simulate 3 --password Gurken --yes --lang en --clone-identity "
                                         "restore ") +
                          units.backup));

    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    EXPECT_EQ(units.unitB.Param(P::SystemAddress), 5);
    EXPECT_EQ(units.unitB.Param(P::ProductionNumber), 1001);
    EXPECT_FALSE(restore.err.contains(QStringLiteral("Identity kept"))) << restore.err.toStdString();
    // With the flag, the change is reported as old -> new and marked as identity from the file.
    EXPECT_TRUE(restore.err.contains(QStringLiteral("SystemAddress: 6 -> 5  (identity from the file)")))
        << restore.err.toStdString();
}

TEST(CliIdentity, TheFlagBelowProductionLevelIsRefusedBeforeTheDeviceIsTouched) {
    TwoUnits units;
    // The log length before the loop; if it is unchanged afterwards, neither command talked to the
    // device.
    const std::size_t before = units.unitB.LogSize();
    // restore and write --file must refuse the flag in the same way.
    for (const char* command : {"restore ", "write --file "}) {
        const CliRun run = RunCli(
            units.unitB, Args(QStringLiteral("--simulate 3 --password Reis --lang en --clone-identity ") +
                              QLatin1String(command) + units.backup));
        EXPECT_EQ(run.status, kExitInputRefused) << command;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--clone-identity needs Production level"))) << command;
    }
    EXPECT_EQ(units.unitB.LogSize(), before);
    EXPECT_EQ(units.unitB.Param(P::SystemAddress), 6);
}

// At Development level no question guards the device type: without the flag the unit keeps it.
TEST(CliIdentity, DevelopmentWriteOfAnotherTypesFileKeepsTheDeviceType) {
    QTemporaryDir dir;
    TransmitterModel type3(3);
    const QString file = dir.filePath(QStringLiteral("type3.scd"));
    // save at Development level produces the type-3 file.
    ASSERT_EQ(RunCli(type3, Args(QStringLiteral("--simulate 3 --password Tannen4711 save ") + file)).status,
              kExitSuccess);

    TransmitterModel type52(52);
    const CliRun write = RunCli(
        type52,
        Args(QStringLiteral("--simulate 52 --password Tannen4711 --yes --lang en write --file ") + file));
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();
    EXPECT_EQ(type52.Param(P::ConfigID), 52);
    EXPECT_TRUE(write.err.contains(QStringLiteral("ConfigID: kept 52, file 3"))) << write.err.toStdString();
}

}  // namespace

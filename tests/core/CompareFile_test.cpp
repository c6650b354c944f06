// "Compare with file...": the values last read from the device against a file, nothing loaded.

#include <gtest/gtest.h>

#include <QFile>

#include "files/FileChecksum.h"
#include "support/SimRig.h"

namespace {

constexpr int kPower = 7;  // TransmitPower

struct ComparingRig : SimRig {
    void Read() {
        logic.cmdRead();
        RunUntilIdle();
    }
    QString File(const QString& name) const { return settingsDir.filePath(name); }
    // Picks `path` in the open dialog of "Compare with file...".
    void Compare(const QString& path) {
        dialogs.openPaths = {path};
        logic.cmdCompareFile();
    }
};

TEST(CompareFile, ShowsTheDevicesValuesBesideTheFilesWithoutLoadingIt) {
    ComparingRig rig;
    rig.Connect();
    // Nothing read yet: nothing to compare, and no file is asked for.
    rig.dialogs.shown.clear();
    rig.Compare(rig.File(QStringLiteral("unused.scd")));
    EXPECT_TRUE(rig.dialogs.comparisons.isEmpty());
    EXPECT_TRUE(rig.dialogs.filters.isEmpty());
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, Caption(QStringLiteral("msg.compare.noDevice.title"), 0));

    rig.Read();
    const QString backup = rig.File(QStringLiteral("device.scd"));
    QString reason;
    ASSERT_TRUE(rig.logic.WriteBackupFile(backup, &reason, /*deviceValues=*/true)) << reason.toStdString();
    rig.Compare(backup);
    ASSERT_EQ(rig.dialogs.comparisons.size(), 1);
    EXPECT_EQ(rig.dialogs.comparedFiles, QStringList{QStringLiteral("device.scd")});
    EXPECT_TRUE(DifferingRows(rig.dialogs.comparisons[0]).isEmpty());
    qsizetype parameters = 0;
    for (int nr = ParamCatalog::SystemAddress; nr <= ParamCatalog::kLast; ++nr)
        parameters += rig.logic.shadow.ParamForDevice[nr] ? 1 : 0;
    EXPECT_EQ(rig.dialogs.comparisons[0].size(), parameters + 1);  // and the ConfigID

    const qint64 power = *rig.device().Param(kPower);
    rig.device().SetParam(kPower, power == 20 ? 21 : 20);
    rig.Read();
    const QString fileValue = QString::number(power);
    rig.Compare(backup);
    ASSERT_EQ(rig.dialogs.comparisons.size(), 2);
    const QList<ComparisonRow> differing = DifferingRows(rig.dialogs.comparisons[1]);
    ASSERT_EQ(differing.size(), 1);
    EXPECT_EQ(differing[0].name, QStringLiteral("TransmitPower"));
    EXPECT_EQ(differing[0].a, rig.logic.shadow.DeviceValues[kPower]);
    EXPECT_EQ(differing[0].b, fileValue);
    // Nothing of the file went into the working copy.
    EXPECT_FALSE(rig.logic.shadow.FV_Flag);
    EXPECT_EQ(rig.logic.shadow.ShadowValues[kPower], rig.logic.shadow.DeviceValues[kPower]);
}

TEST(CompareFile, AFileWhoseChecksumIsNotValidIsComparedOnlyFromProductionLevelOn) {
    ComparingRig rig;
    rig.Connect();
    rig.Read();
    const QString damaged = rig.File(QStringLiteral("damaged.scd"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TransmitPower=3\r\nConfigID=3\r\n\x01\x02\x03\x04");
    }
    rig.dialogs.shown.clear();
    rig.Compare(damaged);
    EXPECT_TRUE(rig.dialogs.comparisons.isEmpty());
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, Caption(QStringLiteral("msg.crcInvalid.title"), 0));

    rig.logic.level.blnAuthLevel = 50;
    rig.Compare(damaged);
    ASSERT_EQ(rig.dialogs.comparisons.size(), 1);
    // A name the open dialog would not take is refused as there.
    rig.Compare(rig.File(QStringLiteral("device.SCD")));
    EXPECT_EQ(rig.dialogs.comparisons.size(), 1);
}

}  // namespace

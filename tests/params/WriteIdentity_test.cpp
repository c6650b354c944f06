// A write keeps the unit's identity unless the user typed it or chose to give it the file's.

#include <gtest/gtest.h>

#include "WriteRig.h"

namespace {

using P = ParamCatalog::Slot;

enum class Source { File, Backup, Typed };

struct IdentityCase {
    const char* name;
    int slot;
    Source source;
    int level;
    bool clone;  // the preview's box ticked
    bool written;
};

// A value of the field that the connected unit does not hold.
qint64 OtherValue(int slot) {
    switch (slot) {
        case P::ConfigID:
            return 5;
        case P::SystemAddress:
            return 5;
        case P::OemCode:
            return 2;
        default:
            return 4711;  // ProductionNumber
    }
}

class IdentityRule : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentityRule, KeepsTheUnitsIdentityUnlessTypedOrCloned) {
    const IdentityCase c = GetParam();
    WriteRig rig(3, c.level);
    const qint64 unit = c.slot == P::ConfigID ? 3 : *rig.device().Param(c.slot);
    const qint64 other = OtherValue(c.slot);
    const QString otherText = QString::number(other);
    const QString name = ParamCatalog::At(c.slot).Name;

    switch (c.source) {
        case Source::File:
            rig.LoadValues({{c.slot, otherText}, {P::ShutdownDelay, "700"}},
                           c.slot == P::ConfigID ? int(other) : 3);
            break;
        case Source::Backup: {
            // A backup taken from another unit: the same transmitter while it held another identity.
            const QString path = rig.settingsDir.filePath("Backup_other.scd");
            rig.device().SetParam(c.slot, other);
            rig.logic.cmdRead();
            rig.RunUntilIdle();
            ASSERT_TRUE(rig.logic.WriteBackupFile(path, nullptr, /*deviceValues=*/true));
            rig.device().SetParam(c.slot, unit);
            rig.logic.cmdRead();
            rig.RunUntilIdle();
            ASSERT_TRUE(rig.logic.LoadConfigFile(path));

            ASSERT_EQ(rig.logic.shadow.ShadowValues[c.slot], otherText);
            break;
        }
        case Source::Typed:
            ASSERT_TRUE(rig.logic.overview.BeginEdit(name, rig.logic.shadow.ShadowValues[c.slot]));
            rig.logic.overview.EndEdit(name, otherText);
            ASSERT_EQ(rig.logic.shadow.ShadowValues[c.slot], otherText);
            break;
    }
    rig.Forget();
    // As the desktop does: the unit's values are read afresh before the preview.
    rig.logic.BackupReadsDevice = true;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;  // the type question at Service and Production level
    rig.dialogs.cloneIdentity = c.clone;
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.device().Param(c.slot), c.written ? other : unit);
    EXPECT_FALSE(rig.logic.writer.Failed()) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_FALSE(rig.logic.writer.ReadBackDiffered());
    // The rest of the file is written either way.
    if (c.source == Source::File) {
        EXPECT_EQ(rig.device().Param(P::ShutdownDelay), 700);
    }

    // Whatever came from a file or a backup is listed apart, with the unit's and the file's value;
    // the box is offered from Production level on.
    ASSERT_EQ(rig.dialogs.previews.size(), 1);
    const QList<WritePreviewRow>& rows = rig.dialogs.previews[0];
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.name == name; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->identity, c.source != Source::Typed);
    if (row->identity) {
        EXPECT_EQ(row->deviceValue, QString::number(unit));
        EXPECT_EQ(row->newValue, otherText);
        EXPECT_EQ(rig.dialogs.identityOffered[0], c.level >= 50);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityRule,
    ::testing::Values(
        IdentityCase{"AddressFileService", P::SystemAddress, Source::File, 40, false, false},
        IdentityCase{"AddressFileServiceTicked", P::SystemAddress, Source::File, 40, true, false},
        IdentityCase{"AddressFileProduction", P::SystemAddress, Source::File, 50, false, false},
        IdentityCase{"AddressFileProductionTicked", P::SystemAddress, Source::File, 50, true, true},
        IdentityCase{"AddressBackupLevel2", P::SystemAddress, Source::Backup, 20, false, false},
        IdentityCase{"AddressBackupDevelopment", P::SystemAddress, Source::Backup, 60, false, false},
        IdentityCase{"AddressBackupDevelopmentTicked", P::SystemAddress, Source::Backup, 60, true, true},
        IdentityCase{"AddressTypedService", P::SystemAddress, Source::Typed, 40, false, true},
        IdentityCase{"OemFileProduction", P::OemCode, Source::File, 50, false, false},
        IdentityCase{"OemTypedService", P::OemCode, Source::Typed, 40, false, true},
        IdentityCase{"NumberFileDevelopment", P::ProductionNumber, Source::File, 60, false, false},
        IdentityCase{"NumberBackupProductionTicked", P::ProductionNumber, Source::Backup, 50, true, true},
        IdentityCase{"NumberTypedProduction", P::ProductionNumber, Source::Typed, 50, false, true},
        IdentityCase{"TypeFileServiceAnsweredYes", P::ConfigID, Source::File, 40, true, false},
        IdentityCase{"TypeFileDevelopment", P::ConfigID, Source::File, 60, false, false},
        IdentityCase{"TypeFileDevelopmentTicked", P::ConfigID, Source::File, 60, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The serial number travels in one packet: a typed OEM code goes out with the unit's own system
// address, not the file's.
TEST(IdentityRule, ATypedMemberOfTheSerialNumberGoesWithTheUnitsOtherMembers) {
    WriteRig rig(3, 40);
    const qint64 address = *rig.device().Param(P::SystemAddress);
    rig.LoadValues({{P::SystemAddress, "5"}, {P::OemCode, "0"}, {P::ProdGrp, "0"}}, 3);
    ASSERT_TRUE(rig.logic.overview.BeginEdit("OemCode", "0"));
    rig.logic.overview.EndEdit("OemCode", "7");
    rig.Forget();
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.device().Param(P::SystemAddress), address);
    EXPECT_EQ(rig.device().Param(P::OemCode), 7);
    EXPECT_FALSE(rig.logic.writer.Failed()) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(rig.logic.shadow.ShadowValues[P::SystemAddress], QString::number(address));
}

// A file whose only news is another identity writes nothing of it (its ConfigID is the unit's), and
// that is no failure.
TEST(IdentityRule, AFileWithOnlyAnotherIdentityWritesTheFrameAndSucceeds) {
    WriteRig rig(3, 40);
    rig.logic.options.ChkSendNewDataOnly = true;
    rig.LoadValues({{P::SystemAddress, "5"}, {P::OemCode, "0"}, {P::ProdGrp, "0"}}, 3);
    rig.Forget();
    rig.logic.cmdConfigWrite();

    EXPECT_EQ(rig.Written(),
              (std::vector<Sent>{ConfigEnablePacket(), UploadOf(P::ConfigID), FlashConfigPacket()}));
    EXPECT_FALSE(rig.logic.writer.Failed()) << rig.dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(rig.dialogs.Texts().last(), FinalMessage(rig.logic));
}

}  // namespace

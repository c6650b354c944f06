// Values typed into the overview list and given to velmora-cli write go through the same range
// check: what a parameter's encoding carries to the device and back, nothing else, never clamped.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CliRig.h"
#include "files/FileChecksum.h"
#include "link/LinkConstants.h"
#include "params/OverviewEditing.h"
#include "params/ParamCatalog.h"
#include "support/ScriptedDialogs.h"

namespace {

// stored is what the value must become once accepted: the shadow's text in the overview test and
// the "-> value" preview in the CLI test.
struct RangeCase {
    const char* name;
    const char* typed;
    const char* stored;  // nullptr: refused
    const char* range;   // named in the refusal
};

// The boundaries on both sides of each encoding are tested: a byte, 32 bits, a word, a signed
// byte, FreqComp's offset, and a date whose year lies in 2001..2254.
const RangeCase kCases[] = {
    {"TransmitPower", "300", nullptr, "0..255"},  // would arrive as 255
    {"TransmitPower", "-1", nullptr, "0..255"},
    {"TransmitPower", "2.5", nullptr, "0..255"},  // would arrive as 2
    {"TransmitPower", "abc", nullptr, "0..255"},
    {"TransmitPower", "255", "255", nullptr},
    {"TransmitPower", " +05 ", "5", nullptr},  // stored as the device will report it
    {"ProductionNumber", "4294967296", nullptr, "0..4294967295"},
    {"ProductionNumber", "4294967295", "4294967295", nullptr},
    {"ShutdownDelay", "65536", nullptr, "0..65535"},  // a word
    {"ShutdownDelay", "65535", "65535", nullptr},
    {"MinRSSI", "-129", nullptr, "-128..127"},  // a signed byte
    {"MinRSSI", "200", nullptr, "-128..127"},   // would read back as -56
    {"MinRSSI", "-128", "-128", nullptr},
    {"FreqComp", "11", nullptr, "-10..10"},  // would read back as 21
    {"FreqComp", "-10", "-10", nullptr},
    {"ProductionDate", "01.01.2000", nullptr, "2001..2254"},  // would read back empty
    {"ProductionDate", "1.1.2019", nullptr, "2001..2254"},
    {"ProductionDate", "24.12.2019", "24.12.2019", nullptr},
};

// Nr is the parameter's index into the shadow's arrays and into the model's parameters.
int SlotOf(const char* name) { return ParamCatalog::ByName(QString::fromLatin1(name)).Nr; }

TEST(RangeChecks, OverviewListRefusesWhatTheEncodingCannotCarryAndKeepsTheOldValue) {
    for (const RangeCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " = '" + c.typed + "'");
        ShadowMemory shadow;
        // The shadow is set up as configuration 3, with its device and level flags applied and the
        // enabled flags updated, so that BeginEdit accepts the parameter.
        shadow.DeviceConfigID = shadow.DataConfigID = 3;
        shadow.SetParamDeviceFlags();
        shadow.ApplyLevelFlags(60);
        shadow.UpdateParamEnabled();
        const int slot = SlotOf(c.name);
        // Shadow and device start alike, so any accepted value shows up as a modification.
        // ProductionDate gets a date instead, because "7" would not be one.
        shadow.ShadowValues[slot] = shadow.DeviceValues[slot] = QStringLiteral("7");
        if (slot == ParamCatalog::ProductionDate) shadow.ShadowValues[slot] = QStringLiteral("01.02.2003");
        const QString before = shadow.ShadowValues[slot];
        LanguageState language;
        MainView view;
        ScriptedDialogs dialogs;
        // The empty callback stands in for the refresh the list would otherwise trigger.
        OverviewEditing editing(shadow, language, view, dialogs, [] {});

        const QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(editing.BeginEdit(name, before));
        const OverviewEditing::EditResult result = editing.EndEdit(name, QString::fromLatin1(c.typed));

        // An accepted value is stored in the form the device reports, with no dialog. Example: "
        // +05 " becomes "5".
        if (c.stored) {
            EXPECT_FALSE(result.refused);
            EXPECT_EQ(shadow.ShadowValues[slot], QString::fromLatin1(c.stored));
            EXPECT_TRUE(shadow.ParamModified[slot]);
            EXPECT_TRUE(dialogs.shown.isEmpty());
        } else {
            EXPECT_TRUE(result.refused);
            EXPECT_EQ(result.rowText, before);
            EXPECT_EQ(shadow.ShadowValues[slot], before);
            EXPECT_FALSE(shadow.ParamModified[slot]);
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown[0].text.contains(name));
            EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromLatin1(c.range)));
        }
    }
}

TEST(RangeChecks, CliRefusesBeforeTouchingTheDeviceAndPreviewsAcceptedValues) {
    for (const RangeCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " = '" + c.typed + "'");
        TransmitterModel model(3);
        const QString assignment =
            QStringLiteral("%1=%2").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.typed));
        // The password and --overwrite-calibration get every parameter in the table past the
        // permission checks, so only the range check decides. --dry-run prints "Name: … -> value"
        // instead of uploading.
        const CliRun run = RunCli(model, {"--simulate", "3", "--password", "Tannen4711", "--dry-run",
                                          "--overwrite-calibration", "write", assignment});
        if (c.stored) {
            EXPECT_EQ(run.status, kExitSuccess) << run.err.toStdString();
            EXPECT_TRUE(run.out.contains(QStringLiteral("%1: ").arg(QString::fromLatin1(c.name))));
            EXPECT_TRUE(run.out.contains(QStringLiteral("-> %1").arg(QString::fromLatin1(c.stored))));
            for (int type : RequestTypes(model)) EXPECT_NE(type, PacketType::Upload);
        } else {
            EXPECT_EQ(run.status, kExitInputRefused);
            // A range refusal comes before the port is opened, so the model logged no request at
            // all.
            EXPECT_EQ(model.LogSize(), 0u);  // the port was not even opened
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("velmora-cli: ")));
            EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.range)));
        }
    }
}

// Values within what the bytes carry, but outside the range the catalogue description states.
constexpr int kLedBrightness = 26;  // "(0..10)"

QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool Uploaded(const TransmitterModel& model) {
    for (int type : RequestTypes(model))
        if (type == PacketType::Upload) return true;
    return false;
}

TEST(RangeChecks, CliTakesAValueOutsideItsDescriptionsRangeOnlyAtDevelopmentLevelWhenAllowed) {
    struct Case {
        const char* line;
        int status;
        bool portOpened;  // refusals below Development level come before the port is opened
        qint64 held;      // LedBrightness on the device afterwards
    };
    // The cases, in order: within the description's range; outside it with the first password,
    // refused before the port opens; --allow-out-of-range does not help with that password; with
    // the second password the question is asked after the port opens, and --yes leaves it at No;
    // with --allow-out-of-range the value is taken.
    const Case cases[] = {
        {"--password Gurken write LedBrightness=10", kExitSuccess, true, 10},
        {"--password Gurken write LedBrightness=15", kExitInputRefused, false, 4},
        {"--password Gurken --yes --allow-out-of-range write LedBrightness=15", kExitInputRefused, false, 4},
        {"--password Tannen4711 --yes write LedBrightness=15", kExitInputRefused, true, 4},
        {"--password Tannen4711 --allow-out-of-range write LedBrightness=15", kExitSuccess, true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TransmitterModel model(3);
        // Starting from 4 shows whether anything was written: a refused run leaves 4, an accepted
        // one 10 or 15.
        model.SetParam(kLedBrightness, 4);
        const CliRun run = RunCli(model, Args(QStringLiteral("--simulate 3 ") + QString::fromLatin1(c.line)));
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        // A non-zero log size is the only sign here that the port was opened.
        EXPECT_EQ(model.LogSize() > 0, c.portOpened);
        EXPECT_EQ(*model.Param(kLedBrightness), c.held);
        if (c.status == kExitSuccess) continue;
        EXPECT_FALSE(Uploaded(model));
        EXPECT_TRUE(run.err.contains(QStringLiteral("LedBrightness = 15 (allowed 0..10")));
    }
    // --yes answers the write's questions, not this one: it is printed answered No.
    TransmitterModel model(3);
    const CliRun run = RunCli(
        model, Args(QStringLiteral("--simulate 3 --password Tannen4711 --yes write LedBrightness=15")));
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("Take it all the same? No keeps the value held so far. -> No")))
        << run.err.toStdString();
}

TEST(RangeChecks, CliWritesNothingOfAFileWithAValueOutsideItsRangeUnlessAllowed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bright.scd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file sets TransmitPower to a valid 9 besides the out-of-range LedBrightness, so a
    // partial write would show in TransmitPower.
    file.write(FileChecksum::WithChecksum("ConfigID=3\r\nTransmitPower=9\r\nLedBrightness=15\r\n"));
    file.close();

    struct Case {
        const char* options;
        int status;
    };
    for (const Case& c : {Case{"--password Gurken --yes", kExitInputRefused},
                          Case{"--password Tannen4711 --yes", kExitInputRefused},
                          Case{"--password Tannen4711 --allow-out-of-range", kExitSuccess}}) {
        // write --file and restore must apply the same all-or-nothing rule to a file's values.
        for (const char* command : {"write --file", "restore"}) {
            SCOPED_TRACE(std::string(c.options) + " " + command);
            TransmitterModel model(3);
            model.SetParam(kLedBrightness, 4);
            const CliRun run = RunCli(
                model, Args(QStringLiteral("--simulate 3 %1 %2 %3")
                                .arg(QString::fromLatin1(c.options), QString::fromLatin1(command), path)));
            EXPECT_EQ(run.status, c.status) << run.err.toStdString();
            const bool written = c.status == kExitSuccess;
            EXPECT_EQ(Uploaded(model), written);  // never the rest of the file alone
            EXPECT_EQ(*model.Param(kLedBrightness), written ? 15 : 4);
            // When refused, TransmitPower must equal a fresh configuration-3 model's default, so
            // the file's 9 was not sent alone.
            EXPECT_EQ(*model.Param(7), written ? 9 : *TransmitterModel(3).Param(7));
            if (!written) {
                EXPECT_TRUE(run.err.contains(QStringLiteral("Nothing was written")));
            }
        }
    }
}

}  // namespace

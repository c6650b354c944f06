// The ranges catalogue descriptions state: kept as data beside the catalogue, judged for values that
// are typed or loaded from a file, refused below Development level and asked about at it.

#include "params/RangeTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "files/FileChecksum.h"
#include "params/OutOfRange.h"
#include "params/OverviewEditing.h"
#include "params/ParamCatalog.h"
#include "support/ScriptedDialogs.h"
#include "support/SimRig.h"

namespace {

constexpr int kLedBrightness = 26;
constexpr int kTransmitPower = 7;

TEST(RangeTable, EachRowIsReadFromTheCatalogueDescriptionItNames) {
    // "0-27 (27=standard)", "(-10 .. +10) ...", "(0, 1) 0=...": the first two numbers are the range.
    static const QRegularExpression kStated(QStringLiteral("([+-]?\\d+)\\s*(?:\\.\\.|-|,)\\s*([+-]?\\d+)"));
    ASSERT_FALSE(MeaningfulRanges().empty());
    for (const MeaningfulRange& row : MeaningfulRanges()) {
        const ParamDef& def = ParamCatalog::At(row.slot);
        SCOPED_TRACE(def.Name.toStdString());
        EXPECT_EQ(def.InfoEn, QString::fromUtf8(row.source)) << "the description changed: check the range";
        const QRegularExpressionMatch stated = kStated.match(QString::fromUtf8(row.source));
        ASSERT_TRUE(stated.hasMatch());
        EXPECT_EQ(stated.captured(1).toLongLong(), row.lo);
        EXPECT_EQ(stated.captured(2).toLongLong(), row.hi);
        // What the tool itself writes when it initialises the parameter must lie inside.
        if (!def.InitVal.isEmpty()) {
            EXPECT_FALSE(OutsideMeaningfulRange(row.slot, def.InitVal));
        }
    }
    // A range with further values or one a frequency table widens has no row.
    for (const char* name : {"ChannelStart", "ChannelStop", "ChannelBlockStart", "BaseFreqval", "LbtMode"})
        EXPECT_EQ(MeaningfulRangeOf(ParamCatalog::ByName(QString::fromLatin1(name)).Nr), nullptr) << name;
}

TEST(RangeTable, OnlyNumbersBeyondTheStatedEndsAreOutside) {
    struct Case {
        int slot;
        const char* value;
        bool outside;
    };
    const Case cases[] = {
        {kLedBrightness, "15", true},   {kLedBrightness, "10", false},
        {kLedBrightness, "0", false},   {kLedBrightness, "-1", true},
        {kLedBrightness, "15.0", true}, {kLedBrightness, " 11 ", true},
        {kLedBrightness, "255", false},  // the device's marker of an uninitialised value
        {kLedBrightness, "", false},    {kLedBrightness, "abc", false},  // the width check's business
        {kTransmitPower, "27", false},  {kTransmitPower, "28", true},
        {kTransmitPower, "255", false}, {8, "80", false},  // ChannelStart: no row
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutsideMeaningfulRange(c.slot, QString::fromLatin1(c.value)), c.outside)
            << ParamCatalog::At(c.slot).Name.toStdString() << " = '" << c.value << "'";
}

struct TypedFixture {
    explicit TypedFixture(int authLevel) {
        level.blnAuthLevel = static_cast<qint16>(authLevel);
        shadow.DeviceConfigID = shadow.DataConfigID = 3;
        shadow.SetParamDeviceFlags();
        shadow.ApplyLevelFlags(authLevel);
        shadow.UpdateParamEnabled();
        shadow.ShadowValues[kLedBrightness] = shadow.DeviceValues[kLedBrightness] = QStringLiteral("4");
    }
    OverviewEditing::EditResult Type(const char* value) {
        EXPECT_TRUE(editing.BeginEdit(QStringLiteral("LedBrightness"), shadow.ShadowValues[kLedBrightness]));
        return editing.EndEdit(QStringLiteral("LedBrightness"), QString::fromLatin1(value));
    }

    ShadowMemory shadow;
    LanguageState language;
    MainView view;
    ScriptedDialogs dialogs;
    UserLevelState level;
    OverviewEditing editing{shadow, language, view, dialogs, [] {}, &level};
};

TEST(RangeTable, TypedValueOutsideIsRefusedBelowDevelopmentAndAskedAboutAtIt) {
    for (int authLevel : {20, 40, 50}) {
        SCOPED_TRACE(authLevel);
        TypedFixture f(authLevel);
        EXPECT_FALSE(f.Type("10").refused);  // the range's end is inside
        EXPECT_EQ(f.shadow.ShadowValues[kLedBrightness], QStringLiteral("10"));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());

        const OverviewEditing::EditResult result = f.Type("15");
        EXPECT_TRUE(result.refused);
        EXPECT_EQ(result.rowText, QStringLiteral("10"));
        EXPECT_EQ(f.shadow.ShadowValues[kLedBrightness], QStringLiteral("10"));
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(f.dialogs.shown[0].title, QStringLiteral("Value outside its range"));
        EXPECT_EQ(f.dialogs.shown[0].text,
                  QStringLiteral("This value lies outside the range its description states:\r\n"
                                 "LedBrightness = 15 (allowed 0..10; description: \"(0..10)\")\r\n"
                                 "Values outside the range are taken at Development level only."));
    }

    // At Development level the question's safe answer, No, keeps the value held so far; only Yes takes it.
    TypedFixture f(60);
    EXPECT_TRUE(f.Type("15").refused);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(f.dialogs.shown[0].text.endsWith(
        QStringLiteral("Take it all the same? No keeps the value held so far.")));
    EXPECT_EQ(f.shadow.ShadowValues[kLedBrightness], QStringLiteral("4"));
    EXPECT_FALSE(f.shadow.ParamModified[kLedBrightness]);

    f.dialogs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(f.Type("15").refused);
    EXPECT_EQ(f.shadow.ShadowValues[kLedBrightness], QStringLiteral("15"));
    EXPECT_TRUE(f.shadow.ParamModified[kLedBrightness]);
}

// A file whose LedBrightness lies outside its range, beside a value inside one.
QString FileWithLedBrightness(const QTemporaryDir& dir, const char* value) {
    const QString path = dir.filePath(QStringLiteral("ranges.scd"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FileChecksum::WithChecksum(QByteArray("ConfigID=3\r\nTransmitPower=9\r\nLedBrightness=") +
                                          value + "\r\n"));
    return path;
}

TEST(RangeTable, FileValueOutsideIsLeftOutUnlessDevelopmentLevelTakesIt) {
    QTemporaryDir dir;
    const QString path = FileWithLedBrightness(dir, "15");
    struct Case {
        int authLevel;
        QList<MsgAnswer> answers;
        const char* pending;  // LedBrightness in the working copy after the load
    };
    const Case cases[] = {
        {40, {}, ""},
        {50, {}, ""},
        {60, {}, ""},  // the question left at its safe answer
        {60, {MsgAnswer::Yes}, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authLevel);
        SimRig rig;
        rig.logic.level.blnAuthLevel = static_cast<qint16>(c.authLevel);
        rig.Connect();
        rig.RunUntilIdle();
        rig.dialogs.shown.clear();
        rig.dialogs.answers = c.answers;
        ASSERT_TRUE(rig.logic.LoadConfigFile(path));

        EXPECT_EQ(rig.logic.shadow.ShadowValues[kLedBrightness], QString::fromLatin1(c.pending));
        EXPECT_EQ(rig.logic.shadow.ShadowValues[kTransmitPower], QStringLiteral("9"));  // the rest is loaded
        EXPECT_EQ(rig.logic.writer.WouldSend(kLedBrightness), *c.pending != '\0');
        ASSERT_EQ(rig.dialogs.shown.size(), 1);
        EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Value outside its range"));
        EXPECT_EQ(rig.dialogs.shown[0].buttons, c.authLevel < 60 ? MsgButtons::Ok : MsgButtons::YesNo);
        EXPECT_TRUE(rig.dialogs.shown[0].text.contains(
            QStringLiteral("LedBrightness = 15 (allowed 0..10; description: \"(0..10)\")")));
    }

    // Inside the range, and the device's marker for an uninitialised value, load without a word.
    for (const char* value : {"10", "255"}) {
        SimRig rig;
        rig.logic.level.blnAuthLevel = 40;
        rig.Connect();
        rig.RunUntilIdle();
        rig.dialogs.shown.clear();
        ASSERT_TRUE(rig.logic.LoadConfigFile(FileWithLedBrightness(dir, value)));
        EXPECT_EQ(rig.logic.shadow.ShadowValues[kLedBrightness], QString::fromLatin1(value));
        EXPECT_TRUE(rig.dialogs.shown.isEmpty()) << rig.dialogs.Texts().join(u'|').toStdString();
    }
}

}  // namespace

/*
 * Checks the parameter catalogue from several sides. GetParamDef is looked up by number or by
 * name, with a field name and a language. AppliesTo reads the underscore-delimited CfgId device
 * list. Sample rows are compared field by field, and whole-table invariants are checked over
 * kFirst..kLast. Further tests check the level column against fixed name lists and the MultiMess
 * flag against its two shared HexAdd addresses. Every test only reads the catalogue, so they can
 * run in any order.
 */
#include "params/ParamCatalog.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// One GetParamDef call with its expected result. The result is compared by type as well as by
// value, so an int 0 and a QString "" count as different outcomes.
struct LookupCase {
    QVariant key;  // int number or QString name
    const char* field;
    int language;
    QVariant expected;
};

// Picks the overload by the key's stored type. A variant built from an int has typeId Int and goes
// to the number lookup; any other key is converted to a QString and looked up by name.
QVariant Lookup(const LookupCase& c) {
    if (c.key.typeId() == QMetaType::Int)
        return GetParamDef(c.key.toInt(), QString::fromUtf8(c.field), c.language);
    return GetParamDef(c.key.toString(), QString::fromUtf8(c.field), c.language);
}

// String expectations are built as QString from UTF-8, so the German umlaut in the language-1 Info
// case compares equal.
QVariant Text(const char* s) { return QString::fromUtf8(s); }

TEST(ParamCatalogTest, LookupsByNumberAndName) {
    const QVariant none;
    // Traced outcomes. The name "ComfigID" resolves to the ConfigID row (HexAdd 0x2000). A name
    // with a different case, or with a trailing space, gives Nr 0, which is also OptMantisse's
    // number, so Nr 0 alone cannot tell a miss from entry 0. Numbers 63 and -1, and an unknown
    // name, get a default row: AvaiLevel 1000, CfgId "_0_", empty Name, DSize 8, DType "x".
    // Languages 0 and 2 give English Info and 1 gives German. Unknown, lower-case or empty field
    // names give an invalid QVariant.
    const LookupCase cases[] = {
        {2, "Name", 0, Text("SystemAddress")},
        {Text("SystemAddress"), "Nr", 0, 2},
        {Text("ComfigID"), "Name", 0, Text("ConfigID")},
        {Text("ComfigID"), "HexAdd", 0, 0x2000},
        {Text("ConfigID"), "Nr", 0, 1},
        {Text("systemaddress"), "Nr", 0, 0},
        {Text("SystemAddress "), "Nr", 0, 0},
        {0, "Name", 0, Text("OptMantisse")},
        {Text("OptMantisse"), "Nr", 0, 0},
        {63, "AvaiLevel", 0, 1000},
        {63, "CfgId", 0, Text("_0_")},
        {63, "Name", 0, Text("")},
        {63, "DSize", 0, 8},
        {63, "DType", 0, Text("x")},
        {-1, "NonInitVal", 0, Text("")},
        {Text("NoSuchParameter"), "AvaiLevel", 0, 1000},
        {19, "Info", 0, Text("(-128..127) Gain compensation")},
        {19, "Info", 2, Text("(-128..127) Gain compensation")},
        {19, "Info", 1, Text("(-128..127) Verstärkungskompensation")},
        {19, "Name", 1, Text("GainComp")},
        {3, "SByte", 0, 2},
        {4, "SByte", 0, 3},
        {2, "SByte", 0, 0},
        {4, "HexAdd", 0, 0x2101},
        {4, "SubAdd", 0, 0},
        {12, "SubAdd", 0, 4},
        {1, "NonInitVal", 0, Text(" ")},
        {3, "MultiMess", 0, true},
        {17, "MultiMess", 0, false},
        {17, "Special", 0, true},
        {14, "DSize", 0, 1},
        {30, "DType", 0, Text("signed char")},
        {2, "Bogus", 0, none},
        {2, "name", 0, none},
        {2, "", 0, none},
    };
    for (const LookupCase& c : cases) {
        const QVariant got = Lookup(c);
        // An int key prints as its number through toString, so each failure names its key and
        // field.
        SCOPED_TRACE(c.key.toString().toStdString() + " / " + c.field);
        // Checking typeId first separates a wrong type from a wrong value. An invalid expected
        // variant (none) demands an invalid result.
        EXPECT_EQ(got.typeId(), c.expected.typeId());
        EXPECT_EQ(got, c.expected);
    }
}

// AppliesTo must match whole numbers between underscores. Type 1 is not in "_10_", and neither 1
// nor 5 is in "_51_", though their digits occur there. Entry 2 lists every device type, so 0 and 6
// fail only because they are absent. Empty() applies to no listed type.
TEST(ParamCatalogTest, DeviceTypeTestNeedsTheWholeNumber) {
    using ParamCatalog::AppliesTo;
    using ParamCatalog::At;
    EXPECT_TRUE(AppliesTo(At(44), 5));   // "_3_5_"
    EXPECT_FALSE(AppliesTo(At(18), 1));  // "_10_"
    EXPECT_FALSE(AppliesTo(At(36), 1));  // "_51_"
    EXPECT_FALSE(AppliesTo(At(36), 5));  // "_51_"
    EXPECT_TRUE(AppliesTo(At(36), 51));
    EXPECT_TRUE(AppliesTo(At(2), 1));
    EXPECT_TRUE(AppliesTo(At(2), 53));
    EXPECT_FALSE(AppliesTo(At(2), 0));
    EXPECT_FALSE(AppliesTo(At(2), 6));
    for (int type : {1, 2, 3, 4, 5, 10, 50, 51, 52, 53}) EXPECT_FALSE(AppliesTo(ParamCatalog::Empty(), type));
}

// One catalogue row written out in full. isSigned stands for DType "signed char" versus "x", and
// en/de are the English and German Info texts.
struct Row {
    int nr;
    const char* name;
    int hex, sub, sbyte, size;
    bool isSigned;
    int level;
    const char* cfg;
    const char* nonInit;
    const char* init;
    bool multi, special;
    const char* en;
    const char* de;
};

// Fetches the definition by number and compares all its fields. SCOPED_TRACE tags each mismatch
// with the row number.
void ExpectRow(const Row& r) {
    SCOPED_TRACE(r.nr);
    const ParamDef& d = ParamCatalog::At(r.nr);
    EXPECT_EQ(d.Nr, r.nr);
    EXPECT_EQ(d.Name, QString::fromUtf8(r.name));
    EXPECT_EQ(d.HexAdd, r.hex);
    EXPECT_EQ(d.SubAdd, r.sub);
    EXPECT_EQ(d.SByte, r.sbyte);
    EXPECT_EQ(d.DSize, r.size);
    EXPECT_EQ(d.DType, r.isSigned ? QStringLiteral("signed char") : QStringLiteral("x"));
    EXPECT_EQ(d.AvaiLevel, r.level);
    EXPECT_EQ(d.CfgId, QString::fromUtf8(r.cfg));
    EXPECT_EQ(d.NonInitVal, QString::fromUtf8(r.nonInit));
    EXPECT_EQ(d.InitVal, QString::fromUtf8(r.init));
    EXPECT_EQ(d.MultiMess, r.multi);
    EXPECT_EQ(d.Special, r.special);
    EXPECT_EQ(d.InfoEn, QString::fromUtf8(r.en));
    EXPECT_EQ(d.InfoDe, QString::fromUtf8(r.de));
}

TEST(ParamCatalogTest, SampleRowsHoldEveryFieldAsPublished) {
    // The CfgId of entries that apply to every one of the ten device types.
    const char* all = "_1_2_3_4_5_10_50_51_52_53_";
    const Row rows[] = {
        {0, "OptMantisse", 0x2308, 0, 0, 16, false, 40, "_3_5_", "65535", "0", false, false,
         "step-selector options", "Optionen für Mantisse"},
        {1, "ConfigID", 0x2000, 0, 0, 8, false, 0, all, " ", "", false, false, "Devices' Config-ID",
         "Config-ID des Geräts"},
        {2, "SystemAddress", 0x2101, 0, 0, 16, false, 10, all, "65535", "0", true, true,
         "System address in ZRT format", "Systemadresse im ZRT-Format"},
        {6, "AutoPowerdown", 0x2202, 0, 0, 16, false, 20, "_1_2_3_4_5_10_50_51_53_", "65535", "0", false,
         false, "[s] (0=disable)", "[s] automatisches Standby (0=deaktiviert)"},
        {14, "ProductionDate", 0x2302, 0, 0, 1, false, 50, all, "", "", false, false,
         "(z.B. 01.01.2001) Production date", "Produktionsdatum (z.B. 01.01.2001)"},
        {15, "ProductionNumber", 0x2303, 0, 0, 32, false, 50, all, "287571967", "", false, false,
         "Production number", "Produktionsnummer"},
        {20, "PhaseComp", 0x2503, 0, 1, 8, true, 40, "_2_3_4_5_10_50_51_52_53_", "-1", "", true, true,
         "(-128..127) Phase compensation", "(-128..127) Phasenkompensation"},
        {22, "BaseFreqval", 0x2510, 0, 0, 32, false, 60, "_10_", "287571967", "3796992", false, false,
         "(0..4M+) Basic Frequency", "(0..4M+) Grundfrequenzwert"},
        {28, "TxPeriod", 0x2802, 0, 0, 16, false, 60, "_10_", "65535", "0", false, false, "(0..65535)",
         "(0..65535)Länge Sendeperiode"},
        {35, "LbtMode", 0x2505, 0, 0, 8, false, 40, "_2_3_5_10_51_53_", "255", "0", false, false,
         "(0=off  1.. =LbtMode) Listen before talk", "(0=aus  1.. =LbtModus) Listen before talk"},
        {45, "RssiLnaMin", 0x2808, 0, 0, 8, true, 40, "_3_5_", "255", "0", false, false,
         "Threshold activation of LNA", "Einschaltschwelle LNA"},
        {49, "JoyInvert", 0x2310, 0, 0, 16, false, 30, "_3_5_", "65535", "0", false, false,
         "Change the joystick directione", "Joystickrichtung drehen"},
        {50, "LcdType", 0x2307, 0, 0, 8, false, 40, "_3_5_", "255", "254", false, false, "type of used LCD",
         "Typ des verwendeten LCD"},
        {62, "LCDContrast", 0x2706, 0, 0, 8, false, 20, "_5_", "255", "0", false, false, "LCD Contrast",
         "LCD Kontrast"},
    };
    for (const Row& r : rows) ExpectRow(r);
}

// Whole-table consistency: catches a shifted row, a duplicated name or a mistyped field anywhere.
TEST(ParamCatalogTest, EveryEntryIsConsistent) {
    // The CfgId must start with an underscore and end each number with one. "_3_5_" matches;
    // "3_5_" and "_3_5" do not.
    static const QRegularExpression kCfg(QStringLiteral("^_(\\d+_)+$"));
    const QSet<int> deviceTypes{1, 2, 3, 4, 5, 10, 50, 51, 52, 53};
    const QSet<int> levels{0, 10, 20, 30, 40, 50, 60};
    QSet<QString> names;
    for (int i = ParamCatalog::kFirst; i <= ParamCatalog::kLast; ++i) {
        SCOPED_TRACE(i);
        const ParamDef& d = ParamCatalog::At(i);
        EXPECT_EQ(d.Nr, i);
        EXPECT_FALSE(d.Name.isEmpty());
        // Names must be unique, and ByName must return the very object At returns, compared by
        // address, so lookups by name and by number agree.
        EXPECT_FALSE(names.contains(d.Name));
        names.insert(d.Name);
        EXPECT_EQ(&ParamCatalog::ByName(d.Name), &d);
        EXPECT_FALSE(d.InfoDe.isEmpty());
        EXPECT_FALSE(d.InfoEn.isEmpty());
        EXPECT_TRUE(levels.contains(d.AvaiLevel));
        EXPECT_TRUE(kCfg.match(d.CfgId).hasMatch()) << d.CfgId.toStdString();
        // Each number in the CfgId must be one of the ten known device types, checked after the
        // shape check above.
        for (const QString& t : d.CfgId.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(deviceTypes.contains(t.toInt())) << t.toStdString();
        }
        EXPECT_TRUE(d.HexAdd >= 0x2000 && d.HexAdd < 0x3000);
        EXPECT_TRUE(d.DSize == 1 || d.DSize == 8 || d.DSize == 16 || d.DSize == 32);
        // DSize 1 occupies 3 bytes and the other sizes DSize/8 bytes. Start byte plus width must
        // fit in 4 bytes: PhaseComp, at SByte 1 with DSize 8, ends at 2, within the limit.
        const int bytes = d.DSize == 1 ? 3 : d.DSize / 8;
        EXPECT_LE(d.SByte + bytes, 4);
    }
}

// Cross-check of the level column against the published list of what each level adds.
TEST(ParamCatalogTest, LevelsAddTheListedParameters) {
    // Collects the names at exactly this level, sorted, so the comparison ignores table order.
    // Levels 30 and 40 are not checked below.
    auto namesAt = [](int level) {
        QStringList out;
        for (int i = ParamCatalog::kFirst; i <= ParamCatalog::kLast; ++i) {
            if (ParamCatalog::At(i).AvaiLevel == level) out << ParamCatalog::At(i).Name;
        }
        out.sort();
        return out;
    };
    // Takes the list by value and returns a sorted copy, so the expected lists can be written in
    // any order.
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(namesAt(0), QStringList{"ConfigID"});
    EXPECT_EQ(namesAt(10),
              sorted({"SystemAddress", "OemCode", "ProdGrp", "ContraSignal", "InclinometerLimit"}));
    EXPECT_EQ(namesAt(20),
              sorted({"AutoPowerdown", "TransmitPower", "ChannelStart", "ChannelStop", "ChannelBlockStart",
                      "ChannelBlockStop", "ChannelStep", "LedBrightness", "LCDContrast"}));
    EXPECT_EQ(namesAt(50), sorted({"ProductionDate", "ProductionNumber", "FreqBand"}));
    EXPECT_EQ(namesAt(60), sorted({"Deviation", "BaseFreqval", "RfOptions", "TxPeriod", "Preamble", "RxTxDel",
                                   "RqMpm", "ScanDelay"}));
}

// The MultiMess entries share one address each: entries 2, 3 and 4 at 0x2101 (the lookup test
// places them at start bytes 0, 2 and 3), and entries 19 and 20 at 0x2503. The count of 5 over the
// whole table proves no other entry is flagged.
TEST(ParamCatalogTest, SharedPacketsLineUp) {
    for (int i : {2, 3, 4}) {
        EXPECT_TRUE(ParamCatalog::At(i).MultiMess);
        EXPECT_EQ(ParamCatalog::At(i).HexAdd, 0x2101);
    }
    for (int i : {19, 20}) {
        EXPECT_TRUE(ParamCatalog::At(i).MultiMess);
        EXPECT_EQ(ParamCatalog::At(i).HexAdd, 0x2503);
    }
    int shared = 0;
    // Each bool adds 1 when set and 0 otherwise.
    for (int i = ParamCatalog::kFirst; i <= ParamCatalog::kLast; ++i) shared += ParamCatalog::At(i).MultiMess;
    EXPECT_EQ(shared, 5);
}

}  // namespace

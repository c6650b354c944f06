/*
 * Holds the built-in parameter catalogue as a constant array of C strings and numbers, converts it
 * once into ParamDef records with QString texts, and answers lookups by number, by name and by
 * field key. Entries() builds the converted table on its first call and keeps it in a
 * function-local static, so At, ByName, the GetParamDef overloads and every other caller share
 * that one table. Lookups that find nothing return a reference to one shared default ParamDef
 * instead of a null pointer. AppliesTo decides whether an entry belongs to a device type by
 * searching its CfgId text, and Field maps the catalogue's field keys onto ParamDef members for
 * the GetParamDef overloads.
 */
#include "params/ParamCatalog.h"

#include <array>

namespace {

// The catalogue as written in the source; texts are UTF-8.
struct RawEntry {
    // Catalogue number; it must equal the row's position in kRaw, which BuildTable asserts, so
    // that At(nr) can index the table directly.
    int Nr;
    // Key for ByName and the name used in files, compared exactly and case-sensitively.
    const char* Name;
    // German description, returned by ParamDef::Info only when ActLanguage is 1; any other
    // language value selects InfoEn.
    const char* InfoDe;
    const char* InfoEn;
    // Lowest user level that may use the entry: ShadowMemory::ApplyLevelFlags sets ParamLevelOK
    // when AvaiLevel is at most the user level, so an entry with 40 is off at level 30 and on at
    // level 40.
    int AvaiLevel;
    // Device types as numbers wrapped in underscores, with one leading and one trailing
    // underscore, so AppliesTo can match a whole number by searching for "_N_".
    const char* CfgId;
    // Index of the object the entry lives in; several entries share one, for example entries 2, 3
    // and 4 at 0x2101 and entries 8 to 12 at 0x2204, and RequestObjectName lists every entry
    // matching a packet's index and subindex.
    int HexAdd;
    // Subindex within HexAdd; entries 8 to 12 share 0x2204 and differ here, from 0 to 4.
    int SubAdd;
    // Width in bits (8, 16 or 32); entry 14 alone uses 1.
    int DSize;
    // "signed char" makes ParamDef::isSigned true; every other row holds "x".
    const char* DType;
    bool MultiMess;
    bool Special;
    // Differs among entries that share both HexAdd and SubAdd: entries 2, 3 and 4 at 0x2101/0 hold
    // 0, 2 and 3, and entries 19 and 20 at 0x2503/0 hold 0 and 1.
    int SByte;
    // Text the device reports for a parameter without a value; OutsideMeaningfulRange compares the
    // trimmed value with it and never flags that text as out of range.
    const char* NonInitVal;
    // Default value as text; it may be empty.
    const char* InitVal;
};

// Indexed by catalogue number; every character of the texts matters (names are file keys,
// descriptions are shown as they stand).
constexpr RawEntry kRaw[ParamCatalog::kCount] = {
    // clang-format off
    {0, "OptMantisse", "Optionen für Mantisse", "step-selector options", 40, "_3_5_", 0x2308, 0, 16, "x", false, false, 0, "65535", "0"},
    {1, "ConfigID", "Config-ID des Geräts", "Devices' Config-ID", 0, "_1_2_3_4_5_10_50_51_52_53_", 0x2000, 0, 8, "x", false, false, 0, " ", ""},
    {2, "SystemAddress", "Systemadresse im ZRT-Format", "System address in ZRT format", 10, "_1_2_3_4_5_10_50_51_52_53_", 0x2101, 0, 16, "x", true, true, 0, "65535", "0"},
    {3, "OemCode", "OEM Code im ZRT-Format", "OEM Code in ZRT format", 10, "_1_2_3_4_5_10_50_51_52_53_", 0x2101, 0, 8, "x", true, true, 2, "255", "0"},
    {4, "ProdGrp", "Produktgruppe", "Product group", 10, "_1_2_3_4_5_10_50_51_52_53_", 0x2101, 0, 8, "x", true, true, 3, "255", "0"},
    {5, "ShutdownDelay", "[ms] Ausschaltverzögerung (0=deaktiviert)", "[ms] (0=disable)", 40, "_1_2_3_4_5_10_50_51_52_53_", 0x2201, 0, 16, "x", false, false, 0, "65535", "500"},
    {6, "AutoPowerdown", "[s] automatisches Standby (0=deaktiviert)", "[s] (0=disable)", 20, "_1_2_3_4_5_10_50_51_53_", 0x2202, 0, 16, "x", false, false, 0, "65535", "0"},
    {7, "TransmitPower", "(0-27 ; 27=standard) Sendeleistung", "0-27 (27=standard)", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2203, 0, 8, "x", false, false, 0, "255", "27"},
    {8, "ChannelStart", "(1-67) Typ=1 Startkanal", "(1-67) Typ=1", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2204, 0, 8, "x", false, false, 0, "255", "1"},
    {9, "ChannelStop", "(1-67) Typ=67 Endkanal", "(1-67) Typ=67", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2204, 1, 8, "x", false, false, 0, "255", "67"},
    {10, "ChannelBlockStart", "(1-67) (0=deaktiviert) Start gesperrter Bereich", "(1-67) (0=disable)", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2204, 2, 8, "x", false, false, 0, "255", "0"},
    {11, "ChannelBlockStop", "(1-67) (0=deaktiviert) Ende gesperrter Bereich", "(1-67) (0=disable)", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2204, 3, 8, "x", false, false, 0, "255", "0"},
    {12, "ChannelStep", "Typ=1 Kanalschrittweite", "Typ=1", 20, "_1_2_3_4_5_10_50_51_52_53_", 0x2204, 4, 8, "x", false, false, 0, "255", "1"},
    {13, "BatteryType", "1=2xAA, 2=3xAAA, 3=ZRT 7,2V Batterietyp", "1=2xAA, 2=3xAAA, 3=ZRT 7,2V", 40, "_1_2_3_4_5_10_50_51_53_", 0x2301, 0, 8, "x", false, false, 0, "255", "0"},
    {14, "ProductionDate", "Produktionsdatum (z.B. 01.01.2001)", "(z.B. 01.01.2001) Production date", 50, "_1_2_3_4_5_10_50_51_52_53_", 0x2302, 0, 1, "x", false, false, 0, "", ""},
    {15, "ProductionNumber", "Produktionsnummer", "Production number", 50, "_1_2_3_4_5_10_50_51_52_53_", 0x2303, 0, 32, "x", false, false, 0, "287571967", ""},
    {16, "InterpreterSelect", "0=deaktiviert, 1=Flash, 2..255=Image", "0=disable, 1=Flash, 2..255=Image", 40, "_1_2_3_4_5_10_50_51_52_53_", 0x2401, 0, 8, "x", false, false, 0, "255", "1"},
    {17, "FreqComp", "(-10 .. +10) Frequenzkompensation, 225Hz-Schritte", "(-10 .. +10) Frequency compensation, 225Hz steps", 40, "_1_2_3_4_5_10_50_51_52_53_", 0x2501, 0, 8, "x", false, true, 0, "255", ""},
    {18, "Deviation", "(0..255) Hub", "(0..255)", 60, "_10_", 0x2502, 0, 8, "x", false, false, 0, "255", "30"},
    {19, "GainComp", "(-128..127) Verstärkungskompensation", "(-128..127) Gain compensation", 40, "_2_3_4_5_10_50_51_52_53_", 0x2503, 0, 8, "signed char", true, true, 0, "-1", ""},
    {20, "PhaseComp", "(-128..127) Phasenkompensation", "(-128..127) Phase compensation", 40, "_2_3_4_5_10_50_51_52_53_", 0x2503, 0, 8, "signed char", true, true, 1, "-1", ""},
    {21, "FreqBand", "0=Europa/USA, 1=China, 2=Japan, 3=Korea ...", "0=Europe/USA, 1=China, 2=Japan, 3=Korea ...", 50, "_2_3_5_10_50_51_52_53_", 0x2504, 0, 8, "x", false, false, 0, "255", "0"},
    {22, "BaseFreqval", "(0..4M+) Grundfrequenzwert", "(0..4M+) Basic Frequency", 60, "_10_", 0x2510, 0, 32, "x", false, false, 0, "287571967", "3796992"},
    {23, "FreqMgmnt", "(0..4) Typ des Freq.-Managements", "(0..4) Frequency Management", 40, "_50_", 0x2601, 0, 8, "x", false, false, 0, "255", "0"},
    {24, "Brk", "(0, 1) 0=immer an, 1=nur bei Bit B3D4", "(0, 1) 0=always on, 1=on B3D4 only", 40, "_50_", 0x2701, 0, 8, "x", false, false, 0, "255", "0"},
    {25, "FreqUm", "(0, 1) 0=Std, 1=wie bei Compad", "(0, 1) 0=Std, 1=Compad", 40, "_50_", 0x2702, 0, 8, "x", false, false, 0, "255", "0"},
    {26, "LedBrightness", "(0..10) Helligkeit d. Beleuchtung", "(0..10)", 20, "_2_3_4_5_10_51_", 0x2703, 0, 8, "x", false, false, 0, "255", "0"},
    {27, "RfOptions", "(0..255) Optionen HF-Teil", "(0..255) Radio Options", 60, "_10_", 0x2801, 0, 8, "x", false, false, 0, "255", "34"},
    {28, "TxPeriod", "(0..65535)Länge Sendeperiode", "(0..65535)", 60, "_10_", 0x2802, 0, 16, "x", false, false, 0, "65535", "0"},
    {29, "Preamble", "(0..255) Länge der Präambel", "(0..255) Length of Preamble", 60, "_10_", 0x2803, 0, 8, "x", false, false, 0, "255", "0"},
    {30, "MinRSSI", "(-128..127) Minimale Feldstärke", "(-128..127) Minimal field strength", 40, "_2_3_5_10_50_51_52_53_", 0x2804, 0, 8, "signed char", false, false, 0, "-1", "-95"},
    {31, "RxTxDel", "(0..255) RX-TX-Verzögerung", "(0..255) Rx to Tx Delay", 60, "_10_", 0x2805, 0, 8, "x", false, false, 0, "255", "0"},
    {32, "RqMpm", "Empfangsqualität - Messungen pro Minute", "Radio quality - Measurements per minute", 60, "_10_", 0x2807, 0, 8, "x", false, false, 0, "255", "120"},
    {33, "Charger", "Ladegerät 0=aus, 1=an", "0=off, 1=on", 40, "_2_3_5_10_51_", 0x2304, 0, 8, "x", false, false, 0, "255", "0"},
    {34, "ScanDelay", "(0..65535) Scan-Verzögerung", "(0..65535)", 60, "_10_", 0x2806, 0, 16, "x", false, false, 0, "65535", "0"},
    {35, "LbtMode", "(0=aus  1.. =LbtModus) Listen before talk", "(0=off  1.. =LbtMode) Listen before talk", 40, "_2_3_5_10_51_53_", 0x2505, 0, 8, "x", false, false, 0, "255", "0"},
    {36, "MultiUserID", "(0..255) Multi-User-ID", "(0..255) Multi-User-ID", 40, "_51_", 0x2704, 0, 8, "x", false, false, 0, "255", "0"},
    {37, "MultiUserType", "(0..255) Multi-User-Typ", "(0..255) Multi-User-Type", 40, "_51_", 0x2705, 0, 8, "x", false, false, 0, "255", "0"},
    {38, "ZeroPos", "Nullstellung", "Zero Position", 30, "_52_", 0x2900, 0, 8, "x", false, false, 0, "255", "127"},
    {39, "PowerMin", "(0..3000) Minimalschwelle Lenkung", "(0..3000) Minimum value for steering", 30, "_52_", 0x2901, 0, 16, "x", false, false, 0, "65535", "0"},
    {40, "MaxAngle", "Maximaler Servo-Winkel", "Maximum servo angle", 30, "_52_", 0x2902, 0, 8, "x", false, false, 0, "255", "80"},
    {41, "DeadMiddle", "Nullzonen-Offset", "zero area offset", 30, "_52_", 0x2903, 0, 8, "x", false, false, 0, "255", "4"},
    {42, "ContraSignal", "Contra Signal", "Contra Signal", 10, "_52_", 0x2904, 0, 8, "x", false, false, 0, "255", "0"},
    {43, "InclinometerLimit", "Neigungssensor-Schwelle", "Inclinometer limit", 10, "_52_", 0x2905, 0, 8, "x", false, false, 0, "255", "30"},
    {44, "RFType", "Typ des HF-Teils", "Type of radio part", 40, "_3_5_", 0x2810, 0, 8, "x", false, false, 0, "255", "0"},
    {45, "RssiLnaMin", "Einschaltschwelle LNA", "Threshold activation of LNA", 40, "_3_5_", 0x2808, 0, 8, "signed char", false, false, 0, "255", "0"},
    {46, "RssiLnaMax", "Ausschaltschwelle LNA", "Threshold deactivation of LNA", 40, "_3_5_", 0x2809, 0, 8, "signed char", false, false, 0, "255", "0"},
    {47, "StopButton", "Funktion Stopp-Knopf (0=Taster; 1=Schalter)", "Function of Stop Button (0=push-button; 1=switch)", 40, "_3_5_", 0x2305, 0, 8, "x", false, false, 0, "255", "0"},
    {48, "JoyDisable", "Deaktivierung nicht vorhandener Joysticks", "Deactivation of unused joysticks", 40, "_3_5_", 0x2306, 0, 16, "x", false, false, 0, "65535", "0"},
    {49, "JoyInvert", "Joystickrichtung drehen", "Change the joystick directione", 30, "_3_5_", 0x2310, 0, 16, "x", false, false, 0, "65535", "0"},
    {50, "LcdType", "Typ des verwendeten LCD", "type of used LCD", 40, "_3_5_", 0x2307, 0, 8, "x", false, false, 0, "255", "254"},
    {51, "OptDip", "Optionen für Dip-Schalter", "Dip-switch options", 40, "_3_5_", 0x2402, 0, 8, "x", false, false, 0, "255", "0"},
    {52, "OptSummer", "Optionen für Summer", "buzzer options", 40, "_3_5_", 0x2403, 0, 8, "x", false, false, 0, "255", "0"},
    {53, "OptKulisse", "Optionen für Kulisse", "Point-selector options", 40, "_3_5_", 0x2404, 0, 8, "x", false, false, 0, "255", "0"},
    {54, "JoyAssembly", "Bestückungsvariante der Joysticks", "type of joysticks used", 40, "_3_5_", 0x2309, 0, 8, "x", false, false, 0, "255", "0"},
    {55, "ZeroPos1", "Null-Position 1", "zero position 1", 30, "_53_", 0x2910, 0, 16, "x", false, false, 0, "65535", "2048"},
    {56, "ZeroPos2", "Null-Position 2", "zero position 2", 30, "_53_", 0x2911, 0, 16, "x", false, false, 0, "65535", "2048"},
    {57, "OffsetWarning", "Abstand Warnschwelle", "offset warning", 30, "_53_", 0x2912, 0, 16, "x", false, false, 0, "65535", "65"},
    {58, "OffsetStop", "Abstand Stoppschwelle", "offset stop", 30, "_53_", 0x2913, 0, 16, "x", false, false, 0, "65535", "135"},
    {59, "DelayWarning", "Verzögerung Warnschwelle", "delay warning", 30, "_53_", 0x2914, 0, 8, "x", false, false, 0, "255", "0"},
    {60, "DelayStop", "Verzögerung Abschaltschwelle", "delay stop", 30, "_53_", 0x2915, 0, 8, "x", false, false, 0, "255", "0"},
    {61, "InclOptions", "Optionen Neigungssensor", "inclinometer options", 30, "_53_", 0x2916, 0, 8, "x", false, false, 0, "255", "0"},
    {62, "LCDContrast", "LCD Kontrast", "LCD Contrast", 20, "_5_", 0x2706, 0, 8, "x", false, false, 0, "255", "0"},
    // clang-format on
};

using Table = std::array<ParamDef, ParamCatalog::kCount>;

// Converts every raw row into a ParamDef at the same position, so table[i] describes catalogue
// number i.
Table BuildTable() {
    Table table;
    for (int i = 0; i < ParamCatalog::kCount; ++i) {
        const RawEntry& r = kRaw[i];
        // Catches a row inserted or removed out of order in debug builds; in release builds a
        // wrong order would silently put entries at the wrong number.
        Q_ASSERT(r.Nr == i);
        ParamDef& d = table[i];
        d.Nr = r.Nr;
        // The texts are UTF-8 and some descriptions hold non-ASCII letters, so they are decoded as
        // UTF-8 rather than Latin-1.
        d.Name = QString::fromUtf8(r.Name);
        d.InfoDe = QString::fromUtf8(r.InfoDe);
        d.InfoEn = QString::fromUtf8(r.InfoEn);
        d.AvaiLevel = r.AvaiLevel;
        d.CfgId = QString::fromUtf8(r.CfgId);
        d.HexAdd = r.HexAdd;
        d.SubAdd = r.SubAdd;
        d.DSize = r.DSize;
        d.DType = QString::fromUtf8(r.DType);
        d.MultiMess = r.MultiMess;
        d.Special = r.Special;
        d.SByte = r.SByte;
        d.NonInitVal = QString::fromUtf8(r.NonInitVal);
        d.InitVal = QString::fromUtf8(r.InitVal);
    }
    return table;
}

// The static is initialised on the first call only, and C++ makes that first initialisation
// thread-safe; later calls return the same table without converting again.
const Table& Entries() {
    static const Table table = BuildTable();
    return table;
}

}  // namespace

namespace ParamCatalog {

// A default-constructed ParamDef: Nr 0, empty Name and texts, AvaiLevel 1000, CfgId "_0_". Nr 0 is
// also OptMantisse's number, so an empty Name, not Nr, tells a miss apart from a hit.
const ParamDef& Empty() {
    static const ParamDef empty;
    return empty;
}

const ParamDef& At(int nr) {
    // std::array's operator[] does not check bounds, so numbers outside kFirst..kLast are turned
    // away here; At(-1) and At(63) both return Empty().
    if (nr < kFirst || nr > kLast) return Empty();
    return Entries()[nr];
}

// Linear search over all 63 entries in catalogue order; the first entry whose Name equals the
// argument is returned.
const ParamDef& ByName(const QString& name) {
    // Old config files carry this misspelling of entry 1's name.
    if (name == QLatin1String("ComfigID")) return Entries()[ConfigID];
    for (const ParamDef& d : Entries()) {
        if (d.Name == name) return d;
    }
    return Empty();
}

bool AppliesTo(const ParamDef& def, int configId) {
    // Builds "_N_" from the number so only whole tokens match: configId 5 gives "_5_", which
    // "_3_5_" contains and "_50_" does not. Configuration ID 0 matches only the empty entry's
    // "_0_", because no catalogue row lists 0.
    return def.CfgId.contains(QLatin1Char('_') + QString::number(configId) + QLatin1Char('_'));
}

}  // namespace ParamCatalog

namespace {

// Field keys are compared case-sensitively and one after another. Integers, bools and QStrings
// become QVariants implicitly, and a key matching none of the fourteen gives a default, invalid
// QVariant.
QVariant Field(const ParamDef& d, const QString& field, int ActLanguage) {
    if (field == QLatin1String("Nr")) return d.Nr;
    if (field == QLatin1String("Name")) return d.Name;
    // "Info" is the only key that depends on ActLanguage; it returns InfoDe for 1 and InfoEn
    // otherwise.
    if (field == QLatin1String("Info")) return d.Info(ActLanguage);
    if (field == QLatin1String("AvaiLevel")) return d.AvaiLevel;
    if (field == QLatin1String("CfgId")) return d.CfgId;
    if (field == QLatin1String("HexAdd")) return d.HexAdd;
    if (field == QLatin1String("SubAdd")) return d.SubAdd;
    if (field == QLatin1String("DSize")) return d.DSize;
    if (field == QLatin1String("DType")) return d.DType;
    if (field == QLatin1String("MultiMess")) return d.MultiMess;
    if (field == QLatin1String("Special")) return d.Special;
    if (field == QLatin1String("SByte")) return d.SByte;
    if (field == QLatin1String("NonInitVal")) return d.NonInitVal;
    if (field == QLatin1String("InitVal")) return d.InitVal;
    return {};
}

}  // namespace

// An unknown number still yields the defaults of the empty entry rather than an invalid QVariant:
// GetParamDef(99, "AvaiLevel") returns 1000 and GetParamDef(99, "Name") returns an empty string.
QVariant GetParamDef(int nr, const QString& field, int ActLanguage) {
    return Field(ParamCatalog::At(nr), field, ActLanguage);
}

// An unknown name behaves like an unknown number and reads fields from Empty(), while "ComfigID"
// reads entry 1.
QVariant GetParamDef(const QString& name, const QString& field, int ActLanguage) {
    return Field(ParamCatalog::ByName(name), field, ActLanguage);
}

#pragma once

#include <QString>
#include <QVariant>

// One entry of the built-in parameter catalogue. Field names are the catalogue's own.
struct ParamDef {
    int Nr = 0;
    QString Name;
    QString InfoDe;
    QString InfoEn;
    int AvaiLevel = 1000;
    QString CfgId = QStringLiteral("_0_");
    int HexAdd = 0;
    int SubAdd = 0;
    int DSize = 8;                        // 8, 16, 32, or 1 for a date carried as day, month, year - 2000
    QString DType = QStringLiteral("x");  // "signed char" or "x"
    bool MultiMess = false;
    bool Special = false;
    int SByte = 0;
    QString NonInitVal;
    QString InitVal;

    bool isSigned() const { return DType == QLatin1String("signed char"); }
    const QString& Info(int ActLanguage) const { return ActLanguage == 1 ? InfoDe : InfoEn; }
};

namespace ParamCatalog {

constexpr int kFirst = 0;
constexpr int kLast = 62;
constexpr int kCount = 63;

// Catalogue numbers the code refers to by name.
enum Slot : int {
    OptMantisse = 0,
    ConfigID = 1,
    SystemAddress = 2,
    OemCode = 3,
    ProdGrp = 4,
    ShutdownDelay = 5,
    ChannelStop = 9,
    ProductionDate = 14,
    ProductionNumber = 15,
    InterpreterSelect = 16,
    FreqComp = 17,
    GainComp = 19,
    PhaseComp = 20,
    FreqBand = 21,
};

// Entry `nr`, or the empty entry for any number outside 0..62.
const ParamDef& At(int nr);
// Entry whose name equals `name` exactly (case-sensitive; "ComfigID" finds entry 1), else the empty entry.
const ParamDef& ByName(const QString& name);
const ParamDef& Empty();

// The device-type test: CfgId contains "_" + configId + "_".
bool AppliesTo(const ParamDef& def, int configId);

}  // namespace ParamCatalog

// Field lookup by the catalogue's field keys ("Nr", "Name", "Info", "AvaiLevel", "CfgId", "HexAdd",
// "SubAdd", "DSize", "DType", "MultiMess", "Special", "SByte", "NonInitVal", "InitVal"). Integers for
// the numeric fields, bool for "MultiMess"/"Special", QString otherwise; an unknown field key gives an
// invalid (empty) QVariant. "Info" follows ActLanguage (1 = German).
QVariant GetParamDef(int nr, const QString& field, int ActLanguage = 0);
QVariant GetParamDef(const QString& name, const QString& field, int ActLanguage = 0);

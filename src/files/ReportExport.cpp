/*
 * Builds a tab-separated report of the parameter catalogue. ReportRows puts the header row before
 * one ReportRow for each catalogue number from 2 to ParamCatalog::kLast. ReportFileBytes turns the
 * rows into Latin-1 with CR LF ends, and WriteReportFile saves those bytes through a QSaveFile.
 * Each row's cells are joined with commas, and every comma then becomes a TAB, so no cell may keep
 * a comma of its own.
 */
#include "files/ReportExport.h"

#include <QSaveFile>

#include "files/SaveFileCommit.h"
#include "params/ParamCatalog.h"

namespace {

const QString kTab = QStringLiteral("\t");
const QString kMark = QStringLiteral("x");

// The configuration IDs with a column of their own (53 has none).
constexpr int kReportIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 51, 52};
constexpr int kReportLevels[] = {10, 20, 30, 40, 50, 60};

QString ReportDescription(const ParamDef& def, int ActLanguage) {
    QString text = def.Info(ActLanguage);
    // These two texts become "7.2V" and "9.6V" before the general replacement, which would
    // otherwise make them "7;2V" and "9;6V".
    text.replace(QStringLiteral("7,2V"), QStringLiteral("7.2V"));
    text.replace(QStringLiteral("9,6V"), QStringLiteral("9.6V"));
    // A comma left here would become a TAB in ReportRow and split the description over two cells.
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    // A tab or line break would shift the columns or split the row.
    for (QChar breaking : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')})
        text.replace(breaking, QLatin1Char(' '));
    return text;
}

// Gives four data-byte cells. An 8-bit value marks byte SByte, and a 16-bit value marks the two
// bytes from SByte, so SByte 1 marks Data2 and Data3. Sizes 32 and 1 mark all four, and any other
// size fills them with "?". An 8- or 16-bit value with SByte out of range marks none.
QStringList DataByteCells(int DSize, int SByte) {
    QStringList cells(4);
    auto mark = [&cells](int from, int count) {
        for (int k = from; k < from + count; ++k) cells[k] = kMark;
    };
    if (DSize == 8 && SByte >= 0 && SByte <= 3)
        mark(SByte, 1);
    else if (DSize == 16 && SByte >= 0 && SByte <= 2)
        mark(SByte, 2);
    else if (DSize == 32 || DSize == 1)
        mark(0, 4);
    else if (DSize != 8 && DSize != 16)
        cells.fill(QStringLiteral("?"));
    return cells;
}

// Gives one cell per level from 10 to 60. AvaiLevel 10 or below marks all six. A multiple of ten
// up to 60 marks its own level and those above it, so 40 marks Service, Produktion and
// Entwicklung. Any other value marks none.
QStringList LevelCells(int AvaiLevel) {
    QStringList cells;
    for (int level : kReportLevels) {
        const bool marked =
            AvaiLevel <= 10 ? true : (AvaiLevel % 10 == 0 && AvaiLevel <= 60 && level >= AvaiLevel);
        cells.append(marked ? kMark : QString());
    }
    return cells;
}

}  // namespace

QString ReportHeaderRow() {
    return QStringLiteral(
               "Nr,Index,Subindex,Name,,Desc,,Data1,Data2,Data3,Data4,,ID 1,ID 2,ID 3,ID 4,ID 5,ID 6,ID 7,"
               "ID 8,ID 9,ID 10,ID 50,ID 51,ID 52,,Level 1,Level 2,Level 3,Service,Produktion,Entwicklung")
        .replace(QLatin1Char(','), kTab);
}

QString ReportRow(int nr, const ParamDef& def, int ActLanguage) {
    QStringList cells{QString::number(nr),
                      QString::number(def.HexAdd, 16).toUpper(),
                      QString::number(def.SubAdd),
                      def.Name,
                      QString(),
                      ReportDescription(def, ActLanguage),
                      QString()};
    cells += DataByteCells(def.DSize, def.SByte);
    cells.append(QString());
    // The IDs follow kReportIds in the same order as the header's ID columns.
    for (int id : kReportIds) cells.append(ParamCatalog::AppliesTo(def, id) ? kMark : QString());
    cells.append(QString());
    cells += LevelCells(def.AvaiLevel);
    // Cells are joined the way the row was always built: with commas, each then turned into a TAB.
    return cells.join(QLatin1Char(',')).replace(QLatin1Char(','), kTab);
}

QStringList ReportRows(int ActLanguage) {
    QStringList rows{ReportHeaderRow()};
    for (int nr = 2; nr <= ParamCatalog::kLast; ++nr)
        rows.append(ReportRow(nr, ParamCatalog::At(nr), ActLanguage));
    return rows;
}

QByteArray ReportFileBytes(int ActLanguage) {
    QByteArray bytes;
    for (const QString& row : ReportRows(ActLanguage)) bytes += row.toLatin1() + "\r\n";
    return bytes;
}

bool WriteReportFile(const QString& path, int ActLanguage, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = ReportFileBytes(ActLanguage);
    // If opening or writing fails, nothing is committed, so the QSaveFile drops its temporary file
    // and the target stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return CommitWhole(file, error);
    if (error) *error = file.errorString();
    return false;
}

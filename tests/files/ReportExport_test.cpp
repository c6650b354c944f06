/*
 * Checks the tab-separated parameter report. ReportRows gives a header and one row per catalogue
 * parameter, and ReportRow builds a single row from a ParamDef and a language. WriteReportFile
 * puts ReportFileBytes on disk. The row tests read cells by fixed position, and Marks turns a run
 * of cells into one character each, so a whole group of flag columns can be compared as a short
 * string. The file tests check the Latin-1 bytes with CRLF ends, that an existing file is
 * replaced, and that a failed write leaves the old file unchanged.
 */
#include "files/ReportExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "params/ParamCatalog.h"
#include "support/FileSizeLimit.h"

namespace {

// Splits on tabs only and keeps empty parts, so a row ending in empty cells still has its full
// count of 32.
QStringList Cells(const QString& row) { return row.split(QLatin1Char('\t')); }

// Cells by header position: 0 Nr .. 5 Desc, 7..10 Data1..4, 12..24 ID 1..ID 52, 26..31 levels.
QString Marks(const QStringList& cells, int from, int count) {
    QString marks;
    // An empty cell shows as '.' and any other as its first character; e.g. cells 7..10 holding
    // "x", "", "", "" give "x...", and a "?" cell reads as "?".
    for (int i = from; i < from + count; ++i) marks += cells[i].isEmpty() ? QLatin1Char('.') : cells[i][0];
    return marks;
}

TEST(ReportExport, HeaderAndOneRowPerParameter) {
    const QStringList rows = ReportRows(0);
    // The header plus one row per parameter, 62 in all.
    ASSERT_EQ(rows.size(), 62);
    const QStringList header = Cells(rows[0]);
    ASSERT_EQ(header.size(), 32);  // the header text as given: 32 cells
    EXPECT_EQ(header[5], QStringLiteral("Desc"));
    EXPECT_EQ(header[31], QStringLiteral("Entwicklung"));
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList cells = Cells(rows[i]);
        ASSERT_EQ(cells.size(), 32) << rows[i].toStdString();
        // Nr is i + 1, so the first parameter row is numbered 2, as if the header were row 1.
        EXPECT_EQ(cells[0], QString::number(i + 1));
    }
    // SystemAddress: index 2101, 16 bits from the first byte, every device type, from Level 1 on.
    const QStringList address = Cells(rows[1]);
    EXPECT_EQ(address[1], QStringLiteral("2101"));
    EXPECT_EQ(address[2], QStringLiteral("0"));
    EXPECT_EQ(address[3], QStringLiteral("SystemAddress"));
    EXPECT_EQ(address[5], QStringLiteral("System address in ZRT format"));
    // Language 1 gives the German description, 0 the English one.
    EXPECT_EQ(Cells(ReportRows(1)[1])[5], QStringLiteral("Systemadresse im ZRT-Format"));
}

TEST(ReportExport, EdgeCases) {
    struct Case {
        const char* what;
        const char* infoDe;
        const char* infoEn;
        int language;
        int DSize;
        int SByte;
        int AvaiLevel;
        const char* CfgId;
        const char* desc;
        const char* data;
        const char* ids;
        const char* levels;
    };
    // The cases show the rules. The description comes from InfoEn for language 0 and from InfoDe
    // for language 1, and commas become semicolons except between digits, where they become a
    // point. Levels are marked from the column matching AvaiLevel in steps of ten: 20 gives
    // ".xxxxx" and 60 gives ".....x". 5 and 10 mark all six, while 15 and 1000 mark none. Each
    // number in CfgId marks its own ID column, and 0 or 53 marks none.
    const Case cases[] = {
        {"commas become semicolons", "", "a, b,c", 0, 8, 1, 20, "_3_", "a; b;c", ".x..", "..x..........",
         ".xxxxx"},
        {"7,2V keeps its point", "Akku 7,2V, 9,6V", "", 1, 16, 0, 10, "_1_", "Akku 7.2V; 9.6V", "xx..",
         "x............", "xxxxxx"},
        {"16 bits from byte 3 fit nowhere", "", "d", 0, 16, 3, 60, "_52_", "d", "....", "............x",
         ".....x"},
        {"8 bits from byte 4", "", "d", 0, 8, 4, 40, "_10_", "d", "....", ".........x...", "...xxx"},
        {"32 bits and dates fill all four", "", "d", 0, 1, 7, 50, "_50_", "d", "xxxx", "..........x..",
         "....xx"},
        {"an unknown size", "", "d", 0, 12, 0, 30, "_51_", "d", "????", "...........x.", "..xxxx"},
        {"AvaiLevel 15 marks no level", "", "d", 0, 32, 0, 15, "_0_", "d", "xxxx", ".............", "......"},
        {"AvaiLevel 5 marks every level", "", "d", 0, 8, 0, 5, "_0_", "d", "x...", ".............", "xxxxxx"},
        {"ID 53 has no column", "", "d", 0, 8, 0, 1000, "_1_2_3_4_5_10_50_51_52_53_", "d", "x...",
         "xxxxx....xxxx", "......"},
    };
    for (const Case& c : cases) {
        ParamDef def;
        def.Name = QStringLiteral("Name");
        def.InfoDe = QString::fromUtf8(c.infoDe);
        def.InfoEn = QString::fromUtf8(c.infoEn);
        def.DSize = c.DSize;
        def.SByte = c.SByte;
        def.AvaiLevel = c.AvaiLevel;
        def.CfgId = QString::fromLatin1(c.CfgId);
        def.HexAdd = 0x2A0F;
        // HexAdd is the same in every case, so cells[1] is always "2A0F", four upper-case hex
        // digits.
        const QStringList cells = Cells(ReportRow(7, def, c.language));
        ASSERT_EQ(cells.size(), 32) << c.what;
        EXPECT_EQ(cells[1], QStringLiteral("2A0F")) << c.what;
        EXPECT_EQ(cells[5], QString::fromUtf8(c.desc)) << c.what;
        EXPECT_EQ(Marks(cells, 7, 4), QString::fromLatin1(c.data)) << c.what;
        EXPECT_EQ(Marks(cells, 12, 13), QString::fromLatin1(c.ids)) << c.what;
        EXPECT_EQ(Marks(cells, 26, 6), QString::fromLatin1(c.levels)) << c.what;
        // These columns sit between the groups and stay empty in every case.
        for (int empty : {4, 6, 11, 25}) EXPECT_TRUE(cells[empty].isEmpty()) << c.what;
    }
}

TEST(ReportExport, FileIsLatin1WithCrLfAndReplacesAnOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer report\r\n");
    }
    ASSERT_TRUE(WriteReportFile(path, 1));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each of the 62 lines ends in CRLF, and there is no bare LF.
    EXPECT_EQ(bytes.count("\r\n"), 62);
    EXPECT_EQ(bytes.count('\n'), 62);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The file holds exactly ReportFileBytes, so nothing of the longer old content survives at its
    // end.
    EXPECT_EQ(bytes, ReportFileBytes(1));
    EXPECT_TRUE(bytes.contains("\xfc"));  // German descriptions in Latin-1 ("ü")

    QString error;
    // A folder that does not exist makes the write fail and fills the error text.
    EXPECT_FALSE(WriteReportFile(dir.filePath(QStringLiteral("missing/report.xls")), 0, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportExport, ADiskThatRefusesBytesKeepsTheOldReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xls"));
    const QByteArray old = ReportFileBytes(1);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // The full report must exceed 3072 bytes, or the write below would not hit the limit.
    ASSERT_GT(ReportFileBytes(0).size(), 3072);
    {
        // While diskFull is in scope, the write is expected to fail with a message.
        FileSizeLimit diskFull(3072);
        QString error;
        EXPECT_FALSE(WriteReportFile(path, 0, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Only report.xls is left in the folder, so the failed write leaves no second file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xls")});
}

}  // namespace

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ParamDef;

// The report of every configurable parameter: one tab-separated row per catalogue number 2..62
// after a header row, as a spreadsheet program opens it. It describes the catalogue only.

// The header row, 32 cells separated by TAB.
QString ReportHeaderRow();
// The row of one catalogue entry (cells separated by TAB), its description in `ActLanguage`.
QString ReportRow(int nr, const ParamDef& def, int ActLanguage);
// The header and the 61 parameter rows of the catalogue.
QStringList ReportRows(int ActLanguage);
// The file's bytes: Latin-1, every row ended by CR LF.
QByteArray ReportFileBytes(int ActLanguage);
// Writes the report to `path` atomically: the file appears whole or not at all.
bool WriteReportFile(const QString& path, int ActLanguage, QString* error = nullptr);

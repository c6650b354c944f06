#pragma once

#include <QString>
#include <QTextStream>

// `velmora-cli report FILE`: writes the parameter report (the desktop's "Generate Report") to FILE
// in the chosen language. Needs no port. Returns the exit status: 0 written, 3 the file could not
// be written (with the reason on `err`).
int RunReportExport(const QString& path, int ActLanguage, QTextStream& err);

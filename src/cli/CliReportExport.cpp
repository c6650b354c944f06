/*
 * Writes the parameter report to `path`. On failure it prints the path and the reason to `err` and
 * returns the transfer-failed status.
 */
#include "cli/CliReportExport.h"

#include "cli/CliOptions.h"
#include "files/ReportExport.h"

int RunReportExport(const QString& path, int ActLanguage, QTextStream& err) {
    QString error;
    // WriteReportFile fills `error` only when it fails, so the message below always has a reason
    // to quote.
    if (WriteReportFile(path, ActLanguage, &error)) return kExitSuccess;
    err << QStringLiteral("velmora-cli: cannot write '%1': %2").arg(path, error) << Qt::endl;
    return kExitTransferFailed;
}

// velmora-cli diff A B: two configurations, each a .scd file or the device, parameter by parameter.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "cli/CliRunner.h"
#include "files/ComparedFile.h"
#include "lang/CaptionTable.h"

namespace {

// Each run of carriage returns, line feeds and tabs becomes one space, so a value keeps to its own
// column on one line of the tab-separated output; "a\r\n\tb" prints as "a b".
QString OneField(const QString& text) {
    static const QRegularExpression kBreaks(QStringLiteral("[\r\n\t]+"));
    return QString(text).replace(kBreaks, QStringLiteral(" "));
}

// An empty side, such as a parameter one configuration lacks, becomes JSON null rather than an
// empty string.
QJsonValue JsonSide(const QString& value) { return value.isEmpty() ? QJsonValue() : CliJsonValue(value); }

}  // namespace

// Reads one .scd file at the current authorisation level into *side; on any refusal *side is left
// as it was and the error exit code is returned.
int CliRunner::ReadDiffFile(const QString& path, ConfigSide* side) {
    const ComparedFile file = ReadComparedFile(path, logic_.level.blnAuthLevel, language_);
    if (file.status == ComparedFile::Status::Unreadable) return FileUnusable(path, file.reason);
    // A refused checksum gets the same critical message box as the desktop before the generic
    // file-unusable complaint and exit code.
    if (file.status == ComparedFile::Status::ChecksumRefused) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.crcInvalid.text"), language_), MsgButtons::Ok,
                        MsgIcon::Critical, Caption(QStringLiteral("msg.crcInvalid.title"), language_));
        return FileUnusable(path);
    }
    *side = file.values;
    return kExitSuccess;
}

// Both sides are filled before comparing. A side named 'device' is taken from one device read, and
// the file sides are read before that. The exit code is kExitDiffer whenever any row differs, even
// if --all also prints the equal rows.
int CliRunner::Diff() {
    const QString device = QString::fromLatin1(CliOptions::kDevice);
    ConfigSide a;
    ConfigSide b;
    // Both files first: a file that cannot be used ends the command before the port is opened.
    if (options_.file != device)
        if (const int status = ReadDiffFile(options_.file, &a); status != kExitSuccess) return status;
    if (options_.otherFile != device)
        if (const int status = ReadDiffFile(options_.otherFile, &b); status != kExitSuccess) return status;
    // When both A and B are 'device', the parameters are read once and the same values go to both
    // sides, so every row compares equal.
    if (options_.DiffReadsDevice()) {
        if (const int status = Connect(); status != kExitSuccess) return status;
        if (const int status = ReadParameters(); status != kExitSuccess) return status;
        const ConfigSide read = DeviceSide(logic_.shadow);
        if (options_.file == device) a = read;
        if (options_.otherFile == device) b = read;
    }

    const QList<ComparisonRow> rows = CompareConfigurations(a, b);
    // The exit code and the JSON 'equal' field come from `differing`, whatever --all selects for
    // printing.
    const QList<ComparisonRow> differing = DifferingRows(rows);
    // A reference is enough here: both lists live until the end of the function.
    const QList<ComparisonRow>& shown = options_.all ? rows : differing;
    if (options_.json) {
        QJsonArray list;
        for (const ComparisonRow& row : shown)
            list.append(QJsonObject{{QStringLiteral("nr"), row.nr},
                                    {QStringLiteral("name"), row.name},
                                    {QStringLiteral("a"), JsonSide(row.a)},
                                    {QStringLiteral("b"), JsonSide(row.b)},
                                    {QStringLiteral("equal"), row.equal}});
        // The top-level "a" and "b" echo the words as typed, a path or 'device', not the values
        // read.
        const QJsonObject document{{QStringLiteral("a"), options_.file},
                                   {QStringLiteral("b"), options_.otherFile},
                                   {QStringLiteral("equal"), differing.isEmpty()},
                                   {QStringLiteral("rows"), list}};
        out_ << QString::fromUtf8(QJsonDocument(document).toJson());
    } else {
        for (const ComparisonRow& row : shown)
            out_ << row.name << '\t' << OneField(row.a) << '\t' << OneField(row.b) << Qt::endl;
    }
    return differing.isEmpty() ? kExitSuccess : kExitDiffer;
}

// velmora-cli backups [SERIAL]: the automatic backups kept before every write.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRunner.h"
#include "cli/CliTexts.h"
#include "files/BackupFolder.h"

// Filters the backups in `options_.backupFolder` to `options_.unit` by exact match when a unit is
// given. The result is printed as one JSON document or as tab-separated lines. An empty result is
// passed to Complain; if Complain returns, the output is an empty array or no lines, and the
// status is still success.
int CliRunner::ListBackups() {
    const BackupFolder folder(options_.backupFolder);
    QList<BackupEntry> entries = folder.List();
    if (!options_.unit.isEmpty())
        entries.removeIf([this](const BackupEntry& entry) { return entry.name.unit != options_.unit; });
    if (entries.isEmpty())
        Complain(options_.unit.isEmpty()
                     ? CliText("noBackups", language_).arg(folder.Path())
                     : CliText("noBackupsOf", language_).arg(options_.unit, folder.Path()));

    if (options_.json) {
        QJsonArray list;
        for (const BackupEntry& entry : entries)
            list.append(QJsonObject{{QStringLiteral("unit"), entry.name.unit},
                                    {QStringLiteral("time"), entry.name.time.toString(Qt::ISODate)},
                                    {QStringLiteral("file"), entry.path}});
        // Shape: {"folder": path, "backups": [{"unit", "time" in ISO form, "file"}]}.
        const QJsonObject document{{QStringLiteral("folder"), folder.Path()},
                                   {QStringLiteral("backups"), list}};
        out_ << QString::fromUtf8(QJsonDocument(document).toJson());
    } else {
        // One backup per line as unit, local time and path, separated by tabs so each field can be
        // cut apart.
        for (const BackupEntry& entry : entries)
            out_ << entry.name.unit << '\t' << entry.name.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                 << '\t' << entry.path << Qt::endl;
    }
    return kExitSuccess;
}

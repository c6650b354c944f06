// velmora-cli and the records of every write: `history SERIAL` and `records export|verify|sync`.
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

#include "cli/CliRecordFormats.h"
#include "cli/CliRunner.h"
#include "cli/CliTexts.h"
#include "files/BackupFolder.h"
#include "files/SettingsFile.h"
#include "records/CentralUrl.h"
#include "records/RecordKeeper.h"
#include "records/RecordsConfig.h"

namespace {

// The folder that holds records.sqlite: the one the backups folder lies in.
QString DataFolder(const CliOptions& options) {
    const QString backups =
        options.backupFolder.isEmpty() ? BackupFolder::DefaultPath() : options.backupFolder;
    if (backups.isEmpty()) return QString();
    return QFileInfo(QDir::cleanPath(backups)).absolutePath();
}

// `text` as it may be shown: the URL's password never is, however the message quotes it.
QString WithoutPassword(QString text, const QString& url) {
    if (url.isEmpty()) return text;
    text.replace(url, RedactedUrl(url));
    QStringList secrets;
    if (CentralUrl parsed; ParseCentralUrl(url, &parsed, nullptr)) secrets.append(parsed.password);
    // As written in the URL, percent-encoded or not: from the user's ":" to the last "@".
    const qsizetype user = url.indexOf(QLatin1String("://"));
    const qsizetype colon = user < 0 ? -1 : url.indexOf(u':', user + 3);
    const qsizetype at = url.lastIndexOf(u'@');
    if (colon >= 0 && at > colon) secrets.append(url.mid(colon + 1, at - colon - 1));
    // libpq's own form, which the records refuse but a message may quote: "?password=...".
    const QUrlQuery query(url.section(u'?', 1));
    secrets << query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)
            << query.queryItemValue(QStringLiteral("password"), QUrl::FullyEncoded);
    for (const QString& secret : std::as_const(secrets))
        if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
    return text;
}

}  // namespace

QString CliRunner::RecordsUrl() const { return CentralRecordsUrl(options_.recordsUrl, GetSettingsFolder()); }

bool CliRunner::OpenRecords(RecordKeeper& keeper, int* status) {
    QString error;
    // Without a data folder the path is a bare file name, which would land in the working folder.
    if (QFileInfo(keeper.LocalPath()).isRelative())
        error = CliText("records.noDataFolder", language_);
    else if (keeper.Open(&error))
        return true;
    Complain(error);  // names the file
    *status = kExitFileUnusable;
    return false;
}

int CliRunner::RecordsFailed(bool central, const QString& url, const QString& error) {
    Complain(WithoutPassword(error, url));  // names the file or the database
    return central ? kExitTransferFailed : kExitFileUnusable;
}

int CliRunner::History() {
    const QString url = RecordsUrl();
    RecordKeeper keeper(DataFolder(options_), url);
    int status = kExitSuccess;
    if (!OpenRecords(keeper, &status)) return status;
    QString error;
    // With the plant away, the keeper still gives this station's own records: worth printing, but
    // the status says they are not the whole history.
    const QList<UnitRecord> records = keeper.History(options_.unit, &error);
    if (!error.isEmpty()) status = RecordsFailed(!url.isEmpty(), url, error);
    if (records.isEmpty() && error.isEmpty()) Complain(CliText("records.none", language_).arg(options_.unit));
    if (options_.json) {
        out_ << QString::fromUtf8(RecordsJson(records));
    } else {
        for (const UnitRecord& record : records) out_ << RecordLine(record) << Qt::endl;
    }
    return status;
}

int CliRunner::Records() {
    const QString url = RecordsUrl();
    if (options_.recordsAction == QLatin1String("sync") && url.isEmpty()) {
        Complain(CliText("records.noCentral", language_).arg(RecordsConfigPath(GetSettingsFolder())));
        return kExitUsage;
    }
    RecordKeeper keeper(DataFolder(options_), url);
    int status = kExitSuccess;
    if (!OpenRecords(keeper, &status)) return status;
    if (options_.recordsAction == QLatin1String("export")) return ExportRecords(keeper, url);
    if (options_.recordsAction == QLatin1String("verify")) return VerifyRecords(keeper, url);
    return SyncRecords(keeper, url);
}

int CliRunner::ExportRecords(RecordKeeper& keeper, const QString& url) {
    RecordQuery query;
    query.from = options_.from;
    query.to = options_.to;
    QString error;
    // Only the whole range is exported: not this station's part of it while the plant is away.
    const QList<UnitRecord> records = keeper.Search(query, &error);
    if (!error.isEmpty()) return RecordsFailed(!url.isEmpty(), url, error);

    QSaveFile file(options_.file);
    const QByteArray bytes = options_.json ? RecordsJson(records) : RecordsCsv(records);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileUnusable(options_.file, file.errorString());
    out_ << CliText("records.exported", language_).arg(records.size()).arg(options_.file) << Qt::endl;
    return kExitSuccess;
}

int CliRunner::VerifyRecords(RecordKeeper& keeper, const QString& url) {
    QString error;
    const ChainCheck check = keeper.Verify(&error);
    // A record that does not match has its id; a database that cannot be read to the end has none.
    if (!check.ok && !check.recordId.isEmpty()) {
        Complain(CliText("records.mismatch", language_).arg(check.database, check.recordId, check.reason));
        return kExitRecordsMismatch;
    }
    if (!check.ok || !error.isEmpty())
        return RecordsFailed(check.database == QLatin1String("central"), url,
                             error.isEmpty() ? check.reason : error);
    out_ << CliText("records.checked", language_).arg(check.recordsChecked) << Qt::endl;
    return kExitSuccess;
}

int CliRunner::SyncRecords(RecordKeeper& keeper, const QString& url) {
    QString error;
    const int sent = keeper.Sync(&error);
    if (sent < 0) {
        const int status = RecordsFailed(true, url, error);
        QString ignored;
        if (const int waiting = keeper.Waiting(&ignored); waiting > 0)
            Complain(CliText("records.waiting", language_).arg(waiting));
        return status;
    }
    out_ << CliText("records.sent", language_).arg(sent).arg(RedactedUrl(url)) << Qt::endl;
    return kExitSuccess;
}

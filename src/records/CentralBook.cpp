/*
 * Keeps the plant-wide PostgreSQL record book. Connect parses the URL, opens the connection and
 * brings the schema up to date under an advisory lock. WithConnection wraps each operation and
 * retries once when a connection that was already working fails. Insert writes a batch in one
 * transaction and skips ids already stored, Find decodes the rows a filter selects, and Verify
 * walks every row in chain order and stops at the first break.
 */
#include "records/CentralBook.h"

#include <QSqlError>
#include <QVariant>

#include "records/CentralUrl.h"
#include "records/RecordContent.h"
#include "records/RecordFilter.h"

namespace {

// Serialises the first run's table creation between stations that start at once.
constexpr qint64 kMigrationLock = 0x564C4D52;

// Schema migrations in order; migration i brings schema_version from i to i + 1.
const QList<QStringList>& Migrations() {
    // A schema change is appended as a new list: an edited earlier list would never reach a
    // database already past its version.
    static const QList<QStringList> migrations{
        {
            "CREATE TABLE public.records (id text PRIMARY KEY, book text NOT NULL, station text NOT NULL, "
            "data_folder text NOT NULL, sequence bigint NOT NULL, serial text NOT NULL, started text NOT "
            "NULL, "
            "outcome text NOT NULL, content text NOT NULL, previous_hash text NOT NULL, hash text NOT NULL, "
            "received timestamptz NOT NULL DEFAULT now(), UNIQUE (book, station, data_folder, sequence))",
            "CREATE INDEX records_serial ON public.records (serial, started)",
            "CREATE INDEX records_started ON public.records (started)",
        },
    };
    return migrations;
}

// The order is fixed because RowFrom reads by position; book is last, at index 9.
const char* const kRowColumns =
    "id, station, data_folder, sequence, serial, started, content, previous_hash, hash, book";

StoredRow RowFrom(const QSqlQuery& query) {
    StoredRow row;
    row.id = query.value(0).toString();
    row.station = query.value(1).toString();
    row.dataFolder = query.value(2).toString();
    row.sequence = query.value(3).toLongLong();
    row.serial = query.value(4).toString();
    row.started = query.value(5).toString();
    // Content is stored as text and turned back into the UTF-8 bytes that Insert decoded with
    // fromUtf8.
    row.content = query.value(6).toString().toUtf8();
    row.previousHash = query.value(7).toString();
    row.hash = query.value(8).toString();
    // The chain key joins book, station and data folder with NUL separators, so ("ab", "c") and
    // ("a", "bc") give different keys.
    row.chain = query.value(9).toString() + QChar(0) + row.station + QChar(0) + row.dataFolder;
    return row;
}

// A transaction on the plant's connection that rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(QSqlDatabase database) : database_(std::move(database)) {}
    // Rolls back only when Begin succeeded and Commit did not, so an early return after a failed
    // step undoes everything written in the transaction.
    ~Transaction() {
        if (open_) database_.rollback();
    }
    bool Begin(QString* error) {
        open_ = database_.transaction();
        if (!open_ && error) *error = database_.lastError().text();
        return open_;
    }
    // After a failed commit open_ stays true, so the destructor still issues a rollback.
    bool Commit(QString* error) {
        if (!database_.commit()) {
            if (error) *error = database_.lastError().text();
            return false;
        }
        open_ = false;
        return true;
    }

  private:
    QSqlDatabase database_;
    bool open_ = false;
};

}  // namespace

CentralBook::CentralBook(QString url) : url_(std::move(url)), connection_("QPSQL", "central") {}

QString CentralBook::Named(const QString& why) const {
    return QStringLiteral("Plant records database %1: %2").arg(RedactedUrl(url_), why.trimmed());
}

void CentralBook::Drop() {
    // With ready_ cleared, the next Connect sets up and opens the connection afresh and repeats
    // the migration check.
    ready_ = false;
    QSqlDatabase database = connection_.Database();
    if (database.isOpen()) database.close();
}

bool CentralBook::Connect(QString* error) {
    // Once ready, nothing is checked here; a dropped connection shows only when WithConnection's
    // work fails.
    if (ready_) return true;
    CentralUrl url;
    QString why;
    if (!ParseCentralUrl(url_, &url, &why)) {
        if (error) *error = Named(why);
        return false;
    }
    QSqlDatabase database = connection_.Database();
    database.setHostName(url.host);
    database.setPort(url.port);
    database.setDatabaseName(url.database);
    database.setUserName(url.user);
    database.setPassword(url.password);
    QString options = QStringLiteral("connect_timeout=%1").arg(url.connectTimeoutSeconds);
    if (!url.sslMode.isEmpty()) options += ";sslmode=" + url.sslMode;
    database.setConnectOptions(options);
    if (!database.open()) {
        if (error) *error = Named(database.lastError().text());
        return false;
    }
    // A connection whose schema could not be brought up to date is closed again, so ready_ stays
    // false and the next call starts over.
    if (!Migrate(error)) {
        Drop();
        return false;
    }
    ready_ = true;
    return true;
}

bool CentralBook::Migrate(QString* error) {
    QSqlDatabase database = connection_.Database();
    QSqlQuery query(database);
    QString why;
    Transaction transaction(database);
    // The lock is taken first, inside the transaction, so a second station waits here until the
    // first commits and then finds the finished tables and version.
    bool ok = transaction.Begin(&why) &&
              RunBound(query, "SELECT pg_advisory_xact_lock(?)", {kMigrationLock}, &why) &&
              RunPlain(query, "SELECT to_regclass('public.schema_version') IS NOT NULL", &why) &&
              query.next();
    // Without a schema_version table the version counts as 0 and every migration runs; an empty
    // table yields NULL for max, which is also read as 0.
    const bool versioned = ok && query.value(0).toBool();
    int version = 0;
    if (ok && versioned) {
        ok = RunPlain(query, "SELECT max(version) FROM public.schema_version", &why) && query.next();
        version = ok ? query.value(0).toInt() : 0;
    }
    const QList<QStringList>& migrations = Migrations();
    // Tables from a newer program are refused; the early return lets the Transaction destructor
    // roll back.
    if (ok && version > migrations.size()) {
        if (error)
            *error = Named(QStringLiteral("its tables are of a newer version (schema %1)").arg(version));
        return false;
    }
    // Example: at version 0 with one migration, step 0 runs its three statements and version 1 is
    // recorded; at version 1 nothing runs and nothing is written.
    for (int step = version; ok && step < migrations.size(); ++step) {
        for (const QString& statement : migrations[step]) {
            if (!(ok = RunPlain(query, statement, &why))) break;
        }
    }
    if (ok && version < migrations.size()) {
        // The table is created only on the first run and is emptied before the new row, so it
        // holds exactly one row afterwards.
        ok = (versioned ||
              RunPlain(query, "CREATE TABLE public.schema_version (version integer NOT NULL)", &why)) &&
             RunPlain(query, "DELETE FROM public.schema_version", &why) &&
             RunBound(query, "INSERT INTO public.schema_version (version) VALUES (?)",
                      {int(migrations.size())}, &why);
    }
    // On any failure, why holds that step's error and the rollback also undoes created tables,
    // because PostgreSQL DDL is transactional.
    if (ok && transaction.Commit(&why)) return true;
    if (error) *error = Named(why);
    return false;
}

// Connects and runs work. Example: a ready connection fails on attempt 0, is dropped, and attempt
// 1 reconnects and runs work again; if work fails right after a fresh connect, or on the second
// attempt, the error is reported.
template <typename Work>
bool CentralBook::WithConnection(Work work, QString* error) {
    // A connection the server dropped (restart, idle time-out) shows only when used: one new try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasReady = ready_;
        if (!Connect(error)) return false;
        QString why;
        // Work may run twice, so it must be repeatable; Find and Verify reset their results at its
        // start.
        if (work(connection_.Database(), &why)) return true;
        Drop();
        if (!wasReady || attempt == 1) {
            if (error) *error = Named(why);
            return false;
        }
    }
    return false;
}

bool CentralBook::Insert(const QString& bookId, const QList<WaitingRecord>& records, QString* error) {
    return WithConnection(
        [&](const QSqlDatabase& database, QString* why) {
            QSqlQuery query(database);
            Transaction transaction(database);
            bool ok = transaction.Begin(why);
            // The whole batch goes into one transaction: a failing row stops the loop and the
            // rollback discards the earlier rows too.
            for (const WaitingRecord& waiting : records) {
                if (!ok) break;
                const StoredRow& row = waiting.row;
                // Because a conflict on id is skipped, resending a batch after a failure adds no
                // duplicate rows.
                ok = RunBound(
                    query,
                    "INSERT INTO public.records (id, book, station, data_folder, sequence, serial, started, "
                    "outcome, content, previous_hash, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                    "ON CONFLICT (id) DO NOTHING",
                    {row.id, bookId, row.station, row.dataFolder, row.sequence, row.serial, row.started,
                     waiting.outcome, QString::fromUtf8(row.content), row.previousHash, row.hash},
                    why);
            }
            return ok && transaction.Commit(why);
        },
        error);
}

QList<UnitRecord> CentralBook::Find(const RecordQuery& search, QString* error) {
    QList<UnitRecord> records;
    const RecordFilter filter = FilterFor(search);
    // conditions is spliced directly after "WHERE true", so it must be empty or begin with its own
    // space and connective; an empty filter selects every row.
    const QString sql = QStringLiteral(
                            "SELECT %1 FROM public.records WHERE true%2 "
                            "ORDER BY started DESC, station, data_folder, sequence DESC")
                            .arg(kRowColumns, filter.conditions);
    WithConnection(
        [&](const QSqlDatabase& database, QString* why) {
            records.clear();
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!RunBound(query, sql, filter.values, why)) return false;
            while (query.next()) {
                const StoredRow row = RowFrom(query);
                // Rows whose content does not parse are skipped, so the result can hold fewer
                // records than the query matched.
                std::optional<UnitRecord> record = RecordFromContent(row.content);
                if (!record) continue;
                // The hash comes from the stored row, not from the decoded content.
                record->hash = row.hash;
                records.append(*record);
            }
            return true;
        },
        error);
    // On failure the list is empty, so only error tells a failure apart from no matches.
    return records;
}

ChainCheck CentralBook::Verify(QString* error) {
    ChainCheck check;
    QString why;
    const bool read = WithConnection(
        [&](const QSqlDatabase& database, QString* failure) {
            check = ChainCheck{};
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!RunPlain(query,
                          QStringLiteral(
                              "SELECT %1 FROM public.records ORDER BY book, station, data_folder, sequence")
                              .arg(kRowColumns),
                          failure))
                return false;
            ChainWalk walk;
            while (query.next()) {
                const StoredRow row = RowFrom(query);
                ++check.recordsChecked;
                // An empty reason means the row fits. The first non-empty reason ends the walk, so
                // recordsChecked includes the failing row.
                const QString reason = walk.Check(row);
                if (!reason.isEmpty()) {
                    check.ok = false;
                    check.database = "central";
                    check.recordId = row.id;
                    check.reason = reason;
                    break;
                }
            }
            // A broken chain is still a successful read, so WithConnection does not retry it; only
            // query failures are retried.
            return true;
        },
        &why);
    // A failed read is reported as a failed check with the error as its reason, so a caller that
    // looks only at ok still sees it.
    if (!read) {
        if (error) *error = why;
        check.ok = false;
        check.database = "central";
        check.reason = why;
    }
    return check;
}

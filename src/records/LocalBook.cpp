#include "records/LocalBook.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include "records/RecordContent.h"
#include "records/RecordFilter.h"

namespace {

// "VLMR": marks the file as ours, so a foreign SQLite file is recognised and left alone.
constexpr qint64 kApplicationId = 0x564C4D52;
constexpr int kBusyTimeoutMs = 5000;

// Schema migrations in order; migration i brings the file from user_version i to i + 1.
const QList<QStringList>& Migrations() {
    static const QList<QStringList> migrations{
        {
            "CREATE TABLE book (id TEXT NOT NULL)",
            "CREATE TABLE records (id TEXT PRIMARY KEY, station TEXT NOT NULL, data_folder TEXT NOT NULL, "
            "sequence INTEGER NOT NULL, serial TEXT NOT NULL, started TEXT NOT NULL, outcome TEXT NOT NULL, "
            "content BLOB NOT NULL, previous_hash TEXT NOT NULL, hash TEXT NOT NULL, "
            "sent INTEGER NOT NULL DEFAULT 0, UNIQUE (station, data_folder, sequence))",
            "CREATE INDEX records_serial ON records (serial, started)",
            "CREATE INDEX records_started ON records (started)",
            "CREATE INDEX records_unsent ON records (sent) WHERE sent = 0",
            "CREATE TABLE pending (id TEXT PRIMARY KEY, started TEXT NOT NULL, content BLOB NOT NULL)",
        },
    };
    return migrations;
}

const char* const kRowColumns =
    "id, station, data_folder, sequence, serial, started, content, previous_hash, hash, outcome";

StoredRow RowFrom(const QSqlQuery& query) {
    StoredRow row;
    row.id = query.value(0).toString();
    row.station = query.value(1).toString();
    row.dataFolder = query.value(2).toString();
    row.chain = row.station + QChar(0) + row.dataFolder;
    row.sequence = query.value(3).toLongLong();
    row.serial = query.value(4).toString();
    row.started = query.value(5).toString();
    row.content = query.value(6).toByteArray();
    row.previousHash = query.value(7).toString();
    row.hash = query.value(8).toString();
    return row;
}

std::optional<UnitRecord> RecordFrom(const StoredRow& row) {
    std::optional<UnitRecord> record = RecordFromContent(row.content);
    if (record) record->hash = row.hash;
    return record;
}

bool HasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A transaction that rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(QSqlQuery& query) : query_(query) {}
    ~Transaction() {
        if (open_) query_.exec(QStringLiteral("ROLLBACK"));
    }
    // IMMEDIATE takes the write lock at once, so concurrent appenders queue here, not at commit.
    bool BeginImmediate(QString* error) { return open_ = RunPlain(query_, "BEGIN IMMEDIATE", error); }
    // A deferred one reads from one snapshot: what another process commits meanwhile stays unseen.
    bool Begin(QString* error) { return open_ = RunPlain(query_, "BEGIN", error); }
    bool Commit(QString* error) {
        if (!RunPlain(query_, "COMMIT", error)) return false;
        open_ = false;
        return true;
    }

  private:
    QSqlQuery& query_;
    bool open_ = false;
};

}  // namespace

LocalBook::LocalBook(QString path) : path_(std::move(path)), connection_("QSQLITE", "local") {}

QString LocalBook::Named(const QString& why) const {
    return QStringLiteral("Records file %1: %2").arg(QDir::toNativeSeparators(path_), why);
}

bool LocalBook::Open(QString* error) {
    const QFileInfo info(path_);
    if (info.exists() && info.size() > 0 && !HasSqliteHeader(path_)) {
        if (error) *error = Named("damaged, or not a records file (left as it is)");
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        if (error) *error = Named("its folder cannot be created");
        return false;
    }
    QSqlDatabase database = connection_.Database();
    database.setDatabaseName(path_);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!database.open()) {
        if (error) *error = Named(database.lastError().text());
        return false;
    }
    if (!CheckOurs(error) || !Migrate(error)) {
        database.close();
        return false;
    }
    return true;
}

// Reads only: a file that is not ours must not change by being looked at. The marks are read in one
// snapshot, so a keeper that creates the file meanwhile is seen either not at all or whole.
bool LocalBook::CheckOurs(QString* error) {
    QSqlQuery query = connection_.Query();
    QString why;
    Transaction snapshot(query);
    if (!snapshot.Begin(&why) || !RunPlain(query, "PRAGMA quick_check", &why) || !query.next()) {
        if (error) *error = Named(why.isEmpty() ? QStringLiteral("cannot be read") : why);
        return false;
    }
    if (query.value(0).toString() != QLatin1String("ok")) {
        if (error) *error = Named("damaged: " + query.value(0).toString());
        return false;
    }
    if (!RunPlain(query, "PRAGMA application_id", &why) || !query.next()) {
        if (error) *error = Named(why);
        return false;
    }
    const qint64 applicationId = query.value(0).toLongLong();
    if (!RunPlain(query, "SELECT count(*) FROM sqlite_master", &why) || !query.next()) {
        if (error) *error = Named(why);
        return false;
    }
    const bool empty = query.value(0).toLongLong() == 0;
    if (applicationId != kApplicationId && !(applicationId == 0 && empty)) {
        if (error) *error = Named("belongs to another program (left as it is)");
        return false;
    }
    return snapshot.Commit(error);
}

// WAL lets readers go on while one process appends. The switch needs the file to itself, and SQLite
// refuses it at once, without waiting, while another keeper that opens a new file at the same moment
// reads it: so it is tried again for as long as a busy file is waited for.
bool LocalBook::SwitchToWal(QSqlQuery& query, QString* error) {
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    for (;;) {
        if (RunPlain(query, "PRAGMA journal_mode", error) && query.next() &&
            query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return true;
        if (RunPlain(query, "PRAGMA journal_mode=WAL", error) && query.next() &&
            query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            return true;
        query.finish();
        if (deadline.hasExpired()) return false;
        QThread::msleep(10);
    }
}

bool LocalBook::Migrate(QString* error) {
    QSqlQuery query = connection_.Query();
    QString why;
    if (!SwitchToWal(query, &why)) {
        if (error) *error = Named(why);
        return false;
    }
    Transaction transaction(query);
    if (!transaction.BeginImmediate(&why) || !RunPlain(query, "PRAGMA user_version", &why) || !query.next()) {
        if (error) *error = Named(why);
        return false;
    }
    const int version = query.value(0).toInt();
    const QList<QStringList>& migrations = Migrations();
    if (version > migrations.size()) {
        if (error) *error = Named(QStringLiteral("written by a newer version (schema %1)").arg(version));
        return false;
    }
    for (int step = version; step < migrations.size(); ++step) {
        for (const QString& statement : migrations[step]) {
            if (!RunPlain(query, statement, &why)) {
                if (error) *error = Named(why);
                return false;
            }
        }
        if (step == 0 && !RunBound(query, "INSERT INTO book (id) VALUES (?)",
                                   {QUuid::createUuid().toString(QUuid::WithoutBraces)}, &why)) {
            if (error) *error = Named(why);
            return false;
        }
    }
    // Pragmas take no bound values; both numbers are ours, never input.
    if (version < migrations.size() &&
        (!RunPlain(query, QStringLiteral("PRAGMA user_version=%1").arg(migrations.size()), &why) ||
         !RunPlain(query, QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId), &why))) {
        if (error) *error = Named(why);
        return false;
    }
    if (!RunPlain(query, "SELECT id FROM book", &why) || !query.next()) {
        if (error) *error = Named(why.isEmpty() ? QStringLiteral("its book id is missing") : why);
        return false;
    }
    bookId_ = query.value(0).toString();
    if (!transaction.Commit(&why)) {
        if (error) *error = Named(why);
        return false;
    }
    return true;
}

bool LocalBook::StorePending(const UnitRecord& start, QString* error) {
    QSqlQuery query = connection_.Query();
    QString why;
    if (!RunBound(query, "INSERT INTO pending (id, started, content) VALUES (?, ?, ?)",
                  {start.id, StoredTime(start.started), RecordContent(start)}, &why)) {
        if (error) *error = Named(why);
        return false;
    }
    return true;
}

QList<UnitRecord> LocalBook::Pending(QString* error) {
    QList<UnitRecord> starts;
    QSqlQuery query = connection_.Query();
    QString why;
    if (!RunPlain(query, "SELECT content FROM pending ORDER BY started, rowid", &why)) {
        if (error) *error = Named(why);
        return starts;
    }
    while (query.next()) {
        if (const std::optional<UnitRecord> start = RecordFromContent(query.value(0).toByteArray()))
            starts.append(*start);
    }
    return starts;
}

bool LocalBook::Append(UnitRecord& record, bool onlyIfPending, bool* stored, QString* error) {
    if (stored) *stored = false;
    QSqlQuery query = connection_.Query();
    QString why;
    Transaction transaction(query);
    if (!transaction.BeginImmediate(&why)) {
        if (error) *error = Named(why);
        return false;
    }
    if (onlyIfPending) {
        if (!RunBound(query, "SELECT 1 FROM pending WHERE id = ?", {record.id}, &why)) {
            if (error) *error = Named(why);
            return false;
        }
        if (!query.next()) return true;
    }
    if (!RunBound(query,
                  "SELECT sequence, hash FROM records WHERE station = ? AND data_folder = ? "
                  "ORDER BY sequence DESC LIMIT 1",
                  {record.station, record.dataFolder}, &why)) {
        if (error) *error = Named(why);
        return false;
    }
    const bool first = !query.next();
    record.sequence = first ? 1 : query.value(0).toLongLong() + 1;
    record.previousHash = first ? QString() : query.value(1).toString();
    const QByteArray content = RecordContent(record);
    record.hash = ChainHash(content, record.previousHash);
    if (!RunBound(
            query,
            "INSERT INTO records (id, station, data_folder, sequence, serial, started, outcome, content, "
            "previous_hash, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {record.id, record.station, record.dataFolder, record.sequence, record.serial,
             StoredTime(record.started), record.outcome, content, record.previousHash, record.hash},
            &why) ||
        !RunBound(query, "DELETE FROM pending WHERE id = ?", {record.id}, &why) ||
        !transaction.Commit(&why)) {
        if (error) *error = Named(why);
        return false;
    }
    if (stored) *stored = true;
    return true;
}

QList<UnitRecord> LocalBook::Find(const RecordQuery& search, QString* error) {
    const RecordFilter filter = FilterFor(search);
    const QString sql =
        QStringLiteral("SELECT %1 FROM records WHERE 1 = 1%2 ORDER BY started DESC, rowid DESC")
            .arg(kRowColumns, filter.conditions);
    QList<UnitRecord> records;
    QSqlQuery query = connection_.Query();
    query.setForwardOnly(true);
    QString why;
    if (!RunBound(query, sql, filter.values, &why)) {
        if (error) *error = Named(why);
        return records;
    }
    while (query.next()) {
        if (const std::optional<UnitRecord> record = RecordFrom(RowFrom(query))) records.append(*record);
    }
    return records;
}

QList<WaitingRecord> LocalBook::Unsent(int limit, QString* error) {
    QList<WaitingRecord> waiting;
    QSqlQuery query = connection_.Query();
    query.setForwardOnly(true);
    QString why;
    if (!RunBound(
            query,
            QStringLiteral("SELECT %1 FROM records WHERE sent = 0 ORDER BY rowid LIMIT ?").arg(kRowColumns),
            {limit}, &why)) {
        if (error) *error = Named(why);
        return waiting;
    }
    while (query.next()) waiting.append({RowFrom(query), query.value(9).toString()});
    return waiting;
}

int LocalBook::CountUnsent(QString* error) {
    QSqlQuery query = connection_.Query();
    QString why;
    if (!RunPlain(query, "SELECT count(*) FROM records WHERE sent = 0", &why) || !query.next()) {
        if (error) *error = Named(why);
        return -1;
    }
    return query.value(0).toInt();
}

bool LocalBook::MarkSent(const QStringList& ids, QString* error) {
    QSqlQuery query = connection_.Query();
    QString why;
    Transaction transaction(query);
    bool ok = transaction.BeginImmediate(&why);
    for (const QString& id : ids) {
        if (!ok) break;
        ok = RunBound(query, "UPDATE records SET sent = 1 WHERE id = ?", {id}, &why);
    }
    if (ok && transaction.Commit(&why)) return true;
    if (error) *error = Named(why);
    return false;
}

ChainCheck LocalBook::Verify(QString* error) {
    ChainCheck check;
    QSqlQuery query = connection_.Query();
    query.setForwardOnly(true);
    QString why;
    if (!RunPlain(
            query,
            QStringLiteral("SELECT %1 FROM records ORDER BY station, data_folder, sequence").arg(kRowColumns),
            &why)) {
        if (error) *error = Named(why);
        check.ok = false;
        check.database = "local";
        check.reason = why;
        return check;
    }
    ChainWalk walk;
    while (query.next()) {
        const StoredRow row = RowFrom(query);
        ++check.recordsChecked;
        const QString reason = walk.Check(row);
        if (!reason.isEmpty()) {
            check.ok = false;
            check.database = "local";
            check.recordId = row.id;
            check.reason = reason;
            return check;
        }
    }
    return check;
}

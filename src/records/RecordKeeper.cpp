/*
 * Keeps a station's unit records in the local book first and, when a central URL was given, copies
 * them to the central book. Open must succeed before any other call does anything, and it turns
 * pending entries whose lock file no live write holds into interrupted records. Begin stores a
 * pending entry and keeps its lock in `running` until Finish appends the final record and drops
 * that lock. Finish and Append then try a sync, which is skipped for a minute after a failed one.
 * Search merges central results with local records not yet found there.
 */
#include "records/RecordKeeper.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QSet>
#include <QUuid>
#include <map>

#include "records/CentralBook.h"
#include "records/LocalBook.h"
#include "records/RecordsConfig.h"

namespace {

// Records sent to the plant per transaction.
constexpr int kSyncBatch = 500;
// After the plant could not be reached, writes leave their records waiting this long without trying
// again: a station must not spend a connect time-out on every unit while the plant is away.
constexpr qint64 kCentralRetryMs = 60'000;

}  // namespace

struct RecordKeeper::Books {
    // `central` stays null for an empty URL, and every central path checks it before use.
    Books(QString folder, const QString& url)
        : dataFolder(std::move(folder)),
          local(QDir(dataFolder).filePath(QStringLiteral("records.sqlite"))),
          central(url.isEmpty() ? nullptr : std::make_unique<CentralBook>(url)) {}

    // A write in progress holds the lock file of its pending entry, so another process (or keeper)
    // that opens the book meanwhile sees the entry is alive and leaves it pending.
    QString RunningLockPath(const QString& id) const {
        return QDir(dataFolder).filePath(QStringLiteral("records-pending/%1.lock").arg(id));
    }

    // Returns the held lock, or null when another owner already holds it or the file cannot be
    // made; `error` is filled only when one is passed.
    std::unique_ptr<QLockFile> LockRunning(const QString& id, QString* error = nullptr) const {
        QDir().mkpath(QDir(dataFolder).filePath(QStringLiteral("records-pending")));
        auto lock = std::make_unique<QLockFile>(RunningLockPath(id));
        // A write may take an hour (a large image); only a dead owner makes the lock stale.
        lock->setStaleLockTime(0);
        // tryLock(0) does not wait, so a write that is under way makes this fail at once.
        if (lock->tryLock(0)) return lock;
        if (error) {
            *error = lock->error() == QLockFile::LockFailedError
                         ? QStringLiteral("Records: write %1 is already under way").arg(id)
                         : QStringLiteral("Records: %1 cannot be created")
                               .arg(QDir::toNativeSeparators(RunningLockPath(id)));
        }
        return nullptr;
    }

    // Only empty fields are filled, so an id, station, folder or start time given by the caller is
    // kept as it stands.
    UnitRecord Completed(UnitRecord record) const {
        if (record.id.isEmpty()) record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (record.station.isEmpty()) record.station = StationHostName();
        if (record.dataFolder.isEmpty()) record.dataFolder = QDir::cleanPath(QDir(dataFolder).absolutePath());
        if (!record.started.isValid()) record.started = QDateTime::currentDateTimeUtc();
        return record;
    }

    // Pending entries whose write no longer runs become records that say so.
    void CloseInterrupted() {
        QString ignored;
        // Errors are ignored here so that Open still succeeds; the per-entry lock is released when
        // `lock` goes out of scope at the end of each pass.
        for (UnitRecord start : local.Pending(&ignored)) {
            const std::unique_ptr<QLockFile> lock = LockRunning(start.id);
            // No lock means a live write still owns the entry, so it stays pending.
            if (!lock) continue;
            start.outcome = UnitRecord::kInterrupted;
            if (start.outcomeDetail.isEmpty())
                start.outcomeDetail = QStringLiteral("the program ended during the write");
            bool stored = false;
            local.Append(start, true, &stored, &ignored);
        }
    }

    // Example: a failure at t=0 starts `centralAway`; a write at t=30 s only repeats the last
    // error; a write at t=61 s tries again. A success clears the timer.
    void SyncAfterWrite(QString* centralNote) {
        if (centralNote) centralNote->clear();
        if (!central) return;
        if (centralAway.isValid() && !centralAway.hasExpired(kCentralRetryMs)) {
            if (centralNote) *centralNote = lastCentralError;
            return;
        }
        QString why;
        if (Sync(&why) >= 0) {
            centralAway.invalidate();
            return;
        }
        centralAway.start();
        lastCentralError = why;
        if (centralNote) *centralNote = why;
    }

    // Sends batches until Unsent returns none. Example: 1200 waiting records go as 500, 500 and
    // 200, then an empty batch returns 1200. Any failure returns -1, even after earlier batches
    // went. A batch that was inserted but could not be marked stays unsent locally.
    int Sync(QString* error) {
        if (!central) {
            if (error) *error = QStringLiteral("No plant records database is configured.");
            return -1;
        }
        int sent = 0;
        for (;;) {
            QString why;
            const QList<WaitingRecord> batch = local.Unsent(kSyncBatch, &why);
            // Unsent reports failure only through `why`, so a non-empty `why` is the error check.
            if (!why.isEmpty()) {
                if (error) *error = why;
                return -1;
            }
            if (batch.isEmpty()) return sent;
            QStringList ids;
            for (const WaitingRecord& waiting : batch) ids << waiting.row.id;
            if (!central->Insert(local.BookId(), batch, error) || !local.MarkSent(ids, error)) return -1;
            sent += int(batch.size());
        }
    }

    QString dataFolder;
    LocalBook local;
    std::unique_ptr<CentralBook> central;
    QElapsedTimer centralAway;  // running since the plant was last found away
    QString lastCentralError;
    bool open = false;
    // Ids between Begin and Finish, mapped to their held lock files; erasing an entry destroys its
    // QLockFile, which unlocks it.
    std::map<QString, std::unique_ptr<QLockFile>> running;
};

RecordKeeper::RecordKeeper(QString dataFolder, QString centralUrl)
    : books_(std::make_unique<Books>(std::move(dataFolder), centralUrl)) {}

RecordKeeper::~RecordKeeper() = default;

QString RecordKeeper::LocalPath() const { return books_->local.Path(); }

bool RecordKeeper::Open(QString* error) {
    if (!books_->local.Open(error)) return false;
    // Interrupted entries are closed before `open` is set, so no Begin can race them in this
    // keeper.
    books_->CloseInterrupted();
    books_->open = true;
    return true;
}

namespace {

bool NotOpen(const QString& path, QString* error) {
    if (error) *error = QStringLiteral("Records file %1: not open").arg(QDir::toNativeSeparators(path));
    return false;
}

}  // namespace

// The lock comes before the pending entry; if storing fails, `lock` is destroyed on return and
// releases the file.
bool RecordKeeper::Begin(const UnitRecord& start, QString* error) {
    if (!books_->open) return NotOpen(LocalPath(), error);
    const UnitRecord record = books_->Completed(start);
    std::unique_ptr<QLockFile> lock = books_->LockRunning(record.id, error);
    if (!lock) return false;
    if (!books_->local.StorePending(record, error)) return false;
    books_->running[record.id] = std::move(lock);
    return true;
}

bool RecordKeeper::Finish(const UnitRecord& record, QString* error, QString* centralNote) {
    if (!books_->open) return NotOpen(LocalPath(), error);
    UnitRecord completed = books_->Completed(record);
    if (!books_->local.Append(completed, false, nullptr, error)) return false;
    // The lock is erased only after a successful append, so a failed Finish keeps the write marked
    // alive. A sync failure never makes this return false.
    books_->running.erase(completed.id);
    books_->SyncAfterWrite(centralNote);
    return true;
}

// This path has no pending entry and no lock.
bool RecordKeeper::Append(const UnitRecord& record, QString* error, QString* centralNote) {
    if (!books_->open) return NotOpen(LocalPath(), error);
    UnitRecord completed = books_->Completed(record);
    if (!books_->local.Append(completed, false, nullptr, error)) return false;
    books_->SyncAfterWrite(centralNote);
    return true;
}

QList<UnitRecord> RecordKeeper::History(const QString& serial, QString* error) {
    RecordQuery query;
    query.serial = serial;
    return Search(query, error);
}

QList<UnitRecord> RecordKeeper::Search(const RecordQuery& query, QString* error) {
    if (!books_->open) {
        NotOpen(LocalPath(), error);
        return {};
    }
    QList<UnitRecord> local = books_->local.Find(query, error);
    if (!books_->central) return local;
    QString why;
    QList<UnitRecord> found = books_->central->Find(query, &why);
    // A local Find error may already sit in `error`; it is overwritten only here.
    if (!why.isEmpty()) {
        // The plant is away: this station's own records are still worth showing.
        if (error) *error = why;
        return local;
    }
    // Records still waiting to be sent belong in the answer too.
    QSet<QString> ids;
    for (const UnitRecord& record : found) ids.insert(record.id);
    bool added = false;
    for (const UnitRecord& record : local) {
        if (ids.contains(record.id)) continue;
        found.append(record);
        added = true;
    }
    // Example: central gives A (10:00) and the unsent local B (11:00) is added; the sort gives B,
    // A. stable_sort keeps the given order of equal start times.
    if (added) {
        std::stable_sort(found.begin(), found.end(),
                         [](const UnitRecord& a, const UnitRecord& b) { return a.started > b.started; });
    }
    return found;
}

int RecordKeeper::Sync(QString* error) {
    if (!books_->open) {
        NotOpen(LocalPath(), error);
        return -1;
    }
    // A success clears the retry timer, so the next write tries the central book at once.
    const int sent = books_->Sync(error);
    if (sent >= 0) books_->centralAway.invalidate();
    return sent;
}

int RecordKeeper::Waiting(QString* error) {
    if (!books_->open) {
        NotOpen(LocalPath(), error);
        return -1;
    }
    // Without a central book nothing can wait, so the count is 0.
    return books_->central ? books_->local.CountUnsent(error) : 0;
}

ChainCheck RecordKeeper::Verify(QString* error) {
    ChainCheck check;
    if (!books_->open) {
        NotOpen(LocalPath(), error);
        check.ok = false;
        check.database = "local";
        check.reason = QStringLiteral("not open");
        return check;
    }
    check = books_->local.Verify(error);
    // The central chain is checked only when the local one is whole.
    if (!check.ok || !books_->central) return check;
    const qint64 localCount = check.recordsChecked;
    check = books_->central->Verify(error);
    // Example: 40 local records and 300 central records report 340 checked.
    check.recordsChecked += localCount;
    return check;
}

// The station's own book: chains, searches, interrupted writes and the files it must refuse.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "records/RecordContent.h"
#include "records/RecordKeeper.h"
#include "records/RecordSamples.h"

namespace {

// Reads a whole file and gives an empty array when the file cannot be opened.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or overwrites the file with exactly these bytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Round-trips a fully filled record through its stored content and back. Re-encoding must give the
// same bytes, so no field is lost. The 64-character hash must change when either the previous hash
// or one field of the content changes.
TEST(RecordContent, EveryFieldSurvivesTheStoredFormAndTheHashCoversIt) {
    // addMSecs(123) checks that the milliseconds of the start time survive.
    UnitRecord record = SampleRecord(QStringLiteral("98 2000 0005"), At(17, 9).addMSecs(123));
    record.sequence = 7;
    // Any 64-character previous hash serves here; only the chaining to it matters.
    record.previousHash = QString(64, 'a');
    const QByteArray content = RecordContent(record);
    const std::optional<UnitRecord> back = RecordFromContent(content);
    ASSERT_TRUE(back);
    EXPECT_EQ(RecordContent(*back), content);
    EXPECT_EQ(back->started, record.started);
    EXPECT_EQ(back->changes.size(), 2);
    EXPECT_EQ(back->changes[1].newValue, QStringLiteral("Kran 7"));
    EXPECT_EQ(back->blocks[0].size, 262144);
    EXPECT_EQ(back->osUser, record.osUser);
    EXPECT_EQ(back->sourceFile, record.sourceFile);

    const QString hash = ChainHash(content, record.previousHash);
    EXPECT_EQ(hash.size(), 64);
    EXPECT_NE(ChainHash(content, QString(64, 'b')), hash);
    record.changes[0].newValue = QStringLiteral("21");
    EXPECT_NE(ChainHash(RecordContent(record), record.previousHash), hash);
    // Content that cannot be parsed gives an empty optional, not a half-filled record.
    EXPECT_FALSE(RecordFromContent("not json"));
}

// Each test gets an empty folder, and the keeper keeps its local book there as records.sqlite.
class LocalRecords : public ::testing::Test {
  protected:
    QString Path() const { return dir.filePath(QStringLiteral("records.sqlite")); }
    QTemporaryDir dir;
};

TEST_F(LocalRecords, RecordsFormOneChainAndSearchesAnswerNewestFirst) {
    // An empty URL means there is no central book, so everything stays local.
    RecordKeeper keeper(dir.path(), QString());
    QString error;
    ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
    EXPECT_EQ(keeper.LocalPath(), Path());

    UnitRecord write = SampleRecord(QStringLiteral("A1"), At(17, 9));
    // Begin stores the write before it runs, and Finish replaces its outcome; History returns the
    // outcome given to Finish.
    ASSERT_TRUE(keeper.Begin(write, &error)) << error.toStdString();
    write.outcome = UnitRecord::kReadBackDifferences;
    ASSERT_TRUE(keeper.Finish(write, &error)) << error.toStdString();
    UnitRecord backup = SampleRecord(QStringLiteral("A1"), At(18, 9));
    backup.kind = UnitRecord::kBackup;
    ASSERT_TRUE(keeper.Append(backup, &error));
    ASSERT_TRUE(keeper.Append(SampleRecord(QStringLiteral("B2"), At(19, 9)), &error));
    // Four records in all, on days 17 to 20: an A1 write, an A1 backup, a B2 record and a failed
    // A1 write.
    UnitRecord failed = SampleRecord(QStringLiteral("A1"), At(20, 9));
    failed.outcome = UnitRecord::kFailed;
    ASSERT_TRUE(keeper.Append(failed, &error));

    const QList<UnitRecord> history = keeper.History(QStringLiteral("A1"), &error);
    // A1's three records, newest first: the failed write on day 20, the backup on day 18 and the
    // write on day 17.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0].started, At(20, 9));
    EXPECT_EQ(history[2].id, write.id);
    EXPECT_EQ(history[2].outcome, UnitRecord::kReadBackDifferences);
    // The keeper fills in the chain and the station.
    EXPECT_EQ(history[2].sequence, 1);
    EXPECT_TRUE(history[2].previousHash.isEmpty());
    EXPECT_EQ(history[1].previousHash, history[2].hash);
    // The failed write was appended fourth, so it has sequence 4; all serials share one chain.
    EXPECT_EQ(history[0].sequence, 4);
    EXPECT_FALSE(history[0].station.isEmpty());
    EXPECT_EQ(QDir(history[0].dataFolder), QDir(dir.path()));

    struct Case {
        RecordQuery query;
        QList<QString> serials;
    };
    // Each query is serial, from, to and outcome. Days 18 to 19 give B2 on day 19 and then the A1
    // backup on day 18, so the to date is inclusive. From day 20 gives only the failed write. A1
    // with kFailed gives one record. A1 up to day 16 gives none. A serial made of SQL quoting
    // matches nothing, as a literal value would.
    const QList<Case> cases{
        {{QString(), QDate(2026, 5, 18), QDate(2026, 5, 19), QString()}, {"B2", "A1"}},
        {{QString(), QDate(2026, 5, 20), QDate(), QString()}, {"A1"}},
        {{QStringLiteral("A1"), QDate(), QDate(), UnitRecord::kFailed}, {"A1"}},
        {{QStringLiteral("A1"), QDate(), QDate(2026, 5, 16), QString()}, {}},
        {{QStringLiteral("' OR 1=1 --"), QDate(), QDate(), QString()}, {}},
    };
    for (const Case& c : cases) {
        QList<QString> serials;
        for (const UnitRecord& r : keeper.Search(c.query, &error)) serials << r.serial;
        // The streamed serial and from date show which case failed.
        EXPECT_EQ(serials, c.serials)
            << c.query.serial.toStdString() << " " << c.query.from.toString().toStdString();
    }

    const ChainCheck check = keeper.Verify(&error);
    EXPECT_TRUE(check.ok) << check.reason.toStdString();
    // All four records are checked, whatever their serial, because they share one chain.
    EXPECT_EQ(check.recordsChecked, 4);
    EXPECT_EQ(keeper.Waiting(&error), 0);  // no plant configured: nothing waits
}

// Four threads, each with its own keeper on the same folder, run 25 Begin and Finish pairs. The
// 100 records must still form one unbroken chain.
TEST_F(LocalRecords, KeepersOnSeveralThreadsAppendToOneChain) {
    QList<QThread*> threads;
    // Kept atomic because every thread adds to it; a failed Open does not stop that thread's loop.
    std::atomic<int> failures = 0;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([this, t, &failures] {
            RecordKeeper keeper(dir.path(), QString());
            QString error;
            if (!keeper.Open(&error)) ++failures;
            for (int i = 0; i < 25; ++i) {
                UnitRecord record = SampleRecord(QStringLiteral("T%1").arg(t), At(17, 9).addSecs(i));
                if (!keeper.Begin(record, &error) || !keeper.Finish(record, &error)) ++failures;
            }
        });
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(failures, 0);
    RecordKeeper keeper(dir.path(), QString());
    QString error;
    ASSERT_TRUE(keeper.Open(&error));
    EXPECT_EQ(keeper.Search(RecordQuery{}, &error).size(), 100);
    const ChainCheck check = keeper.Verify(&error);
    EXPECT_TRUE(check.ok) << check.reason.toStdString();
    EXPECT_EQ(check.recordsChecked, 100);
}

// Slots of a station open their keepers together, often on a file none of them has created yet, each
// slot with two (its unit's record, and the backup's beside it): the one that creates the file must
// never look foreign to the others, nor its switch to WAL fail them.
TEST(LocalRecordsCreation, KeepersOpeningANewFileAtOnceAllTakeItAndAppend) {
    // Twenty rounds, each with a fresh folder, so every round starts with no file and races to
    // create it again.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        std::atomic<int> refused = 0;
        QList<QThread*> threads;
        for (int t = 0; t < 8; ++t) {
            // Each thread begins a write on one keeper, then opens a second keeper and appends
            // through it before finishing the write. So a keeper with an unfinished write shares
            // the new file with other writers.
            threads << QThread::create([&folder, &refused, t] {
                RecordKeeper unit(folder.path(), QString());
                RecordKeeper backups(folder.path(), QString());
                UnitRecord write = SampleRecord(QStringLiteral("N%1").arg(t), At(9, t));
                QString error;
                const bool stored =
                    unit.Open(&error) && unit.Begin(write, &error) && backups.Open(&error) &&
                    backups.Append(SampleRecord(QStringLiteral("N%1").arg(t), At(8, t)), &error) &&
                    unit.Finish(write, &error);
                if (!stored) {
                    ++refused;
                    // Logs the reason, so a failing round shows why and not only a count.
                    qWarning("%s", qPrintable(error));
                }
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        ASSERT_EQ(refused, 0) << "round " << round;
    }
}

// first leaves its write unfinished. While first still exists, another keeper's History does not
// list that write. After first is destroyed without Finish, the next Open closes the write as
// interrupted.
TEST_F(LocalRecords, AWriteThatNeverFinishedIsClosedAsInterruptedOnlyOnceItsProgramIsGone) {
    UnitRecord write = SampleRecord(QStringLiteral("A1"), At(17, 9));
    QString error;
    auto first = std::make_unique<RecordKeeper>(dir.path(), QString());
    ASSERT_TRUE(first->Open(&error));
    ASSERT_TRUE(first->Begin(write, &error));

    // Another keeper (another slot, another process) opening meanwhile leaves the running write alone.
    {
        RecordKeeper other(dir.path(), QString());
        ASSERT_TRUE(other.Open(&error));
        EXPECT_TRUE(other.History(QStringLiteral("A1"), &error).isEmpty());
    }
    first.reset();  // ends without Finish, as a crash would

    RecordKeeper next(dir.path(), QString());
    ASSERT_TRUE(next.Open(&error)) << error.toStdString();
    const QList<UnitRecord> history = next.History(QStringLiteral("A1"), &error);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].id, write.id);
    EXPECT_EQ(history[0].outcome, UnitRecord::kInterrupted);
    // The interrupted record keeps the changes stored by Begin.
    EXPECT_EQ(history[0].changes.size(), 2);
    // Closing the write as interrupted leaves the chain whole.
    EXPECT_TRUE(next.Verify(&error).ok);

    // A later Open still finds exactly one record, so the write is not closed a second time.
    RecordKeeper again(dir.path(), QString());
    ASSERT_TRUE(again.Open(&error));
    EXPECT_EQ(again.History(QStringLiteral("A1"), &error).size(), 1);
}

// Makes three bad files, each in a fresh folder: a database with an unrelated table, 4096 bytes of
// 'x', and a real book with one page overwritten. For each, Open must fail and name the path in
// native form, the bytes must stay unchanged, and Begin must refuse as well.
TEST_F(LocalRecords, AForeignDamagedOrLockedFileIsRefusedByNameAndLeftAsItIs) {
    QString error;
    struct Case {
        const char* what;
        std::function<void(const QString&)> prepare;
    };
    const QList<Case> cases{
        {"foreign",
         [](const QString& path) { ASSERT_TRUE(EditSqlite(path, "CREATE TABLE photos (name TEXT)")); }},
        {"not a database", [](const QString& path) { WriteBytes(path, QByteArray(4096, 'x')); }},
        {"damaged page",
         [](const QString& path) {
             {
                 RecordKeeper keeper(QFileInfo(path).path(), QString());
                 QString why;
                 ASSERT_TRUE(keeper.Open(&why));
                 for (int i = 0; i < 200; ++i)
                     ASSERT_TRUE(keeper.Append(SampleRecord("A1", At(17, 9)), &why));
             }
             // The TRUNCATE checkpoint moves every page from the write-ahead log into the main
             // file, so the overwrite hits the stored records themselves.
             ASSERT_TRUE(EditSqlite(path, "PRAGMA wal_checkpoint(TRUNCATE)"));
             QByteArray bytes = Bytes(path);
             ASSERT_GT(bytes.size(), 3 * 4096);
             // Fills the third 4096-byte page, bytes 8192 to 12287, with one repeated byte.
             for (int i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = char(0xA5);
             WriteBytes(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("records.sqlite"));
        c.prepare(path);
        const QByteArray before = Bytes(path);
        RecordKeeper keeper(folder.path(), QString());
        EXPECT_FALSE(keeper.Open(&error)) << c.what;
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(Bytes(path), before) << c.what;
        EXPECT_FALSE(keeper.Begin(SampleRecord("A1", At(17, 9)), &error)) << c.what;
    }

    // Locked: another program holds the file exclusively; or, while a keeper has it open, holds its
    // write lock too long: then a write cannot begin.
    {
        // Creates a valid book first, so the two lock cases fail only because of the lock.
        RecordKeeper keeper(dir.path(), QString());
        ASSERT_TRUE(keeper.Open(&error));
    }
    // A plain Qt SQLite connection outside any keeper plays the other program.
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(Path());
    ASSERT_TRUE(holder.open());
    {
        QSqlQuery hold(holder);
        // Exclusive locking mode together with BEGIN EXCLUSIVE keeps readers out as well, so Open
        // itself must fail.
        ASSERT_TRUE(hold.exec("PRAGMA locking_mode=EXCLUSIVE"));
        ASSERT_TRUE(hold.exec("BEGIN EXCLUSIVE")) << hold.lastError().text().toStdString();
        RecordKeeper keeper(dir.path(), QString());
        EXPECT_FALSE(keeper.Open(&error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(Path()))) << error.toStdString();
        hold.exec("ROLLBACK");
    }
    // Reopening returns the connection to normal locking, because locking_mode belongs to the
    // connection.
    holder.close();
    ASSERT_TRUE(holder.open());
    {
        RecordKeeper keeper(dir.path(), QString());
        ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
        QSqlQuery hold(holder);
        // BEGIN IMMEDIATE takes only the write lock: Open has already succeeded, but Begin, which
        // has to write, is expected to fail and name the path.
        ASSERT_TRUE(hold.exec("BEGIN IMMEDIATE")) << hold.lastError().text().toStdString();
        error.clear();
        EXPECT_FALSE(keeper.Begin(SampleRecord("A1", At(17, 9)), &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(Path()))) << error.toStdString();
        hold.exec("ROLLBACK");
    }
    holder.close();
    // Every handle must be released before removeDatabase, or Qt warns that the connection is
    // still in use.
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

// Five records, A0 to A4, on hours 9 to 13; ids[i] belongs to sequence i+1.
TEST_F(LocalRecords, AnEditedOldRecordIsNamedByVerify) {
    QString error;
    QStringList ids;
    {
        RecordKeeper keeper(dir.path(), QString());
        ASSERT_TRUE(keeper.Open(&error));
        for (int i = 0; i < 5; ++i) {
            UnitRecord r = SampleRecord(QStringLiteral("A%1").arg(i), At(17, 9 + i));
            ASSERT_TRUE(keeper.Append(r, &error));
            ids << r.id;
        }
    }
    struct Case {
        const char* what;
        QString sql;
        QString id;
        QString reason;
    };
    // Each edit on a fresh copy of the file.
    const QList<Case> cases{
        {"one byte of the content",
         "UPDATE records SET content = CAST(replace(CAST(content AS TEXT), '\"20\"', "
         "'\"21\"') AS BLOB) WHERE sequence = 2",
         ids[1], "content changed"},
        {"the searched serial column", "UPDATE records SET serial = 'X' WHERE sequence = 2", ids[1],
         "columns"},
        {"a record taken out", "DELETE FROM records WHERE sequence = 3", ids[3], "missing"},
    };
    // Each edit goes to a fresh copy. The content edit is named on record 2 as content changed,
    // and a changed serial column is named there too. Deleting sequence 3 is reported on ids[3],
    // the sequence 4 record after the gap.
    for (const Case& c : cases) {
        QTemporaryDir copy;
        // The checkpoint first puts every record into the main file, because QFile::copy copies
        // only that file and not its log.
        ASSERT_TRUE(EditSqlite(Path(), "PRAGMA wal_checkpoint(TRUNCATE)"));
        ASSERT_TRUE(QFile::copy(Path(), copy.filePath("records.sqlite")));
        ASSERT_TRUE(EditSqlite(copy.filePath("records.sqlite"), c.sql, &error)) << error.toStdString();
        RecordKeeper keeper(copy.path(), QString());
        ASSERT_TRUE(keeper.Open(&error));
        const ChainCheck check = keeper.Verify(&error);
        EXPECT_FALSE(check.ok) << c.what;
        EXPECT_EQ(check.database, QStringLiteral("local")) << c.what;
        EXPECT_EQ(check.recordId, c.id) << c.what;
        EXPECT_TRUE(check.reason.contains(c.reason)) << c.what << ": " << check.reason.toStdString();
    }

    // A forger who edits record 2 and gives it a fitting hash breaks the link of record 3.
    const QString forged = dir.filePath("forged.sqlite");
    ASSERT_TRUE(QFile::copy(Path(), forged));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("forger"));
        db.setDatabaseName(forged);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("SELECT content, previous_hash FROM records WHERE sequence = 2") &&
                    query.next());
        // Makes the same one-character edit, then computes the hash from the edited content and
        // the stored previous hash, so record 2 checks out on its own.
        const QByteArray content = query.value(0).toByteArray().replace("\"20\"", "\"21\"");
        const QString hash = ChainHash(content, query.value(1).toString());
        ASSERT_TRUE(query.prepare("UPDATE records SET content = ?, hash = ? WHERE sequence = 2"));
        query.addBindValue(content);
        query.addBindValue(hash);
        ASSERT_TRUE(query.exec());
        // The query is released before the database closes and the connection is removed.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("forger"));
    QTemporaryDir copy;
    // Moved into a folder of its own as records.sqlite, the file name the keeper opens in a
    // folder.
    ASSERT_TRUE(QFile::rename(forged, copy.filePath("records.sqlite")));
    RecordKeeper keeper(copy.path(), QString());
    ASSERT_TRUE(keeper.Open(&error));
    const ChainCheck check = keeper.Verify(&error);
    EXPECT_FALSE(check.ok);
    // Verify names ids[2], sequence 3, because its previous hash no longer matches the new hash of
    // record 2.
    EXPECT_EQ(check.recordId, ids[2]);
    EXPECT_TRUE(check.reason.contains("link")) << check.reason.toStdString();
}

}  // namespace

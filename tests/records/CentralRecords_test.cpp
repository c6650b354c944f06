// The plant's book against a real PostgreSQL server that each test starts in a throw-away cluster.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "records/RecordKeeper.h"
#include "records/RecordSamples.h"
#include "support/PostgresCluster.h"

namespace {

// Gives each test its own PostgreSQL cluster and a temporary folder; each keeper takes that folder
// for its local book and the cluster's URL for the central one.
class CentralRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        QString error;
        // No skipping: a machine without the server programs fails here and says what to install.
        ASSERT_TRUE(cluster.Start(&error)) << error.toStdString();
    }

    // Runs SQL straight on the central server through psql, outside any keeper, and returns its
    // output; the expected strings show result columns joined by a bar.
    QString Central(const QString& sql) {
        QString output;
        QString error;
        EXPECT_TRUE(cluster.Psql(sql, &output, &error)) << error.toStdString();
        return output;
    }

    // Appends count records for serial A1 on day 17, one hour apart from firstHour, and expects
    // each one to succeed with an empty note. Returns them so that tests can compare ids and
    // sequence order.
    QList<UnitRecord> AppendSome(RecordKeeper& keeper, int count, int firstHour = 0) {
        QList<UnitRecord> records;
        for (int i = 0; i < count; ++i) {
            records << SampleRecord(QStringLiteral("A1"), At(17, firstHour + i));
            QString error;
            QString note;
            EXPECT_TRUE(keeper.Append(records.last(), &error, &note)) << error.toStdString();
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        }
        return records;
    }

    PostgresCluster cluster;
    QTemporaryDir dir;
};

// Eight helper processes each add 50 records, with their own prefix argument, to one local folder
// and one central database. The result must be 400 rows with 400 distinct ids and a highest
// sequence of 400.
TEST_F(CentralRecords, EightProgramsAppendingAtOnceLeaveFourHundredRecordsInBothBooksAndEveryChainWhole) {
    QList<QProcess*> programs;
    for (int p = 0; p < 8; ++p) {
        auto* program = new QProcess;
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program->start(QStringLiteral(VELMORA_BINARY_DIR "/tests/velmora_records_appender"),
                       {dir.path(), cluster.Url(), QStringLiteral("50"), QStringLiteral("P%1").arg(p)});
        programs << program;
    }
    for (QProcess* program : programs) {
        // Allows four minutes per program, so a hang fails the test instead of blocking the run.
        ASSERT_TRUE(program->waitForFinished(240000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0);
        delete program;
    }

    RecordKeeper keeper(dir.path(), cluster.Url());
    QString error;
    ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
    // A waiting count of 0 means no local record is still owed to the central book.
    EXPECT_EQ(keeper.Waiting(&error), 0);
    EXPECT_EQ(keeper.Search(RecordQuery{}, &error).size(), 400);
    EXPECT_EQ(Central("SELECT count(*), count(DISTINCT id), max(sequence) FROM records"),
              QStringLiteral("400|400|400"));
    const ChainCheck check = keeper.Verify(&error);
    EXPECT_TRUE(check.ok) << check.database.toStdString() << " " << check.reason.toStdString();
    // 800 is 400 local plus 400 central records, because Verify walks both chains.
    EXPECT_EQ(check.recordsChecked, 800);
}

TEST_F(CentralRecords, WhileThePlantIsAwayRecordsWaitAndAreDeliveredOnceAfterwards) {
    // A password in the URL (the cluster lets the role in without one) must never show in a note.
    const QString url = cluster.Url().replace("velmora@", "velmora:s3cr%40t@");
    RecordKeeper keeper(dir.path(), url);
    QString error;
    ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
    // Three records are delivered while the server is up.
    AppendSome(keeper, 3);
    EXPECT_EQ(keeper.Waiting(&error), 0);

    // With the server stopped, Begin and Finish still store the write, and Finish reports the
    // failure in note with the password shown as ***.
    ASSERT_TRUE(cluster.Stop(&error)) << error.toStdString();
    UnitRecord write = SampleRecord(QStringLiteral("A1"), At(17, 3));
    ASSERT_TRUE(keeper.Begin(write, &error));
    QString note;
    ASSERT_TRUE(keeper.Finish(write, &error, &note)) << error.toStdString();
    EXPECT_FALSE(note.isEmpty());
    EXPECT_FALSE(note.contains("s3cr")) << note.toStdString();
    EXPECT_TRUE(note.contains("***")) << note.toStdString();
    // Hours 4 to 6 add three more records, so four wait: the write at hour 3 plus these three.
    for (int i = 4; i < 7; ++i) ASSERT_TRUE(keeper.Append(SampleRecord("A1", At(17, i)), &error, &note));
    EXPECT_EQ(keeper.Waiting(&error), 4);
    // Sync returns -1 when the server cannot be reached, and its error must not contain the
    // password either.
    EXPECT_EQ(keeper.Sync(&error), -1);
    EXPECT_FALSE(error.contains("s3cr"));
    // Meanwhile the unit's history comes from the station's own book, with a note.
    error.clear();
    // All 7 records come from the local book, and error carries the notice that the central book
    // was not read.
    EXPECT_EQ(keeper.History(QStringLiteral("A1"), &error).size(), 7);
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(cluster.Restart(&error)) << error.toStdString();
    // Back again, before any sync: the plant's three and the four still waiting here.
    error.clear();
    // An empty error shows that the central book was read; the count of 7 joins its three records
    // with the four that only the local book holds so far.
    EXPECT_EQ(keeper.History(QStringLiteral("A1"), &error).size(), 7);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // A write soon after the plant was found away does not spend a connect time-out on it again: its
    // record waits with the others until the next try.
    ASSERT_TRUE(keeper.Append(SampleRecord("A1", At(17, 7)), &error, &note));
    // The note shows that this record was not sent and was left waiting with the others, even
    // though the server is back; five now wait.
    EXPECT_FALSE(note.isEmpty());
    EXPECT_EQ(keeper.Waiting(&error), 5);
    // The first Sync sends all five and the second finds none, so no record is sent twice.
    EXPECT_EQ(keeper.Sync(&error), 5) << error.toStdString();
    EXPECT_EQ(keeper.Sync(&error), 0);
    EXPECT_EQ(keeper.Waiting(&error), 0);
    EXPECT_EQ(Central("SELECT count(*), count(DISTINCT id) FROM records"), QStringLiteral("8|8"));
    // Ordered by arrival time, the central sequences come out 1 to 8, the same order in which the
    // records were made.
    EXPECT_EQ(Central("SELECT string_agg(sequence::text, ',' ORDER BY received, sequence) FROM records"),
              QStringLiteral("1,2,3,4,5,6,7,8"));
    error.clear();
    const QList<UnitRecord> history = keeper.History(QStringLiteral("A1"), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(history.size(), 8);
    // Newest first among hours 0 to 7, index 4 is hour 3, the write made while the server was
    // away.
    EXPECT_EQ(history[4].id, write.id);
    EXPECT_TRUE(keeper.Verify(&error).ok);

    // A restart the keeper did not see (its connection went stale meanwhile) costs no record a wait.
    ASSERT_TRUE(cluster.Stop(&error) && cluster.Restart(&error)) << error.toStdString();
    // After this restart the keeper's old connection is stale, yet the append is expected to be
    // delivered at once, with an empty note and nothing waiting.
    ASSERT_TRUE(keeper.Append(SampleRecord("A1", At(17, 9)), &error, &note));
    EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    EXPECT_EQ(keeper.Waiting(&error), 0);
}

// Covers three unusable central books: an unknown role with a password, a database that does not
// exist, and a URL whose scheme is not PostgreSQL. In each case Open and Append still succeed, and
// the record waits with a note.
TEST_F(CentralRecords, AWrongUrlOrRefusedLoginIsReportedAndTheRecordWaits) {
    const QStringList urls{
        cluster.Url().replace("velmora@", "nobody:pa55word@"),
        cluster.Url(QStringLiteral("no_such_db")),
        QStringLiteral("mysql://velmora@127.0.0.1/velmora"),
    };
    for (const QString& url : urls) {
        // A fresh folder for each URL keeps each waiting count at exactly 1.
        QTemporaryDir folder;
        RecordKeeper keeper(folder.path(), url);
        QString error;
        ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
        QString note;
        EXPECT_TRUE(keeper.Append(SampleRecord("A1", At(17, 9)), &error, &note)) << error.toStdString();
        EXPECT_FALSE(note.isEmpty()) << url.toStdString();
        EXPECT_FALSE(note.contains("pa55word")) << note.toStdString();
        EXPECT_EQ(keeper.Waiting(&error), 1) << url.toStdString();
    }
}

// Role line4 may log in and connect but may not create tables, so its first append fails centrally
// with permission denied and waits locally.
TEST_F(CentralRecords, ARoleWithoutCreateWorksOnceThePlantsTablesExist) {
    Central("CREATE ROLE line4 LOGIN; GRANT CONNECT ON DATABASE velmora TO line4");
    const QString lineUrl = cluster.Url().replace("velmora@", "line4@");
    RecordKeeper station(dir.path(), lineUrl);
    QString error;
    ASSERT_TRUE(station.Open(&error)) << error.toStdString();
    QString note;
    ASSERT_TRUE(station.Append(SampleRecord("A1", At(17, 9)), &error, &note));
    EXPECT_TRUE(note.contains("permission denied")) << note.toStdString();
    EXPECT_EQ(station.Waiting(&error), 1);

    // The plant's owner runs the tool once; the station's role then only needs to read and insert.
    QTemporaryDir ownerFolder;
    // A keeper with the owner's URL and its own folder sets up the central tables on its first
    // append; line4 is then granted only SELECT and INSERT on them.
    RecordKeeper owner(ownerFolder.path(), cluster.Url());
    ASSERT_TRUE(owner.Open(&error));
    ASSERT_TRUE(owner.Append(SampleRecord("B2", At(17, 9)), &error, &note));
    ASSERT_TRUE(note.isEmpty()) << note.toStdString();
    Central("GRANT SELECT, INSERT ON public.records, public.schema_version TO line4");

    error.clear();
    // The waiting record now goes through; the 3 central rows are B2 from the owner plus line4's
    // two A1 records.
    EXPECT_EQ(station.Sync(&error), 1) << error.toStdString();
    ASSERT_TRUE(station.Append(SampleRecord("A1", At(17, 10)), &error, &note));
    EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    EXPECT_EQ(station.History("A1", &error).size(), 2);
    EXPECT_TRUE(station.Verify(&error).ok) << error.toStdString();
    EXPECT_EQ(Central("SELECT count(*) FROM records"), QStringLiteral("3"));
}

// Changes one character of record 2's content on the server, the "20" that is the sample's first
// new value, and Verify must name the central copy, that record and the reason.
TEST_F(CentralRecords, AByteChangedInThePlantsCopyIsNamedByVerify) {
    RecordKeeper keeper(dir.path(), cluster.Url());
    QString error;
    ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
    const QList<UnitRecord> records = AppendSome(keeper, 5);
    ASSERT_TRUE(keeper.Verify(&error).ok);

    Central("UPDATE records SET content = replace(content, '\"20\"', '\"21\"') WHERE sequence = 2");
    const ChainCheck check = keeper.Verify(&error);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.database, QStringLiteral("central"));
    // records[1] is the second record appended to a fresh book, so it has sequence 2.
    EXPECT_EQ(check.recordId, records[1].id);
    EXPECT_EQ(check.reason, QStringLiteral("content changed"));
}

}  // namespace

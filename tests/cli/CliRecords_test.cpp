// velmora-cli's history and records commands on records appended through the keeper into a data folder
// of the test's own, the way the writes leave them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "CliRig.h"
#include "cli/CliRecordFormats.h"
#include "records/RecordKeeper.h"
#include "support/PostgresCluster.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList Args(const QString& line) { return line.split(u' ', Qt::SkipEmptyParts); }

// RunCli with the data folder `data` (records.sqlite in it, the backups in data/backups).
CliRun RunWithData(const QString& line, const QString& data) {
    CliParseResult parsed = ParseCliArguments(Args(line));
    if (!parsed.options) return {kExitUsage, QString(), parsed.error};
    parsed.options->backupFolder = QDir(data).filePath(u"backups"_s);
    TransmitterModel model(3);
    CliRun run;
    VirtualClock clock;
    SimulatedPort port(clock, model);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliRunner runner(port, clock, out, err, *parsed.options);
    run.status = runner.Run();
    return run;
}

// A finished write of `serial`, started at local time `started`.
UnitRecord Write(const QString& serial, const QDateTime& started, int level = 30) {
    UnitRecord r;
    r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.kind = QString::fromLatin1(UnitRecord::kWrite);
    r.station = u"line-3"_s;
    r.dataFolder = u"/srv/velmora"_s;
    r.toolVersion = u"3.0.1"_s;
    r.level = level;
    r.osUser = u"prod"_s;
    r.serial = serial;
    r.systemAddress = u"5"_s;
    r.oemCode = u"0"_s;
    r.prodGrp = u"98"_s;
    r.productionNumber = u"4711"_s;
    r.configId = 3;
    r.source = QString::fromLatin1(UnitRecord::kFile);
    r.sourceFile = u"line3.scd"_s;
    r.sourceCrc = u"1A2B3C4D"_s;
    r.changes = {{u"TransmitPower"_s, u"10"_s, u"20"_s}, {u"ChannelStop"_s, u"3"_s, u"50"_s}};
    r.blocks = {{u"Display"_s, 4096}};
    r.outcome = QString::fromLatin1(UnitRecord::kDone);
    r.backup = u"Backup_9810000005_20261201-120000.scd"_s;
    r.journal = u"j-1"_s;
    r.started = started.toUTC();
    r.durationMs = 5300;
    return r;
}

QDateTime Local(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

// A data folder whose records.sqlite holds `records`, appended in this order.
struct DataFolder {
    QTemporaryDir dir;
    QList<UnitRecord> appended;

    explicit DataFolder(const QList<UnitRecord>& records) {
        RecordKeeper keeper(dir.path(), QString());
        QString error;
        EXPECT_TRUE(keeper.Open(&error)) << error.toStdString();
        for (const UnitRecord& record : records) {
            EXPECT_TRUE(keeper.Append(record, &error)) << error.toStdString();
            appended.append(record);
        }
    }
    QString Path() const { return dir.path(); }
};

QStringList Ids(const QJsonArray& records) {
    QStringList ids;
    for (const QJsonValue& record : records) ids.append(record.toObject().value("id").toString());
    return ids;
}

// The fields of RFC 4180 rows: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> ParseCsv(const QString& text) {
    const auto next = [&text](qsizetype i) { return i + 1 < text.size() ? text[i + 1] : QChar(); };
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && next(i) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(std::exchange(field, QString()));
        } else if (c == u'\r' && next(i) == u'\n') {
            row.append(std::exchange(field, QString()));
            rows.append(std::exchange(row, QStringList()));
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

TEST(CliRecords, HistoryListsOneUnitsRecordsNewestFirst) {
    qunsetenv("VELMORA_RECORDS_URL");
    UnitRecord failed = Write(u"9810000005"_s, Local(2, 9), 50);
    failed.kind = QString::fromLatin1(UnitRecord::kRestore);
    failed.source = QString::fromLatin1(UnitRecord::kFromBackup);
    failed.outcome = QString::fromLatin1(UnitRecord::kFailed);
    failed.outcomeDetail = u"no answer to Upload TransmitPower"_s;
    failed.changes.removeLast();
    const DataFolder data(
        {Write(u"9810000005"_s, Local(1, 12)), Write(u"9820000001"_s, Local(1, 13)), failed});

    const CliRun text = RunWithData(u"history 9810000005"_s, data.Path());
    ASSERT_EQ(text.status, kExitSuccess) << text.err.toStdString();
    EXPECT_EQ(text.out,
              QStringLiteral("%1\tline-3\t50\trestore\tbackup\tfailed\t1\n"
                             "%2\tline-3\t30\twrite\tfile\tdone\t2\n")
                  .arg(failed.started.toString(Qt::ISODate), data.appended[0].started.toString(Qt::ISODate)));

    const CliRun json = RunWithData(u"--json history 9810000005"_s, data.Path());
    ASSERT_EQ(json.status, kExitSuccess) << json.err.toStdString();
    QJsonParseError parseError;
    const QJsonArray records = QJsonDocument::fromJson(json.out.toUtf8(), &parseError).array();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(Ids(records), (QStringList{failed.id, data.appended[0].id}));
    // Every field, the chain's included, as the book stored it.
    const QJsonObject newest = records.first().toObject();
    EXPECT_EQ(newest.value("outcomeDetail").toString(), failed.outcomeDetail);
    EXPECT_EQ(newest.value("level").toInt(), 50);
    EXPECT_EQ(newest.value("durationMs").toInteger(), 5300);
    EXPECT_EQ(newest.value("changes").toArray(),
              (QJsonArray{QJsonObject{{"name", "TransmitPower"}, {"oldValue", "10"}, {"newValue", "20"}}}));
    EXPECT_EQ(newest.value("blocks").toArray(),
              (QJsonArray{QJsonObject{{"name", "Display"}, {"size", 4096}}}));
    EXPECT_EQ(newest.value("hash").toString().size(), 64);
    EXPECT_GT(newest.value("sequence").toInteger(), records.last().toObject().value("sequence").toInteger());
    EXPECT_EQ(QDateTime::fromString(newest.value("started").toString(), Qt::ISODateWithMs), failed.started);

    const CliRun none = RunWithData(u"history 9899999999"_s, data.Path());
    EXPECT_EQ(none.status, kExitSuccess);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(u"no records of 9899999999"_s)) << none.err.toStdString();
}

// The range's days are whole days of local time, both included.
TEST(CliRecords, ExportWritesTheDaysAskedForAsJsonOrCsv) {
    qunsetenv("VELMORA_RECORDS_URL");
    const DataFolder data({Write(u"9810000005"_s, Local(1, 0, 0).addSecs(-30)),
                           Write(u"9810000005"_s, Local(1, 0, 1)), Write(u"9820000001"_s, Local(2, 23, 59)),
                           Write(u"9810000005"_s, Local(3, 0, 0))});
    const QStringList inRange{data.appended[2].id, data.appended[1].id};
    const QString range = u"records export --from 2026-12-01 --to 2026-12-02 "_s;

    const QString jsonFile = QDir(data.Path()).filePath(u"r.json"_s);
    const CliRun json = RunWithData(range + u"--json "_s + jsonFile, data.Path());
    ASSERT_EQ(json.status, kExitSuccess) << json.err.toStdString();
    QFile jsonRead(jsonFile);
    ASSERT_TRUE(jsonRead.open(QIODevice::ReadOnly));
    EXPECT_EQ(Ids(QJsonDocument::fromJson(jsonRead.readAll()).array()), inRange);

    const QString csvFile = QDir(data.Path()).filePath(u"r.csv"_s);
    const CliRun csv = RunWithData(range + csvFile, data.Path());
    ASSERT_EQ(csv.status, kExitSuccess) << csv.err.toStdString();
    QFile csvRead(csvFile);
    ASSERT_TRUE(csvRead.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(csvRead.readAll()));
    ASSERT_EQ(rows.size(), 3);
    const qsizetype id = rows[0].indexOf(u"id"_s);
    const qsizetype changes = rows[0].indexOf(u"changes"_s);
    EXPECT_EQ((QStringList{rows[1].value(id), rows[2].value(id)}), inRange);
    EXPECT_EQ(rows[1].value(changes), u"TransmitPower: 10 -> 20; ChannelStop: 3 -> 50"_s);

    // A file that cannot be written is named, and nothing is left behind.
    const QString unwritable = QDir(data.Path()).filePath(u"missing/r.csv"_s);
    const CliRun refused = RunWithData(range + unwritable, data.Path());
    EXPECT_EQ(refused.status, kExitFileUnusable);
    EXPECT_TRUE(refused.err.contains(unwritable)) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

// Text with the separators of CSV in it reads back as it was; the header names what JSON names.
TEST(CliRecords, CsvQuotesWhatWouldSplitAFieldAndKeepsJsonsColumns) {
    UnitRecord r = Write(u"9810000005"_s, Local(1, 12));
    r.outcomeDetail = u"TransmitPower read back \"19\", not 20\r\nChannelStop, 50"_s;
    r.sourceFile = u"C:\\lines\\a,b.scd"_s;
    r.changes = {{u"Text"_s, u"a;b"_s, u"\"c\""_s}};
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(RecordsCsv({r, r})));
    ASSERT_EQ(rows.size(), 3);
    const QStringList header = rows[0];
    QStringList sortedHeader = header;
    sortedHeader.sort();
    EXPECT_EQ(sortedHeader, RecordJson(r).keys());
    for (const QStringList& row : rows.mid(1)) {
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[header.indexOf(u"outcomeDetail"_s)], r.outcomeDetail);
        EXPECT_EQ(row[header.indexOf(u"sourceFile"_s)], r.sourceFile);
        EXPECT_EQ(row[header.indexOf(u"changes"_s)], u"Text: a;b -> \"c\""_s);
        EXPECT_EQ(row[header.indexOf(u"level"_s)], u"30"_s);
    }
}

// An old record's new TransmitPower changed from 20 to 21 behind the tool's back, in the file.
TEST(CliRecords, VerifyNamesTheRecordChangedInTheFile) {
    qunsetenv("VELMORA_RECORDS_URL");
    const DataFolder data({Write(u"9810000005"_s, Local(1, 12)), Write(u"9820000001"_s, Local(1, 13)),
                           Write(u"9810000005"_s, Local(2, 9))});
    const CliRun whole = RunWithData(u"records verify"_s, data.Path());
    EXPECT_EQ(whole.status, kExitSuccess) << whole.err.toStdString();
    EXPECT_EQ(whole.out, u"3 records checked: every chain is whole\n"_s);

    const QString changed = data.appended[1].id;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"tamper"_s);
        file.setDatabaseName(QDir(data.Path()).filePath(u"records.sqlite"_s));
        ASSERT_TRUE(file.open());
        QSqlQuery read(file);
        read.prepare(u"SELECT content FROM records WHERE id = ?"_s);
        read.addBindValue(changed);
        ASSERT_TRUE(read.exec() && read.next());
        QByteArray content = read.value(0).toByteArray();
        const qsizetype at = content.indexOf("\"20\"");
        ASSERT_GE(at, 0) << content.toStdString();
        content[at + 2] = '1';
        QSqlQuery write(file);
        write.prepare(u"UPDATE records SET content = ? WHERE id = ?"_s);
        write.addBindValue(content);
        write.addBindValue(changed);
        ASSERT_TRUE(write.exec());
        ASSERT_EQ(write.numRowsAffected(), 1);
        file.close();
    }
    QSqlDatabase::removeDatabase(u"tamper"_s);

    const CliRun found = RunWithData(u"records verify"_s, data.Path());
    EXPECT_EQ(found.status, kExitRecordsMismatch);
    EXPECT_TRUE(found.out.isEmpty()) << found.out.toStdString();
    EXPECT_TRUE(
        found.err.contains(u"record %1 in the local database does not match: content changed"_s.arg(changed)))
        << found.err.toStdString();
}

TEST(CliRecords, SyncNeedsACentralDatabase) {
    qunsetenv("VELMORA_RECORDS_URL");
    const DataFolder data({Write(u"9810000005"_s, Local(1, 12))});
    const CliRun sync = RunWithData(u"records sync"_s, data.Path());
    EXPECT_EQ(sync.status, kExitUsage);
    EXPECT_TRUE(sync.out.isEmpty());
    EXPECT_TRUE(sync.err.contains(u"no central records database"_s) && sync.err.contains(u"records.conf"_s))
        << sync.err.toStdString();
}

// Nothing listens on port 1: every command that reads the central database says it cannot be reached,
// never with the password, and the record keeps waiting.
TEST(CliRecords, AnUnreachableCentralDatabaseIsNamedWithoutItsPassword) {
    qunsetenv("VELMORA_RECORDS_URL");
    const DataFolder data({Write(u"9810000005"_s, Local(1, 12))});
    for (const QString& url : {u"postgresql://velmora:Geheim%2F42@127.0.0.1:1/records"_s,
                               u"postgresql://velmora@127.0.0.1:1/records?password=Geheim%2F42"_s}) {
        for (const char* command : {"records sync", "history 9810000005", "records verify"}) {
            SCOPED_TRACE((url + u' ' + QString::fromLatin1(command)).toStdString());
            const CliRun run =
                RunWithData(u"--records-url "_s + url + u' ' + QString::fromLatin1(command), data.Path());
            EXPECT_EQ(run.status, kExitTransferFailed);
            EXPECT_TRUE(run.err.contains(u"127.0.0.1:1/records"_s)) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(u"Geheim"_s)) << run.err.toStdString();
            EXPECT_FALSE(run.out.contains(u"Geheim"_s)) << run.out.toStdString();
            // history still shows this station's own record.
            EXPECT_EQ(run.out.count(u"\tdone\t2\n"_s), qstrcmp(command, "history 9810000005") == 0 ? 1 : 0);
        }
    }
    RecordKeeper keeper(data.Path(), u"postgresql://velmora@127.0.0.1:1/records"_s);
    QString error;
    ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
    EXPECT_EQ(keeper.Waiting(&error), 1);
}

// Against a real server in a throw-away cluster: sync sends what waits, once; history reads the
// plant's records, other stations' included; verify checks both books and names a record edited in
// the plant's.
TEST(CliRecords, HistoryVerifyAndSyncWithAPlantDatabase) {
    qunsetenv("VELMORA_RECORDS_URL");
    PostgresCluster cluster;
    QString error;
    ASSERT_TRUE(cluster.Start(&error)) << error.toStdString();
    const QString plant = u"--records-url "_s + cluster.Url() + u' ';

    // Written while no plant was configured: both wait.
    const DataFolder here({Write(u"9810000005"_s, Local(1, 12)), Write(u"9810000005"_s, Local(2, 9))});
    const CliRun sync = RunWithData(plant + u"records sync"_s, here.Path());
    EXPECT_EQ(sync.status, kExitSuccess) << sync.err.toStdString();
    EXPECT_EQ(sync.out, u"2 records sent to %1\n"_s.arg(cluster.Url()));
    EXPECT_EQ(RunWithData(plant + u"records sync"_s, here.Path()).out,
              u"0 records sent to %1\n"_s.arg(cluster.Url()));

    // Another station of the plant wrote to the same unit in between.
    const QTemporaryDir there;
    UnitRecord other = Write(u"9810000005"_s, Local(1, 15));
    other.station = u"service-1"_s;
    {
        RecordKeeper keeper(there.path(), cluster.Url());
        QString note;
        ASSERT_TRUE(keeper.Open(&error) && keeper.Append(other, &error, &note)) << error.toStdString();
        ASSERT_TRUE(note.isEmpty()) << note.toStdString();
    }
    const CliRun history = RunWithData(plant + u"--json history 9810000005"_s, here.Path());
    ASSERT_EQ(history.status, kExitSuccess) << history.err.toStdString();
    EXPECT_EQ(Ids(QJsonDocument::fromJson(history.out.toUtf8()).array()),
              (QStringList{here.appended[1].id, other.id, here.appended[0].id}));

    const CliRun whole = RunWithData(plant + u"records verify"_s, here.Path());
    EXPECT_EQ(whole.status, kExitSuccess) << whole.err.toStdString();
    EXPECT_EQ(whole.out, u"5 records checked: every chain is whole\n"_s);  // 2 here, 3 in the plant

    // One byte of the plant's copy of the oldest record: its new TransmitPower 20 becomes 21.
    const QString changed = here.appended[0].id;
    ASSERT_TRUE(
        cluster.Psql(u"UPDATE public.records SET content = replace(content, '\"new\":\"20\"', "
                     u"'\"new\":\"21\"') WHERE id = '%1'"_s.arg(changed),
                     nullptr, &error))
        << error.toStdString();
    const CliRun found = RunWithData(plant + u"records verify"_s, here.Path());
    EXPECT_EQ(found.status, kExitRecordsMismatch) << found.out.toStdString();
    EXPECT_TRUE(found.err.contains(
        u"record %1 in the central database does not match: content changed"_s.arg(changed)))
        << found.err.toStdString();
    // The station's own file still verifies without the plant.
    EXPECT_EQ(RunWithData(u"records verify"_s, here.Path()).status, kExitSuccess);
}

}  // namespace

// velmora-cli bundle: one zip with versions, settings, doctor output, the newest session logs within
// their limits and the unit's backups and journal entries; never a password.

#include "support/SupportBundle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "diagnostics/DiagnosticsRig.h"
#include "files/WriteJournal.h"
#include "link/VirtualClock.h"
#include "records/RecordKeeper.h"
#include "records/RecordSamples.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kUnit = u"9810004660"_s;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// `count` session logs of `size` bytes, one a second; the n-th (from 0) is the n-th oldest.
QStringList WriteLogs(const QString& folder, int count, qint64 size, const QByteArray& newestText = {}) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = u"velmora-cli_20261213-10%1-000.log"_s.arg(i, 4, 10, QLatin1Char('0'));
        QByteArray bytes(size, 'x');
        if (i == count - 1) bytes.replace(0, newestText.size(), newestText);
        WriteFile(folder + u"/"_s + name, bytes);
        names.append(u"logs/"_s + name);
    }
    return names;
}

JournalEntry Entry(const QString& serial) {
    JournalEntry entry;
    entry.serial = serial;
    entry.configId = 3;
    entry.started = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    entry.values = {{u"TransmitPower"_s, u"20"_s}};
    entry.phase = u"parameters"_s;
    return entry;
}

// The data folder as a station keeps it: backups, journal and logs side by side.
struct DataFolder {
    QTemporaryDir dir;
    QString backups = dir.filePath(u"backups"_s);
    QString journal = dir.filePath(u"journal"_s);
    QString logs = dir.filePath(u"logs"_s);
    QString settings = dir.filePath(u"settings.cfg"_s);
};

QList<ZipMember> ReadBundle(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString error;
    const std::optional<QList<ZipMember>> members = ReadZip(file.readAll(), &error);
    EXPECT_TRUE(members) << error.toStdString();
    return members.value_or(QList<ZipMember>{});
}

TEST(SupportBundle, HoldsWhatAReportNeedsAndNoPassword) {
    DataFolder data;
    const LevelPasswords passwords;
    // Logs of 60 KB each: the newest 17 fit into 1 MB. The newest holds passwords as a careless log
    // line would.
    const QStringList logs =
        WriteLogs(data.logs, 25, 60 * 1024, "level Tannen4711 --password gurken AUT=Tulpen Kordel REIS\n");
    WriteFile(data.settings,
              "COM=/dev/ttyUSB0\r\nLNG=1\r\nOP1=0\r\nOP2=0\r\nOP3=0\r\nOP4=0\r\nAUT=Tannen4711\r\n");
    const QString backup = u"Backup_"_s + kUnit + u"_20261213-095900.scd"_s;
    WriteFile(data.backups + u"/"_s + backup, "[ConfigID]\r\n3\r\n");
    WriteFile(data.backups + u"/Backup_1111_20261213-095900.scd"_s, "[ConfigID]\r\n3\r\n");  // another unit
    WriteJournal journal(data.journal);
    JournalEntry ours = Entry(kUnit), theirs = Entry(u"1111"_s);
    ASSERT_TRUE(journal.Create(ours, nullptr));
    ASSERT_TRUE(journal.Create(theirs, nullptr));
    UnitRecord record = SampleRecord(kUnit, At(13, 9));
    record.outcomeDetail = u"typed Gurken as the value"_s;
    {
        RecordKeeper keeper(data.dir.path(), QString());
        QString error;
        ASSERT_TRUE(keeper.Open(&error)) << error.toStdString();
        ASSERT_TRUE(keeper.Append(record, &error)) << error.toStdString();
        ASSERT_TRUE(keeper.Append(SampleRecord(u"1111"_s, At(13, 9)), &error)) << error.toStdString();
    }

    VirtualClock clock;
    SimulatedPort port(clock, 3);
    const QString zip = data.dir.filePath(u"bundle.zip"_s);
    const SupportRun run =
        RunSupportCli(port, clock, {u"--simulate"_s, u"3"_s, u"bundle"_s, zip, u"--serial"_s, kUnit},
                      [&data](CliOptions& o) {
                          o.backupFolder = data.backups;
                          o.journalFolder = data.journal;
                          o.settingsFile = data.settings;
                      });
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();

    const QList<ZipMember> members = ReadBundle(zip);
    QStringList names;
    for (const ZipMember& m : members) names.append(m.name);
    QStringList expected{u"versions.txt"_s, u"settings.cfg"_s, u"doctor.json"_s};
    for (qsizetype i = logs.size() - 1; i >= logs.size() - 17; --i) expected.append(logs[i]);
    expected.append(u"unit/"_s + kUnit + u"/backups/"_s + backup);
    expected.append(u"unit/"_s + kUnit + u"/journal/"_s + ours.id + u".json"_s);
    expected.append(u"unit/"_s + kUnit + u"/records.json"_s);
    EXPECT_EQ(names, expected);
    // Standard output lists the members with their sizes.
    for (const QString& name : expected) EXPECT_TRUE(run.out.contains(name + u"\t"_s)) << name.toStdString();

    qint64 logBytes = 0;
    for (const ZipMember& m : members) {
        if (m.name.startsWith(u"logs/"_s)) logBytes += m.data.size();
        for (const QString& password :
             {passwords.Passwd_Level2, passwords.Passwd_Level3, passwords.Passwd_LevelSrv,
              passwords.Passwd_LevelProd, passwords.Passwd_LevelEW})
            EXPECT_FALSE(QString::fromLatin1(m.data).contains(password, Qt::CaseInsensitive))
                << m.name.toStdString() << " holds " << password.toStdString();
    }
    EXPECT_LE(logBytes, 1024 * 1024);
    const QByteArray settings = members[1].data;
    EXPECT_TRUE(settings.startsWith("COM=/dev/ttyUSB0\r\n"));
    EXPECT_TRUE(settings.endsWith("\r\nAUT=\r\n"));
    // The doctor's document, as `doctor --json` gives it; the unit's one record, with its chain hash.
    EXPECT_TRUE(QJsonDocument::fromJson(members[2].data)[u"ports"_s][0][u"roundTrip"_s].isObject());
    const QJsonDocument records = QJsonDocument::fromJson(members.last().data);
    ASSERT_EQ(records[u"records"_s].toArray().size(), 1) << members.last().data.toStdString();
    EXPECT_EQ(records[u"records"_s][0][u"id"_s].toString(), record.id);
    EXPECT_EQ(records[u"records"_s][0][u"hash"_s].toString().size(), 64);
}

TEST(SupportBundle, LogsNewestFirstWithinCountAndSize) {
    struct Case {
        const char* what;
        int files;
        qint64 size;
        int maxLogs;
        qint64 maxBytes;
        int expectedFiles;
        qint64 expectedNewestSize;
    };
    const Case cases[] = {
        {"count", 25, 10, 20, 1024 * 1024, 20, 10},
        {"size", 10, 300, 20, 1000, 3, 300},
        {"exact fit", 4, 250, 20, 1000, 4, 250},
        // A newest log larger than the limit comes as its end.
        {"one too large", 3, 5000, 20, 1000, 1, 1000},
        {"none", 0, 0, 20, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QStringList logs = WriteLogs(dir.path(), c.files, c.size);
        BundleSources sources;
        sources.logFolder = dir.path();
        sources.maxLogs = c.maxLogs;
        sources.maxLogBytes = c.maxBytes;
        QList<ZipMember> found;
        for (const ZipMember& m : CollectBundle(sources))
            if (m.name.startsWith(u"logs/"_s)) found.append(m);
        ASSERT_EQ(found.size(), c.expectedFiles) << c.what;
        for (qsizetype i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].name, logs[logs.size() - 1 - i]) << c.what;
        if (!found.isEmpty()) {
            EXPECT_EQ(found[0].data.size(), c.expectedNewestSize) << c.what;
        }
    }
}

TEST(SupportBundle, AFolderThatCannotBeWrittenLeavesNoFile) {
    QTemporaryDir dir;
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    const QString zip = dir.filePath(u"missing/bundle.zip"_s);
    const SupportRun run =
        RunSupportCli(port, clock, {u"--simulate"_s, u"3"_s, u"bundle"_s, zip},
                      [&dir](CliOptions& o) { o.backupFolder = dir.filePath(u"backups"_s); });
    EXPECT_EQ(run.status, kExitFileUnusable);
    EXPECT_TRUE(run.err.contains(u"cannot be written to "_s + zip)) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(zip));
}

}  // namespace

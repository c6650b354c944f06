/*
 * Checks that velmora-cli write and restore leave records in the book kept in the folder given to
 * RunCli. RunCli runs a command against a TransmitterModel, then a fresh RecordKeeper opens that
 * folder and the helpers filter its records by kind. One test follows a write, then a restore of
 * the backup the write named, through to the unit's history. The other test puts a directory where
 * the records file belongs and checks that the write stops before anything but DownloadRequests
 * reach the model.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRig.h"
#include "link/LinkConstants.h"
#include "records/RecordKeeper.h"

namespace {

// Splitting on single spaces with SkipEmptyParts keeps doubled spaces from becoming empty
// arguments; the backup path appended to the restore line is split the same way.
QStringList Args(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Every record in the folder's book, newest first.
QList<UnitRecord> AllRecords(const QString& folder) {
    // Each call opens its own keeper on the folder, so it sees what the finished CLI runs stored,
    // not state held by an earlier keeper.
    RecordKeeper keeper(folder, QString());
    QString error;
    EXPECT_TRUE(keeper.Open(&error)) << error.toStdString();
    const QList<UnitRecord> records = keeper.Search(RecordQuery{}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return records;
}

// Keeps the order of the input list, so the first match of a kind is the newest, as AllRecords
// returns.
QList<UnitRecord> OfKind(const QList<UnitRecord>& records, const char* kind) {
    QList<UnitRecord> found;
    for (const UnitRecord& r : records)
        if (r.kind == QLatin1String(kind)) found.append(r);
    return found;
}

// A write from the command line leaves one record with the value before and after and its backup;
// writing that backup back is a restore from it. History of the unit's serial finds both.
TEST(CliWriteRecords, AWriteAndARestoreEachLeaveOneRecord) {
    TransmitterModel model(3);
    const QTemporaryDir folder;
    // Parameter 7 is the one the change record names TransmitPower. Its current value must differ
    // from 20 so that oldValue and newValue in the record prove a real change.
    const QString before = ExpectedValue(model, 7);
    ASSERT_NE(before, "20");
    const CliRun write =
        RunCli(model, Args("--simulate 3 --password Kordel --lang en write transmitpower=20"), {}, nullptr,
               folder.path());
    ASSERT_EQ(write.status, kExitSuccess) << write.err.toStdString();

    QList<UnitRecord> records = AllRecords(folder.path());
    QList<UnitRecord> writes = OfKind(records, UnitRecord::kWrite);
    ASSERT_EQ(writes.size(), 1);
    const UnitRecord w = writes.first();
    EXPECT_EQ(w.outcome, UnitRecord::kDone);
    EXPECT_EQ(w.source, UnitRecord::kTyped);
    ASSERT_EQ(w.changes.size(), 1);
    EXPECT_EQ(w.changes.first().name, "TransmitPower");
    EXPECT_EQ(w.changes.first().oldValue, before);
    EXPECT_EQ(w.changes.first().newValue, "20");
    EXPECT_FALSE(w.journal.isEmpty());
    ASSERT_FALSE(w.backup.isEmpty());
    // The backup path stored in the record must be the same text the command printed on stderr,
    // which is how a user finds the file to restore.
    EXPECT_TRUE(write.err.contains(w.backup)) << write.err.toStdString();
    // Taking the backup before the write leaves a record of kind backup of its own, besides the
    // write record.
    EXPECT_EQ(OfKind(records, UnitRecord::kBackup).size(), 1);

    const CliRun restore = RunCli(model, Args("--simulate 3 --password Kordel --lang en restore " + w.backup),
                                  {}, nullptr, folder.path());
    ASSERT_EQ(restore.status, kExitSuccess) << restore.err.toStdString();
    records = AllRecords(folder.path());
    const QList<UnitRecord> restores = OfKind(records, UnitRecord::kRestore);
    ASSERT_EQ(restores.size(), 1);
    EXPECT_EQ(restores.first().outcome, UnitRecord::kDone);
    EXPECT_EQ(restores.first().source, UnitRecord::kFromBackup);
    EXPECT_EQ(restores.first().sourceFile, w.backup);
    ASSERT_FALSE(w.serial.isEmpty());
    RecordKeeper keeper(folder.path(), QString());
    QString error;
    ASSERT_TRUE(keeper.Open(&error));
    // History is looked up by the serial taken from the write record, so both the write and the
    // later restore must carry the same serial.
    EXPECT_EQ(OfKind(keeper.History(w.serial, &error), UnitRecord::kWrite).size(), 1);
    EXPECT_EQ(OfKind(keeper.History(w.serial, &error), UnitRecord::kRestore).size(), 1);
}

// A records file that cannot be used: exit status 5 naming the file, and the transmitter never gets
// the write.
TEST(CliWriteRecords, AnUnusableRecordsFileSendsNothing) {
    TransmitterModel model(3);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("records.sqlite");
    // A directory with the records file's name makes the path unusable as a file while the folder
    // itself stays writable.
    ASSERT_TRUE(QDir().mkpath(path));
    const CliRun write =
        RunCli(model, Args("--simulate 3 --password Kordel --lang en write transmitpower=20"), {}, nullptr,
               folder.path());
    EXPECT_EQ(write.status, kExitFileUnusable) << write.err.toStdString();
    // The message names the path with native separators, so the expectation is built with
    // toNativeSeparators to pass on any platform.
    EXPECT_TRUE(write.err.contains(QDir::toNativeSeparators(path))) << write.err.toStdString();
    // Only reads may have happened: the records file is checked before any packet of the write
    // goes out.
    const std::vector<int> types = RequestTypes(model);
    EXPECT_TRUE(
        std::all_of(types.begin(), types.end(), [](int t) { return t == PacketType::DownloadRequest; }));
}

}  // namespace

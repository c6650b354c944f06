#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "files/WriteJournal.h"
#include "lang/CaptionTable.h"
#include "params/WriteRig.h"
#include "records/RecordKeeper.h"

namespace {

using P = ParamCatalog::Slot;

QList<UnitRecord> RecordsOf(MainLogic& logic, const QString& serial) {
    QString error;
    RecordKeeper* keeper = logic.OpenRecords(&error);
    EXPECT_NE(keeper, nullptr) << error.toStdString();
    if (!keeper) return {};
    QList<UnitRecord> records = keeper->History(serial, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return records;
}

QString SerialOf(const MainLogic& logic) {
    const auto serial = MainLogic::SerialNumberOf(logic.shadow.DeviceValues, logic.shadow.DeviceConfigID);
    EXPECT_TRUE(serial.has_value());
    return serial ? serial->text : QString();
}

QList<UnitRecord> OfKind(const QList<UnitRecord>& records, const char* kind) {
    QList<UnitRecord> found;
    for (const UnitRecord& r : records)
        if (r.kind == QLatin1String(kind)) found.append(r);
    return found;
}

// A typed edit written: one write record with the device's old value and the new one, done, naming
// its backup and journal entry; the backup before it is a record of its own.
TEST(WriteRecords, ATypedWriteLeavesOneRecordWithOldAndNewValue) {
    WriteRig rig(3, 40);
    const QString before = rig.logic.shadow.DeviceValues[P::ShutdownDelay];
    ASSERT_NE(before, "900");
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
    rig.logic.shadow.ParamTyped[P::ShutdownDelay] = true;
    rig.logic.cmdConfigWrite();
    ASSERT_TRUE(rig.WasWritten(UploadOf(P::ShutdownDelay))) << rig.dialogs.Texts().join("|").toStdString();

    const QList<UnitRecord> records = RecordsOf(rig.logic, SerialOf(rig.logic));
    const QList<UnitRecord> writes = OfKind(records, UnitRecord::kWrite);
    ASSERT_EQ(writes.size(), 1);
    const UnitRecord& w = writes.first();
    EXPECT_EQ(w.outcome, UnitRecord::kDone);
    EXPECT_EQ(w.source, UnitRecord::kTyped);
    EXPECT_EQ(w.level, 40);
    EXPECT_EQ(w.configId, 3);
    EXPECT_EQ(w.toolVersion, rig.logic.meta.MetaInfo2);
    EXPECT_EQ(QDir(w.dataFolder), QDir(rig.settingsDir.path()));
    ASSERT_EQ(w.changes.size(), 1);
    EXPECT_EQ(w.changes.first().name, "ShutdownDelay");
    EXPECT_EQ(w.changes.first().oldValue, before);
    EXPECT_EQ(w.changes.first().newValue, "900");
    EXPECT_EQ(w.backup, rig.logic.writer.LastBackup());
    EXPECT_EQ(w.journal, rig.logic.journalRecorder.Current().id);
    EXPECT_EQ(w.started, SimRig::kNow.toUTC());
    EXPECT_FALSE(w.hash.isEmpty());

    const QList<UnitRecord> backups = OfKind(records, UnitRecord::kBackup);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(QDir::toNativeSeparators(backups.first().backup), w.backup);
}

// A file from the backup folder written back is a restore from a backup; any other file is named
// with its checksum; extended data blocks are listed with their sizes.
TEST(WriteRecords, AFileWriteNamesTheFileAndABackupWrittenBackIsARestore) {
    WriteRig rig(3, 60);
    // A loaded file replaces the values read: the unit is read again before the write, as on the desktop.
    rig.logic.BackupReadsDevice = true;
    const QString serial = SerialOf(rig.logic);
    const QString file = rig.settingsDir.filePath("Plant.scd");
    ASSERT_TRUE(rig.logic.WriteBackupFile(file));
    ASSERT_TRUE(rig.logic.LoadConfigFile(file));
    rig.logic.file.strDisplay_tableImage = QByteArray(12, 'e');
    rig.logic.file.ExtDataLocked = false;
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();
    const QString backup = rig.logic.writer.LastBackup();
    ASSERT_FALSE(backup.isEmpty()) << rig.dialogs.Texts().join("|").toStdString();

    ASSERT_TRUE(rig.logic.LoadConfigFile(backup));
    rig.logic.cmdConfigWrite();

    const QList<UnitRecord> records = RecordsOf(rig.logic, serial);
    const QList<UnitRecord> writes = OfKind(records, UnitRecord::kWrite);
    const QList<UnitRecord> restores = OfKind(records, UnitRecord::kRestore);
    ASSERT_EQ(writes.size(), 1);
    ASSERT_EQ(restores.size(), 1);
    EXPECT_EQ(writes.first().source, UnitRecord::kFile);
    EXPECT_EQ(QDir::fromNativeSeparators(writes.first().sourceFile), QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(writes.first().sourceCrc.size(), 8);
    ASSERT_EQ(writes.first().blocks.size(), 1);
    EXPECT_EQ(writes.first().blocks.first().name, "DISPLAY_TABLE");
    EXPECT_EQ(writes.first().blocks.first().size, 12);
    EXPECT_EQ(restores.first().source, UnitRecord::kFromBackup);
    EXPECT_EQ(QFileInfo(restores.first().sourceFile).fileName(), QFileInfo(backup).fileName());
    // The file saved by hand, the automatic one before each write.
    EXPECT_EQ(OfKind(records, UnitRecord::kBackup).size(), 3);
}

// The adapter pulled out during the parameters: the record says failed and why.
TEST(WriteRecords, ALostLinkLeavesAFailedRecord) {
    WriteRig rig(3, 40);
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
    rig.port.faults().portLostAt =
        rig.port.requestsReceived() + 5 + 2;  // detection, ConfigEnable, the Upload
    const QString serial = SerialOf(rig.logic);
    rig.logic.cmdConfigWrite();

    const QList<UnitRecord> writes = OfKind(RecordsOf(rig.logic, serial), UnitRecord::kWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.first().outcome, UnitRecord::kFailed);
    EXPECT_FALSE(writes.first().outcomeDetail.isEmpty());
}

// A plant database that cannot be reached does not fail the write: the record stays local, waiting,
// and the status bar says so.
TEST(WriteRecords, AnUnreachablePlantDatabaseIsOnlyNoted) {
    WriteRig rig(3, 40);
    rig.logic.SetRecordsUrl(QStringLiteral("postgresql://velmora@127.0.0.1:1/records"));
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
    rig.logic.cmdConfigWrite();

    EXPECT_TRUE(rig.WasWritten(UploadOf(P::ShutdownDelay)));
    EXPECT_EQ(rig.dialogs.shown.back().text, FinalMessage(rig.logic));
    ASSERT_FALSE(rig.view.statusMessages.isEmpty());
    EXPECT_TRUE(rig.view.statusMessages.back().startsWith(
        Caption("records.centralWaiting", 0).section(QLatin1Char('%'), 0, 0)))
        << rig.view.statusMessages.join("|").toStdString();
    QString error;
    EXPECT_GE(rig.logic.OpenRecords(&error)->Waiting(&error), 1);
}

// A records file that cannot be used stops the write before its first packet, with a message naming
// the file; neither the device nor the journal hears of the write.
TEST(WriteRecords, AnUnusableRecordsFileSendsNothing) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> spoil;
    };
    const Case cases[] = {
        {"foreign file",
         [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray("not a database, just some text that is long enough to look like a header\n")
                         .repeated(64));
         }},
        {"a folder in its place", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRig rig(3, 40);
        const QString path = QDir(rig.settingsDir.path()).filePath("records.sqlite");
        c.spoil(path);
        rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
        rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
        rig.logic.cmdConfigWrite();

        EXPECT_TRUE(rig.Written().empty());
        EXPECT_TRUE(rig.Titles().contains(Caption("msg.records.file.title", 0)))
            << rig.dialogs.Texts().join("|").toStdString();
        EXPECT_TRUE(rig.dialogs.Texts().join("|").contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(WriteJournal(rig.logic.JournalFolder()).OpenEntries().open.isEmpty());
    }
}

// The journal cannot be stored after the record's start was: the record says the write failed
// before anything was sent, and no journal entry is left open.
TEST(WriteRecords, AJournalThatCannotBeStoredLeavesAFailedRecordAndSendsNothing) {
    WriteRig rig(3, 40);
    const QString blocked = rig.settingsDir.filePath("journal-is-a-file");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    rig.logic.JournalFolderOverride = blocked;
    rig.logic.shadow.ShadowValues[P::ShutdownDelay] = "900";
    rig.logic.shadow.ParamModified[P::ShutdownDelay] = true;
    rig.logic.cmdConfigWrite();

    EXPECT_TRUE(rig.Written().empty());
    const QList<UnitRecord> writes = OfKind(RecordsOf(rig.logic, SerialOf(rig.logic)), UnitRecord::kWrite);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.first().outcome, UnitRecord::kFailed);
    EXPECT_TRUE(writes.first().changes.isEmpty());
    EXPECT_EQ(writes.first().outcomeDetail, Caption("records.notStarted", 0));
}

}  // namespace

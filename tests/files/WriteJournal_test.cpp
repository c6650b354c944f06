/*
 * Checks the write journal. Create gives an entry an id from its start time and serial and stores
 * it as a JSON file in the folder. Store rewrites that file in place, and Find reads one entry
 * back by id. OpenEntries lists the entries still open and names the files that fail to read as an
 * entry. SameUnit decides whether an entry belongs to a given unit.
 */
#include "files/WriteJournal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

JournalEntry SampleEntry() {
    // Every field is set, so comparing the JSON of an entry read back covers all of them.
    JournalEntry e;
    e.serial = QStringLiteral("98 2000 0005");
    e.configId = 3;
    e.productionNumber = QStringLiteral("4294967295");
    e.systemAddress = QStringLiteral("5");
    e.oemCode = QStringLiteral("0");
    e.prodGrp = QStringLiteral("98");
    e.values = {{QStringLiteral("ShutdownDelay"), QStringLiteral("600")},
                {QStringLiteral("Name"), QString()}};
    e.blocks = {QStringLiteral("INTERPRETER"), QStringLiteral("DISPLAY_TABLE")};
    e.lastBlock = QStringLiteral("INTERPRETER");
    e.backup = QStringLiteral("/data/backups/Backup_98-2000-0005_20260517-093000.scd");
    e.started = QDateTime(QDate(2026, 5, 17), QTime(9, 30, 0));
    e.toolVersion = QStringLiteral("3.1.0");
    e.level = 40;
    e.phase = QStringLiteral("parameters");
    return e;
}

void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(WriteJournal, EntriesAreStoredWholeUpdatedInPlaceAndReadBackAsWritten) {
    QTemporaryDir dir;
    WriteJournal journal(dir.filePath(QStringLiteral("journal")));
    JournalEntry e = SampleEntry();
    ASSERT_TRUE(journal.Create(e, nullptr));
    // The id is the start time as yyyyMMdd-HHmmss, followed by the serial with its blanks turned
    // into dashes.
    EXPECT_EQ(e.id, "20260517-093000-98-2000-0005");
    JournalEntry second = SampleEntry();  // same unit, same second: a name of its own
    ASSERT_TRUE(journal.Create(second, nullptr));
    // A clashing id gets "-2" appended, so the first entry is not overwritten.
    EXPECT_EQ(second.id, "20260517-093000-98-2000-0005-2");

    e.phase = QStringLiteral("flash");
    ASSERT_TRUE(journal.Store(e, nullptr));
    const std::optional<JournalEntry> back = journal.Find(e.id);
    ASSERT_TRUE(back);
    // Comparing the JSON text checks every field at once.
    EXPECT_EQ(JournalEntryJson(*back), JournalEntryJson(e));
    EXPECT_EQ(QDir(journal.Path()).entryList(QDir::Files).size(), 2);  // no temporary left behind

    second.open = false;
    ASSERT_TRUE(journal.Store(second, nullptr));
    const WriteJournal::Listing listing = journal.OpenEntries();
    // Storing the second entry as closed drops it from the open list.
    ASSERT_EQ(listing.open.size(), 1);
    EXPECT_EQ(listing.open.first().id, e.id);
    EXPECT_TRUE(listing.damaged.isEmpty());
    // Ids come from the command line too: nothing outside the folder is ever read.
    EXPECT_FALSE(journal.Find(QStringLiteral("../journal/") + e.id));
}

TEST(WriteJournal, ADamagedEntryIsNamedAndSkippedNeverTrusted) {
    QTemporaryDir dir;
    WriteJournal journal(dir.path());
    JournalEntry good = SampleEntry();
    ASSERT_TRUE(journal.Create(good, nullptr));
    const QByteArray json = JournalEntryJson(good);

    // Each damaged file breaks one rule: the text is cut short, a field is renamed, a number is
    // stored as text, an entry sits under a name not its own, or the file has no bytes.
    QByteArray missingPhase = json;
    missingPhase.replace("\"phase\"", "\"phaze\"");
    QByteArray wrongType = json;
    wrongType.replace("\"configId\": 3", "\"configId\": \"3\"");
    const struct {
        const char* file;
        QByteArray bytes;
    } damaged[] = {
        {"a-cut-short.json", json.left(json.size() / 2)},
        {"b-missing-field.json", missingPhase},
        {"c-wrong-type.json", wrongType},
        {"d-copied.json", json},  // a whole entry under another entry's name
        {"e-empty.json", QByteArray()},
    };
    // The damaged names are expected in the alphabetical order of these file names.
    for (const auto& d : damaged) WriteRaw(dir.filePath(QString::fromLatin1(d.file)), d.bytes);

    const WriteJournal::Listing listing = journal.OpenEntries();
    ASSERT_EQ(listing.open.size(), 1);
    EXPECT_EQ(listing.open.first().id, good.id);
    EXPECT_EQ(listing.damaged, (QStringList{"a-cut-short.json", "b-missing-field.json", "c-wrong-type.json",
                                            "d-copied.json", "e-empty.json"}));
    // The copied file counts as damaged, so Find does not return it under its own name either.
    EXPECT_FALSE(journal.Find(QStringLiteral("d-copied")));
}

TEST(WriteJournal, AUnitIsMatchedBySerialOrWithoutOneByConfigIdAndProductionNumber) {
    // An entry with a serial matches on the serial alone. One without a serial matches only when
    // the given serial is empty too and both ConfigID and production number agree.
    JournalEntry withSerial = SampleEntry();
    JournalEntry without = SampleEntry();
    without.serial.clear();
    const struct {
        const JournalEntry& entry;
        const char* serial;
        int configId;
        const char* production;
        bool same;
    } cases[] = {
        {withSerial, "98 2000 0005", 3, "4294967295", true},
        {withSerial, "98 2000 0005", 52, "1", true},  // the serial decides, whatever else changed
        {withSerial, "98 2000 0006", 3, "4294967295", false},
        {withSerial, "", 3, "4294967295", false},
        {without, "", 3, "4294967295", true},
        {without, "", 3, "4294967294", false},
        {without, "", 52, "4294967295", false},
        {without, "98 2000 0005", 3, "4294967295", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            c.entry.SameUnit(QString::fromLatin1(c.serial), c.configId, QString::fromLatin1(c.production)),
            c.same)
            << c.serial << " " << c.configId << " " << c.production;
}

TEST(WriteJournal, AFolderThatCannotBeWrittenIsRefusedWithItsReason) {
    QTemporaryDir dir;
    const QString inTheWay = dir.filePath(QStringLiteral("journal"));
    WriteRaw(inTheWay, "a file, not a folder");
    WriteJournal journal(inTheWay);
    JournalEntry e = SampleEntry();
    QString reason;
    // A file in place of the folder makes Create fail and give a reason.
    EXPECT_FALSE(journal.Create(e, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

}  // namespace

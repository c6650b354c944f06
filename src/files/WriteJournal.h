#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One write as the journal keeps it: enough to name the unit, to write the plan again, to find the
// backup, and how far the write got.
struct JournalEntry {
    QString id;      // the file's name without ".json"
    QString serial;  // as the serial-number field shows it; empty when the unit has none
    int configId = 0;
    QString productionNumber;
    QString systemAddress;
    QString oemCode;
    QString prodGrp;
    QList<QPair<QString, QString>> values;  // parameter name, planned value
    QStringList blocks;                     // planned extended-data blocks, in order
    QString lastBlock;                      // the last block completed
    QString backup;
    QDateTime started;
    QString toolVersion;
    int level = 0;
    QString phase;
    bool open = true;
    QString outcome;  // set when the write ended, open or not

    // Whether the entry is of the unit: by serial number, or, for a unit without one, by ConfigID
    // and production number.
    bool SameUnit(const QString& unitSerial, int unitConfigId, const QString& unitProductionNumber) const;
};

// The entry as stored, and back. Pure; a text that is not a complete entry gives nothing.
QByteArray JournalEntryJson(const JournalEntry& entry);
std::optional<JournalEntry> ParseJournalEntry(const QByteArray& json);

// The folder of journal entries, one small file per write, each written whole or not at all.
class WriteJournal {
  public:
    // `path` empty: the default below.
    explicit WriteJournal(const QString& path = QString());
    // Velmora/journal in the platform's application-data folder, beside the backups.
    static QString DefaultPath();
    // The journal folder beside a backup folder.
    static QString BesideBackups(const QString& backupFolder);

    const QString& Path() const { return path_; }
    // Creates the folder when needed and checks that a file can be created in it.
    bool Prepare(QString* error) const;
    // Stores a new entry under a new id (filled in), named by the time and the unit.
    bool Create(JournalEntry& entry, QString* error);
    // Replaces the stored entry of the same id.
    bool Store(const JournalEntry& entry, QString* error) const;

    struct Listing {
        QList<JournalEntry> open;  // oldest first
        QStringList damaged;       // file names of entries that cannot be read
    };
    Listing OpenEntries() const;
    // The open entries of one unit (see JournalEntry::SameUnit), oldest first.
    QList<JournalEntry> OpenEntriesOf(const QString& serial, int configId,
                                      const QString& productionNumber) const;
    // The stored entry `id`, when it can be read.
    std::optional<JournalEntry> Find(const QString& id) const;

  private:
    QString FilePath(const QString& id) const;
    QString path_;
};

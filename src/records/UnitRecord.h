#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One changed parameter as a record keeps it.
struct RecordChange {
    QString name;
    QString oldValue;  // the unit's value before the write; empty when it was not read
    QString newValue;
};

// One extended-data block sent.
struct RecordBlock {
    QString name;
    qint64 size = 0;
};

// One write, restore, station unit or backup, as it is recorded: who, where, which unit, from what,
// what changed, how it ended. The chain fields are filled in by the book that stores it.
struct UnitRecord {
    // Kinds, as stored.
    static constexpr const char* kWrite = "write";
    static constexpr const char* kRestore = "restore";
    static constexpr const char* kStation = "station";
    static constexpr const char* kBackup = "backup";
    // Sources, as stored.
    static constexpr const char* kTyped = "typed";
    static constexpr const char* kFile = "file";
    static constexpr const char* kFromBackup = "backup";
    // Outcomes, as stored.
    static constexpr const char* kDone = "done";
    static constexpr const char* kReadBackDifferences = "readback-differences";
    static constexpr const char* kFailed = "failed";
    static constexpr const char* kInterrupted = "interrupted";

    QString id;  // UUID without braces
    QString kind;
    QString station;     // host name
    QString dataFolder;  // the station's data folder
    QString toolVersion;
    int level = 0;
    QString osUser;
    // The unit.
    QString serial;  // as the serial-number field shows it; empty when the unit has none
    QString systemAddress;
    QString oemCode;
    QString prodGrp;
    QString productionNumber;
    int configId = 0;
    // Where the values came from.
    QString source;
    QString sourceFile;  // file name, for a file or a backup
    QString sourceCrc;   // the file's CRC as it stands in it
    QList<RecordChange> changes;
    QList<RecordBlock> blocks;
    // How it ended.
    QString outcome;
    QString outcomeDetail;  // why it failed, or which values read back differently
    QString backup;         // the backup made before the write
    QString journal;        // the journal entry's id
    QDateTime started;      // UTC
    qint64 durationMs = 0;
    // The chain, per station: filled in when the record is appended.
    qint64 sequence = 0;
    QString previousHash;  // hex SHA-256 of the station's previous record; empty for the first
    QString hash;          // hex SHA-256 of this record's canonical content and previousHash
};

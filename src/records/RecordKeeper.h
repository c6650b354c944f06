#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

#include "records/UnitRecord.h"

// What a records search asks for; an empty field does not restrict.
struct RecordQuery {
    QString serial;
    QDate from;  // inclusive, local date of `started`
    QDate to;    // inclusive
    QString outcome;
};

// What `Verify` found: every chain whole, or the first record that does not match.
struct ChainCheck {
    bool ok = true;
    QString database;  // "local" or "central", where the first mismatch is
    QString recordId;  // its id, or the id of the record after a gap
    QString reason;    // plain words: content changed, link to the previous record broken, missing
    qint64 recordsChecked = 0;
};

// The records of one station: the local SQLite file `records.sqlite` in the data folder, first, and a
// plant's central PostgreSQL, when one is configured, as second witness. The one interface the
// programs use; it reports failures by return value and message, never by exception.
class RecordKeeper {
  public:
    // `dataFolder`: the folder that holds records.sqlite (beside backups/ and journal/).
    // `centralUrl`: "postgresql://..." or empty for none.
    RecordKeeper(QString dataFolder, QString centralUrl);
    ~RecordKeeper();
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    // The local file's path.
    QString LocalPath() const;
    // Opens (creates, migrates) the local database and closes a pending entry left by an interrupted
    // write as "interrupted". False: `error` names the file and says why; nothing may be sent then.
    bool Open(QString* error);
    // Before a write's first packet: stores its pending entry. False: nothing may be sent.
    bool Begin(const UnitRecord& start, QString* error);
    // When the write ended, however: the record (same id as Begin's) joins the station's chain and
    // its pending entry goes. Then it, and any record still waiting, is sent to the central database;
    // when that fails the records wait and `centralNote` says why (not an error of the write).
    bool Finish(const UnitRecord& record, QString* error, QString* centralNote = nullptr);
    // A record without a pending stage (a backup made).
    bool Append(const UnitRecord& record, QString* error, QString* centralNote = nullptr);
    // A unit's records, newest first: from the central database when configured, else the local one.
    QList<UnitRecord> History(const QString& serial, QString* error);
    // Records matching a query, newest first, from where History reads.
    QList<UnitRecord> Search(const RecordQuery& query, QString* error);
    // Sends every record not yet in the central database, in chain order, each once. Returns how
    // many were sent, -1 on failure (`error` says why; the records keep waiting).
    int Sync(QString* error);
    // How many records wait for the central database.
    int Waiting(QString* error);
    // Checks every chain of the local database and, when configured, of the central one.
    ChainCheck Verify(QString* error);

  private:
    struct Books;
    std::unique_ptr<Books> books_;
};

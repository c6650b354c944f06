#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "records/ChainWalk.h"
#include "records/RecordKeeper.h"
#include "records/SqlConnection.h"
#include "records/UnitRecord.h"

// A record as it waits to be sent: its stored row and the book it comes from.
struct WaitingRecord {
    StoredRow row;
    QString outcome;
};

// The station's own records: one SQLite file, written by several processes and threads at once.
class LocalBook {
  public:
    explicit LocalBook(QString path);

    QString Path() const { return path_; }
    // The book's own id, fixed when the file was created; chains are told apart by it centrally.
    QString BookId() const { return bookId_; }

    // Refuses a foreign, damaged or locked file before writing to it; creates or migrates ours.
    bool Open(QString* error);
    bool StorePending(const UnitRecord& start, QString* error);
    // The pending entries' starts, oldest first.
    QList<UnitRecord> Pending(QString* error);
    // Appends to the station's chain (fills sequence, previousHash, hash) and drops a pending entry of
    // the same id, in one transaction that waits for other writers. With `onlyIfPending` set the
    // record is stored only while its pending entry is still there (false `*stored` otherwise).
    bool Append(UnitRecord& record, bool onlyIfPending, bool* stored, QString* error);
    QList<UnitRecord> Find(const RecordQuery& query, QString* error);
    // Records not yet in the central book, in the order they were appended.
    QList<WaitingRecord> Unsent(int limit, QString* error);
    int CountUnsent(QString* error);
    bool MarkSent(const QStringList& ids, QString* error);
    ChainCheck Verify(QString* error);

  private:
    bool CheckOurs(QString* error);
    bool SwitchToWal(QSqlQuery& query, QString* error);
    bool Migrate(QString* error);
    QString Named(const QString& why) const;

    QString path_;
    QString bookId_;
    SqlConnection connection_;
};

#pragma once

#include <QList>
#include <QString>

#include "records/LocalBook.h"
#include "records/RecordKeeper.h"
#include "records/SqlConnection.h"

// A plant's PostgreSQL database, the second witness: every station's chains, sent from the stations'
// local books. It creates and migrates its own tables on first contact; messages never show the
// password.
class CentralBook {
  public:
    explicit CentralBook(QString url);

    // Stores the records of one local book, in the order given, in one transaction; a record that is
    // already there (same id) is left as it is.
    bool Insert(const QString& bookId, const QList<WaitingRecord>& records, QString* error);
    QList<UnitRecord> Find(const RecordQuery& query, QString* error);
    ChainCheck Verify(QString* error);

  private:
    // Connects (again, after a lost connection) and makes sure the tables are there.
    bool Connect(QString* error);
    bool Migrate(QString* error);
    void Drop();
    // Runs `work` on the connection; once more on a new connection when an old one fails.
    template <typename Work>
    bool WithConnection(Work work, QString* error);
    QString Named(const QString& why) const;

    QString url_;
    SqlConnection connection_;
    bool ready_ = false;
};

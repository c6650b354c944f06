#pragma once

#include <QByteArray>
#include <QString>

// One stored record as both books keep it: the indexed columns beside the content that was hashed.
struct StoredRow {
    QString chain;  // which chain it belongs to (book, station and data folder)
    QString id;
    QString station;
    QString dataFolder;
    qint64 sequence = 0;
    QString serial;
    QString started;
    QByteArray content;
    QString previousHash;
    QString hash;
};

// Walks the rows of a book in chain order (by chain, then sequence) and says, for each, why it does
// not belong where it stands.
class ChainWalk {
  public:
    // Empty when the row matches its content, its hash and its predecessor.
    QString Check(const StoredRow& row);

  private:
    QString chain_;
    qint64 sequence_ = 0;
    QString hash_;
};

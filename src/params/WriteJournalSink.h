#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a write is about to do, for the journal kept of it: enough to name the unit, to write the
// plan again and to find the backup.
struct WritePlan {
    int configId = 0;
    // The unit's identity as the device reported it (decimal texts; empty when not read).
    QString systemAddress;
    QString oemCode;
    QString prodGrp;
    QString productionNumber;
    QList<QPair<QString, QString>> values;  // parameter name, value sent
    QStringList blocks;                     // extended-data blocks to be sent, in order
    QString backup;
    int level = 0;
    // For the record of the write: what it sends, each with the device's value before it (empty when
    // not known), and the size of every block in `blocks`, in bytes.
    struct Change {
        QString name;
        QString deviceValue;
        QString newValue;
    };
    QList<Change> changes;
    QList<qint64> blockSizes;
};

// Told by the write procedure what happens, in the order it happens, so that a write cut short
// (lost link, crash, power cut) is remembered and named at the unit's next detection.
class WriteJournalSink {
  public:
    // The phases, as stored.
    static constexpr const char* kStarted = "started";
    static constexpr const char* kBlock = "block";  // followed by a blank and the block's name
    static constexpr const char* kParameters = "parameters";
    static constexpr const char* kFlash = "flash";
    static constexpr const char* kReset = "reset";
    static constexpr const char* kReadBack = "readback";

    virtual ~WriteJournalSink() = default;
    // Before the first packet. False: the entry could not be stored, the user has been told, and the
    // write sends nothing.
    virtual bool WriteStarting(const WritePlan& plan) = 0;
    virtual void PhaseReached(const QString& phase) = 0;
    virtual void BlockCompleted(const QString& block) = 0;
    // `complete` closes the entry; otherwise it stays open with the outcome.
    virtual void WriteEnded(bool complete, const QString& outcome) = 0;

    // How a write ended, for a sink that tells the ways apart. The procedure calls WriteEndedAs; by
    // default it is WriteEnded, complete only when done.
    enum class WriteEnd { Done, ReadBackDifferences, Failed };
    virtual void WriteEndedAs(WriteEnd end, const QString& outcome) {
        WriteEnded(end == WriteEnd::Done, outcome);
    }
    // After this sink's WriteStarting succeeded, another sink refused the write: nothing was sent.
    virtual void WriteNotStarted() {}
};

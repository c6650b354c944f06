#pragma once

#include <QByteArray>
#include <QList>

#include "link/PacketQueue.h"

// The transfer engine's table, private to it: nothing else may change a field.
struct TransferState {
    PacketQueue TxQueue;
    QByteArray TxPacket;
    bool TransferActive = false;
    qint32 TimeoutCounter = 0;  // nominal ms waited for the answer to TxPacket; 0 = none awaited
    QByteArray RxBuffer;
    qint32 TxPacketCount = 0;
    bool AutoResetPending = false;
    bool SuppressTimeoutMessage = false;
    bool StopOnRefusal = false;

    // Matching answers to requests. TxPacket stays open from its send until its answer comes or another
    // packet is sent; a time-out does not close it, so a late answer still counts.
    bool RequestOpen = false;
    int TryCount = 0;            // sends of TxPacket so far
    bool RetryPending = false;   // TxPacket goes out again at the pump's next step
    bool RetriesAllowed = true;  // detection asks once: no answer there means no device
    static constexpr int kMaxTries = 3;
    // Lists fed by traffic keep at most this many entries; the counts keep counting.
    static constexpr qsizetype kMaxListed = 64;

    // What went wrong since the last ClearOutcome(): no command may report success over these.
    bool TimeoutOccurred = false;
    QList<QByteArray> RefusedRequests;  // answered with OperationFailed, ChkError or UnknownResponse
    qint64 RefusedCount = 0;
    QList<QByteArray> MissingRequests;  // given up without an answer, or discarded after a time-out
    qint64 MissingCount = 0;
    qint64 StrayCount = 0;  // frames that answered nothing in flight

    void ClearOutcome();
    void NoteRefused(const QByteArray& request);
    void NoteMissing(const QByteArray& request);
    // Everything still queued will never be sent: it counts as missing.
    void NoteQueueDiscarded();
    // The answer to a request that was given up came after all.
    void NoteLateAnswer(const QByteArray& request);
    // Stops the transfer and closes the request in flight, so that nothing arriving later is taken.
    void Abandon();

    // Nothing is being sent or awaited.
    bool Idle() const { return !TransferActive && TimeoutCounter == 0 && !RetryPending; }
    // Every request queued since ClearOutcome() got its answer (a refusal counts as one).
    bool AllAnswered() const { return Idle() && TxQueue.IsEmpty() && !RequestOpen && MissingCount == 0; }
    // ... and none was refused.
    bool Complete() const { return AllAnswered() && RefusedCount == 0; }
};

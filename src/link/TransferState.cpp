/*
 * Keeps a transfer's outcome record. The refused and missing counts keep growing, but their lists
 * stop at kMaxListed entries, so a long faulty transfer cannot grow them without bound.
 * ClearOutcome resets only the outcome fields and leaves the queue and the request in flight
 * alone. Abandon and NoteQueueDiscarded both empty the send queue.
 */
#include "link/TransferState.h"

#include "link/LinkConstants.h"

void TransferState::ClearOutcome() {
    TimeoutOccurred = false;
    RefusedRequests.clear();
    RefusedCount = 0;
    MissingRequests.clear();
    MissingCount = 0;
    StrayCount = 0;
}

void TransferState::NoteRefused(const QByteArray& request) {
    ++RefusedCount;
    if (RefusedRequests.size() < kMaxListed) RefusedRequests.append(request);
}

void TransferState::NoteMissing(const QByteArray& request) {
    ++MissingCount;
    if (MissingRequests.size() < kMaxListed) MissingRequests.append(request);
}

void TransferState::NoteQueueDiscarded() {
    const QByteArray queued = TxQueue.Contents();
    for (qsizetype p = 0; p + Link::kPacketLength <= queued.size(); p += Link::kPacketLength) {
        if (MissingRequests.size() >= kMaxListed) {
            // Once the list is full, the rest is counted in one step: with 10 whole packets left
            // from p, MissingCount grows by 10.
            MissingCount += (queued.size() - p) / Link::kPacketLength;
            break;
        }
        NoteMissing(queued.mid(p, Link::kPacketLength));
    }
    TxQueue.Clear();
}

void TransferState::NoteLateAnswer(const QByteArray& request) {
    if (MissingRequests.removeOne(request)) --MissingCount;
}

void TransferState::Abandon() {
    TransferActive = false;
    TxQueue.Clear();
    TimeoutCounter = 0;
    RetryPending = false;
    RequestOpen = false;
}

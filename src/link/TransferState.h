#pragma once

#include "link/PacketQueue.h"

#include <QByteArray>
#include <QList>

// The pump's table: one instance for the whole run.
struct TransferState {
    PacketQueue TxQueue;
    QByteArray TxPacket;
    bool TransferActive = false;
    qint32 TimeoutCounter = 0;  // nominal ms waited for the answer to TxPacket; 0 = none awaited
    QByteArray RxBuffer;
    qint32 TxPacketCount = 0;
    bool AutoResetPending = false;
    bool SuppressTimeoutMessage = false;

    // What went wrong since the last ClearOutcome(): a write must never report success over these.
    bool TimeoutOccurred = false;
    QList<QByteArray> RefusedRequests;  // request packets answered with OperationFailed, ChkError or UnknownResponse
    void ClearOutcome() {
        TimeoutOccurred = false;
        RefusedRequests.clear();
    }
};

// The one way to queue a packet: type, index (little-endian), subindex, data padded/cut to 4 bytes.
void SendPacket(TransferState& transfer, int type, int index, int subindex, const QByteArray& data = {});

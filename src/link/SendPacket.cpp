/*
 * Only queues one packet for the pump; nothing is written here.
 */
#include "link/PacketAccess.h"
#include "link/TransferState.h"

void SendPacket(TransferState& transfer, int type, int index, int subindex, const QByteArray& data) {
    transfer.TxQueue.Append(MakePacket(type, index, subindex, data));
}

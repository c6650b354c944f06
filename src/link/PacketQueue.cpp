#include "link/PacketQueue.h"

#include "link/LinkConstants.h"

void PacketQueue::Append(const QByteArray& packet) { bytes_.append(packet); }

void PacketQueue::Clear() {
    bytes_.clear();
    head_ = 0;
}

QByteArray PacketQueue::Front() const { return bytes_.mid(head_, Link::kPacketLength); }

void PacketQueue::DropFront() {
    head_ = std::min(bytes_.size(), head_ + Link::kPacketLength);
    // Compact once the consumed part dominates, keeping the amortised cost per packet constant.
    if (head_ == bytes_.size()) {
        Clear();
    } else if (head_ > 4096 && head_ * 2 > bytes_.size()) {
        bytes_.remove(0, head_);
        head_ = 0;
    }
}

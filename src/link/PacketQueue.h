#pragma once

#include <QByteArray>

// The transmit queue: whole 8-byte packets, oldest first. Taking a packet off the front is O(1)
// (a read position instead of moving the rest), so a 4 MB image costs the same per packet at the
// start and at the end of the queue.
class PacketQueue {
  public:
    void Append(const QByteArray& packet);
    void Clear();
    bool IsEmpty() const { return Length() == 0; }
    // Characters still queued (8 per packet).
    qsizetype Length() const { return bytes_.size() - head_; }
    // The first 8 characters (fewer, or none, when the queue is shorter).
    QByteArray Front() const;
    // Drops the first 8 characters.
    void DropFront();
    // Everything still queued, as one byte string (inspection and tests).
    QByteArray Contents() const { return bytes_.mid(head_); }

  private:
    QByteArray bytes_;
    qsizetype head_ = 0;
};

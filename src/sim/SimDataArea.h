#pragma once

#include <QByteArray>
#include <bitset>
#include <map>
#include <optional>

#include "sim/SimPacket.h"

// One extended-data area of the transmitter (display data, frequency table, interpreter image):
// whatever Upload packets put there, kept by index and subindex so tests can inspect it. Stored in
// pages of 256 slots, so a multi-megabyte interpreter image costs one small page per index.
class SimDataArea {
  public:
    SimDataArea(int firstIndex, int lastIndex) : first_(firstIndex), last_(lastIndex) {}

    bool Covers(int index) const { return index >= first_ && index <= last_; }
    void Write(int index, int sub, const SimPacket::Data& data);
    std::optional<SimPacket::Data> Read(int index, int sub) const;
    std::size_t WrittenCount() const { return written_; }
    bool IsEmpty() const { return written_ == 0; }
    void Clear();

    // The first `unit` bytes of every slot from `firstIndex` subindex 0 on, in address order, with
    // `subsPerIndex` slots per index, up to the first slot never written. This gives back an image
    // the way the tool cut it into packets.
    QByteArray Collect(int firstIndex, int unit, int subsPerIndex = 256) const;

  private:
    struct Page {
        std::array<quint8, 256 * 4> bytes{};
        std::bitset<256> written;
    };

    int first_;
    int last_;
    std::map<int, Page> pages_;
    std::size_t written_ = 0;
};

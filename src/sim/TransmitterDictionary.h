#pragma once

#include <QtGlobal>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sim/SimPacket.h"

// The configuration parameters of one transmitter type at byte level: every entry of the device's
// object list (TransmitterObjectList) that the ConfigID carries has its bytes at (index, subindex,
// start byte, width) inside a 4-byte object; entries that share a packet share the object. Values are
// held in the device's own form (FreqComp 0..20, a date as day, month, year - 2000). Entry numbers
// are places in the object list.
class TransmitterDictionary {
  public:
    using Data = SimPacket::Data;

    static quint32 Key(int index, int sub) {
        return (static_cast<quint32>(index & 0xFFFF) << 8) | (sub & 0xFF);
    }
    static int IndexOf(quint32 key) { return static_cast<int>(key >> 8); }
    static int SubOf(quint32 key) { return static_cast<int>(key & 0xFF); }

    // The device types the transmitter can be built as.
    static const std::vector<int>& ConfigIds();
    // The value a fresh transmitter of this type holds for entry `nr`, in device form (a date as
    // day + 256 * month + 65536 * (year - 2000)). A few entries hold their uninitialised marker,
    // as devices in the field do.
    static qint64 DefaultValue(int nr, int configId);
    static qint64 DateValue(int day, int month, int year) {
        return day + 256 * month + 65536 * static_cast<qint64>(year - 2000);
    }
    // Bytes entry `nr` occupies in its packet: 1, 2, 4, or 3 for a date.
    static int Width(int nr);

    // Every applicable entry with its default value.
    explicit TransmitterDictionary(int configId);

    int ConfigId() const { return configId_; }
    bool Contains(int index, int sub) const { return objects_.count(Key(index, sub)) != 0; }
    std::optional<Data> Read(int index, int sub) const;
    // Creates the object when it does not exist yet.
    void Write(int index, int sub, const Data& data) { objects_[Key(index, sub)] = data; }
    void Remove(int index, int sub) { objects_.erase(Key(index, sub)); }

    // Entry `nr`'s bytes, little-endian at its start byte, other entries of the packet untouched.
    void SetParam(int nr, qint64 value);
    // Entry `nr`'s value read back the way the bytes lie (unsigned; a signed entry's -1 reads 255),
    // or nothing when its object does not exist.
    std::optional<qint64> Param(int nr) const;

    std::vector<std::pair<int, int>> Objects() const;
    const std::map<quint32, Data>& Entries() const { return objects_; }

  private:
    int configId_;
    std::map<quint32, Data> objects_;
};

/*
 * Holds one transmitter type's parameters at byte level. The constructor gives every object-list
 * entry that the ConfigID carries its default value. SetParam and Param pack and unpack an entry
 * inside the 4-byte object it shares with other entries. Read, Objects and the header's accessors
 * work directly on the objects, keyed by (index, sub).
 */
#include "sim/TransmitterDictionary.h"

#include <algorithm>

#include "sim/TransmitterObjectList.h"

const std::vector<int>& TransmitterDictionary::ConfigIds() {
    static const std::vector<int> ids{1, 2, 3, 4, 5, 10, 50, 51, 52, 53};
    return ids;
}

qint64 TransmitterDictionary::DefaultValue(int nr, int configId) {
    // The ConfigID entry holds the type itself: a dictionary built for 3 reads 3 there. Unknown
    // entries default to 0.
    if (nr == TransmitterObjectList::kConfigIdEntry) return configId;
    const TransmitterObject* object = TransmitterObjectList::At(nr);
    return object ? object->initial : 0;
}

int TransmitterDictionary::Width(int nr) {
    const TransmitterObject* object = TransmitterObjectList::At(nr);
    // Unknown entries count as one byte wide.
    return object ? object->size : 1;
}

TransmitterDictionary::TransmitterDictionary(int configId) : configId_(configId) {
    for (int nr = 0; nr < TransmitterObjectList::kCount; ++nr) {
        if (!TransmitterObjectList::Carries(*TransmitterObjectList::At(nr), configId)) continue;
        SetParam(nr, DefaultValue(nr, configId));
    }
}

std::optional<TransmitterDictionary::Data> TransmitterDictionary::Read(int index, int sub) const {
    const auto it = objects_.find(Key(index, sub));
    if (it == objects_.end()) return std::nullopt;
    return it->second;
}

// operator[] creates a zeroed object if none exists. Bits beyond the width and bytes past byte 3
// are cut off: width 2 at start byte 0 with 0x12345 stores 0x45, 0x23.
void TransmitterDictionary::SetParam(int nr, qint64 value) {
    const TransmitterObject* object = TransmitterObjectList::At(nr);
    if (!object) return;
    Data& data = objects_[Key(object->index, object->sub)];
    const auto bits = static_cast<quint64>(value);
    const int end = std::min(4, object->startByte + object->size);
    for (int k = object->startByte; k < end; ++k)
        data[k] = static_cast<quint8>(bits >> (8 * (k - object->startByte)));
}

std::optional<qint64> TransmitterDictionary::Param(int nr) const {
    const TransmitterObject* object = TransmitterObjectList::At(nr);
    if (!object) return std::nullopt;
    const auto data = Read(object->index, object->sub);
    if (!data) return std::nullopt;
    qint64 value = 0;
    const int end = std::min(4, object->startByte + object->size);
    // Reads from the highest byte down, so 0x45, 0x23 read back as 0x2345.
    for (int k = end - 1; k >= object->startByte; --k) value = value * 256 + (*data)[k];
    return value;
}

std::vector<std::pair<int, int>> TransmitterDictionary::Objects() const {
    std::vector<std::pair<int, int>> list;
    list.reserve(objects_.size());
    for (const auto& [key, data] : objects_) list.emplace_back(IndexOf(key), SubOf(key));
    return list;
}

#pragma once

#include <QtGlobal>
#include <array>
#include <span>

// One configuration value as the transmitter lays it out: `size` bytes, little-endian from
// `startByte` within the 4-byte object (index, sub). Values that share an object lie side by side.
struct TransmitterObject {
    const char* name;
    int index;
    int sub;
    int startByte;
    int size;  // bytes: 1, 2, 4, or 3 for a date (day, month, year - 2000)
    bool isSigned;
    std::array<int, 10> configIds;  // the device types that carry it; unused places hold 0
    qint64 initial;                 // what a transmitter fresh from production holds, in device form
};

// The transmitter's configuration objects in the order of its object list. An entry's number is
// its place in that list, which the tool's catalogue numbering follows.
namespace TransmitterObjectList {

constexpr int kCount = 63;
// The entry whose value is the device type itself.
constexpr int kConfigIdEntry = 1;

std::span<const TransmitterObject> All();
// Entry `nr`, or nullptr for a number outside the list.
const TransmitterObject* At(int nr);
bool Carries(const TransmitterObject& object, int configId);

}  // namespace TransmitterObjectList

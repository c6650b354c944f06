#pragma once

#include <QtGlobal>

// Time a character needs on the line: 10 bits (start, 8 data, stop) at 38400 baud, in nanoseconds.
// A 20-character frame takes 5.2 ms each way.
namespace SimWireTiming {
constexpr qint64 kBaudRate = 38400;
constexpr qint64 kBitsPerChar = 10;
constexpr qint64 kCharNs = (kBitsPerChar * 1'000'000'000 + kBaudRate / 2) / kBaudRate;
constexpr qint64 kDefaultProcessingMs = 1;
constexpr qint64 kDefaultBootMs = 100;

constexpr qint64 CharsNs(qint64 chars) { return chars * kCharNs; }
}  // namespace SimWireTiming

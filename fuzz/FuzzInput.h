#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads a fuzz input from the front, one field after the other, so that seed files can be written
// field by field. Past the end every field reads as zero.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    size_t Remaining() const { return size_ - pos_; }

    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Word() {
        const int low = Byte();
        return low | (Byte() << 8);
    }
    bool Flag() { return (Byte() & 1) != 0; }

    QByteArray Bytes(size_t n) {
        if (n > Remaining()) n = Remaining();
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(n));
        pos_ += n;
        return out;
    }
    QByteArray Rest() { return Bytes(Remaining()); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A finding that no sanitizer would see: print what differs and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                  \
    do {                                                            \
        if (!(condition)) {                                         \
            fprintf(stderr, "FUZZ_CHECK failed: %s\n", #condition); \
            fprintf(stderr, __VA_ARGS__);                           \
            fprintf(stderr, "\n");                                  \
            abort();                                                \
        }                                                           \
    } while (0)

#pragma once

#include <QByteArray>
#include <optional>

// The transmitter's own frame codec, kept apart from the tool's so that a fault in one cannot
// hide the same fault in the other. A frame is "@", 18 upper-case hex digits (8 packet bytes and
// a check byte) and a carriage return.
class SimFrameCodec {
  public:
    static constexpr int kFrameLength = 20;
    static constexpr int kPacketLength = 8;

    struct Decoded {
        QByteArray packet;  // 8 bytes
        bool checkOk = false;
    };

    // Sum with end-around carry, inverted.
    static quint8 CheckByte(const QByteArray& packet);
    static QByteArray Encode(const QByteArray& packet);
    // Nothing unless the frame has the right length, starts with "@", ends with CR and carries
    // only hex digits (either case).
    static std::optional<Decoded> Decode(const QByteArray& frame);
};

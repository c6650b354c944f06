/*
 * Encodes a packet as "@", nine bytes in upper-case hex and a CR, and decodes it back; a wrong
 * check byte still decodes, flagged in checkOk.
 */
#include "sim/SimFrameCodec.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

quint8 SimFrameCodec::CheckByte(const QByteArray& packet) {
    unsigned s = 0;
    for (int i = 0; i < kPacketLength; ++i) {
        // Packets shorter than eight bytes count as padded with zeros; bytes past the eighth are
        // ignored.
        s += i < packet.size() ? static_cast<quint8>(packet[i]) : 0u;
        // End-around carry: 0xF0 + 0x20 = 0x110 becomes 0x10 + 1 = 0x11.
        if (s > 255) s = (s & 0xFF) + 1;
    }
    return static_cast<quint8>(s ^ 0xFF);
}

QByteArray SimFrameCodec::Encode(const QByteArray& packet) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Longer packets are cut and shorter ones padded with zero bytes to eight.
    QByteArray body = packet.left(kPacketLength);
    body.append(kPacketLength - body.size(), '\0');
    body.append(static_cast<char>(CheckByte(body)));

    QByteArray frame;
    frame.reserve(kFrameLength);
    frame.append('@');
    for (char b : body) {
        const auto v = static_cast<quint8>(b);
        frame.append(kDigits[v >> 4]);
        frame.append(kDigits[v & 0x0F]);
    }
    frame.append('\r');
    return frame;
}

std::optional<SimFrameCodec::Decoded> SimFrameCodec::Decode(const QByteArray& frame) {
    if (frame.size() != kFrameLength || frame.front() != '@' || frame.back() != '\r') return std::nullopt;
    QByteArray bytes;
    bytes.reserve(kPacketLength + 1);
    for (int i = 1; i < kFrameLength - 1; i += 2) {
        const int hi = HexValue(frame[i]);
        const int lo = HexValue(frame[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    Decoded decoded;
    decoded.packet = bytes.left(kPacketLength);
    decoded.checkOk = CheckByte(decoded.packet) == static_cast<quint8>(bytes[kPacketLength]);
    return decoded;
}

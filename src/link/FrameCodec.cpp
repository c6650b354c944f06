#include "link/FrameCodec.h"

#include "link/LinkConstants.h"

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

quint8 FrameCheckByte(const QByteArray& packet) {
    unsigned sum = 0;
    for (const char c : packet) {
        sum += static_cast<quint8>(c);
        if (sum > 255) sum = (sum & 0xFF) + 1;
    }
    return static_cast<quint8>(sum ^ 0xFF);
}

QByteArray EncodeFrame(const QByteArray& packet) {
    QByteArray bytes = packet;
    bytes.append(static_cast<char>(FrameCheckByte(packet)));
    return '@' + BytesToHex(bytes) + '\r';
}

QByteArray DecodeFrame(const QByteArray& frame) {
    if (frame.size() != Link::kFrameLength || frame.at(0) != '@') return {};
    return HexToBytes(frame.mid(1, 18)).left(Link::kPacketLength);
}

bool FrameCheckOk(const QByteArray& frame) {
    if (frame.size() != Link::kFrameLength || frame.at(0) != '@') return false;
    const QByteArray bytes = HexToBytes(frame.mid(1, 18));
    return bytes.size() == 9 && FrameCheckByte(bytes.left(8)) == static_cast<quint8>(bytes.at(8));
}

QByteArray BytesToHex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

QByteArray HexToBytes(const QByteArray& text) {
    if (text.size() % 2 != 0) return {};
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text.at(i));
        const int low = HexDigitValue(text.at(i + 1));
        int value = 0;
        if (high >= 0) value = low >= 0 ? high * 16 + low : high;
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

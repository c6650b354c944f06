/*
 * Converts packets to and from the ASCII frames of the link: '@', then each packet byte and a
 * check byte as two upper-case hex digits, then '\r'. The check byte is an end-around-carry sum of
 * the packet bytes, inverted. Decoding recomputes it over the first eight bytes and compares.
 */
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

quint8 FrameCheckByte(QByteArrayView packet) {
    unsigned sum = 0;
    for (const char c : packet) {
        sum += static_cast<quint8>(c);
        // Each carry wraps back into the sum: 0xFF + 0x02 = 0x101 becomes 0x01 + 1 = 0x02.
        if (sum > 255) sum = (sum & 0xFF) + 1;
    }
    return static_cast<quint8>(sum ^ 0xFF);
}

// Every frame of a transfer passes through these three: written straight into one buffer each, with
// no intermediate strings.
QByteArray EncodeFrame(const QByteArray& packet) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Sized exactly up front: an 8-byte packet gives 1 + 2 × 9 + 1 = 20 characters.
    QByteArray frame(1 + 2 * (packet.size() + 1) + 1, Qt::Uninitialized);
    char* out = frame.data();
    *out++ = '@';
    auto put = [&out](quint8 byte) {
        *out++ = kDigits[byte >> 4];
        *out++ = kDigits[byte & 0x0F];
    };
    for (const char c : packet) put(static_cast<quint8>(c));
    put(FrameCheckByte(packet));
    *out = '\r';
    return frame;
}

QByteArray DecodeFrame(const QByteArray& frame, bool* checkOk) {
    if (checkOk) *checkOk = false;
    if (frame.size() != Link::kFrameLength || frame.at(0) != '@') return {};
    // The eighteen hex digits after '@' give nine bytes: the packet plus its check byte, which the
    // truncate below drops.
    QByteArray packet = HexToBytes(QByteArrayView(frame).sliced(1, 18));
    if (checkOk)
        *checkOk = packet.size() == 9 &&
                   FrameCheckByte(QByteArrayView(packet).first(8)) == static_cast<quint8>(packet.at(8));
    packet.truncate(Link::kPacketLength);
    return packet;
}

bool FrameCheckOk(const QByteArray& frame) {
    bool ok = false;
    DecodeFrame(frame, &ok);
    return ok;
}

QByteArray BytesToHex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

QByteArray HexToBytes(QByteArrayView text) {
    if (text.size() % 2 != 0) return {};
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text.at(i));
        const int low = HexDigitValue(text.at(i + 1));
        int value = 0;
        // Invalid digits raise no error: "A?" yields 10 and "?A" yields 0.
        if (high >= 0) value = low >= 0 ? high * 16 + low : high;
        *out++ = static_cast<char>(value);
    }
    return bytes;
}

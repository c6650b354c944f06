// The frame codec and the packet readers on arbitrary bytes: nothing reads out of bounds, and what
// the tool encodes it decodes to the same packet.
#include "FuzzInput.h"
#include "link/FrameCodec.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "link/PacketTypeNames.h"

namespace {

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

void CheckReceivedFrame(const QByteArray& frame) {
    const QByteArray packet = DecodeFrame(frame);
    const bool shaped = frame.size() == Link::kFrameLength && frame.startsWith('@');
    FUZZ_CHECK(packet.isEmpty() == !shaped, "frame of %d bytes decoded to %d", int(frame.size()),
               int(packet.size()));
    if (!shaped) return;
    FUZZ_CHECK(packet.size() == Link::kPacketLength, "packet of %d bytes", int(packet.size()));
    // A frame that passes the check byte is exactly the frame the tool would send for that packet,
    // up to the letter case of its hex digits and whatever stands in its last position.
    if (FrameCheckOk(frame)) {
        QByteArray canonical = frame.toUpper();
        canonical[Link::kFrameLength - 1] = '\r';
        bool allHex = true;
        for (int i = 1; i < Link::kFrameLength - 1; ++i) allHex = allHex && IsUpperHex(canonical[i]);
        if (allHex)
            FUZZ_CHECK(EncodeFrame(packet) == canonical,
                       "check byte accepted a frame the codec would not send");
    }
}

void CheckPacket(const QByteArray& packet) {
    const QByteArray frame = EncodeFrame(packet);
    FUZZ_CHECK(frame.size() == Link::kFrameLength && frame.startsWith('@') && frame.endsWith('\r'),
               "frame %s", frame.toHex().constData());
    FUZZ_CHECK(FrameCheckOk(frame), "own frame fails its check byte");
    FUZZ_CHECK(DecodeFrame(frame) == packet, "round trip changed the packet");
    FUZZ_CHECK(HexToBytes(BytesToHex(packet)) == packet, "hex round trip");
    FUZZ_CHECK(!PacketTypeName(GetPacketType(packet)).isEmpty(), "type without a name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    CheckReceivedFrame(bytes);
    const QByteArray fromHex = HexToBytes(bytes);
    FUZZ_CHECK(fromHex.size() == (bytes.size() % 2 == 0 ? bytes.size() / 2 : 0), "HexToBytes length");

    // The readers accept packets of any length (short ones read as zeros).
    FuzzInput in(data, size);
    const int k = in.Byte();
    (void)GetPacketIndex(bytes);
    (void)GetPacketSubindex(bytes);
    (void)GetPacketByte(bytes, k % 8 - 2);
    (void)GetPacketWord(bytes, k % 8 - 2);
    (void)GetPacketLong(bytes);
    QString text = QString::fromLatin1(bytes.mid(8));
    AppendPacketText(text, bytes.left(8));
    FUZZ_CHECK(!text.contains(QChar(0)), "text keeps a zero character");
    const QString date =
        FormatPacketDate(GetPacketByte(bytes, 0), GetPacketByte(bytes, 1), GetPacketByte(bytes, 2));
    FUZZ_CHECK(date.isEmpty() || date.size() == 10, "date %s", qPrintable(date));

    if (bytes.size() >= Link::kPacketLength) CheckPacket(bytes.left(Link::kPacketLength));
    const QByteArray made = MakePacket(in.Byte(), in.Word(), in.Byte(), in.Bytes(in.Byte() % 8));
    FUZZ_CHECK(made.size() == Link::kPacketLength, "MakePacket gave %d bytes", int(made.size()));
    CheckPacket(made);
    return 0;
}

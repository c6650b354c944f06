/*
 * Reads and builds the fixed 8-byte packets. Every reader goes through ByteAt, so a position past
 * the end reads as 0 instead of failing. Index and multi-byte data are stored low byte first, and
 * MakePacket pads or cuts the data to exactly 4 bytes.
 */
#include "link/PacketAccess.h"

namespace {

int ByteAt(const QByteArray& packet, int position) {
    // Casting through quint8 keeps bytes 0x80..0xFF positive, so 0xFE reads as 254, not -2.
    return position >= 0 && position < packet.size() ? static_cast<quint8>(packet.at(position)) : 0;
}

}  // namespace

int GetPacketType(const QByteArray& packet) { return ByteAt(packet, 0); }
// Index 0x2001 travels as byte 1 = 0x01 and byte 2 = 0x20, giving 0x20 * 256 + 0x01.
int GetPacketIndex(const QByteArray& packet) { return ByteAt(packet, 2) * 256 + ByteAt(packet, 1); }
int GetPacketSubindex(const QByteArray& packet) { return ByteAt(packet, 3); }
int GetPacketByte(const QByteArray& packet, int k) { return ByteAt(packet, 4 + k); }
int GetPacketWord(const QByteArray& packet, int k) {
    return GetPacketByte(packet, k + 1) * 256 + GetPacketByte(packet, k);
}
qint32 GetPacketLong(const QByteArray& packet) {
    const quint32 value = static_cast<quint32>(GetPacketByte(packet, 0)) |
                          static_cast<quint32>(GetPacketByte(packet, 1)) << 8 |
                          static_cast<quint32>(GetPacketByte(packet, 2)) << 16 |
                          static_cast<quint32>(GetPacketByte(packet, 3)) << 24;
    return static_cast<qint32>(value);
}

QByteArray MakePacket(int type, int index, int subindex, const QByteArray& data) {
    QByteArray packet;
    packet.reserve(8);
    packet.append(static_cast<char>(type & 0xFF));
    packet.append(static_cast<char>(index & 0xFF));
    packet.append(static_cast<char>((index / 256) & 0xFF));
    packet.append(static_cast<char>(subindex & 0xFF));
    // Appending four zeros and taking four gives exactly 4 data bytes: "AB" becomes A, B, 0, 0,
    // and six bytes keep only the first four.
    packet.append((data + QByteArray(4, '\0')).left(4));
    return packet;
}

void AppendPacketText(QString& text, const QByteArray& packet) {
    QString data;
    for (int k = 0; k < 4; ++k) data.append(QChar(GetPacketByte(packet, k)));
    // Subindex 2 keeps the first 8 characters and puts the new 4 after them, so a repeated slice
    // overwrites its own place instead of growing the text.
    QString result = text.left(4 * GetPacketSubindex(packet)) + data;
    const qsizetype nul = result.indexOf(QChar(0));
    if (nul >= 0) result.truncate(nul);
    text = result;
}

QString FormatPacketDate(int day, int month, int year) {
    // Year is stored minus 2000, so 1..254 shows as 2001..2254; anything out of range gives an
    // empty string.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 254) return {};
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year + 2000, 4, 10, QLatin1Char('0'));
}

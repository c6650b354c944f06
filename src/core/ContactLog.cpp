/*
 * Formats each logged packet as a six-line text entry and keeps the entries in a deque, newest
 * first, capped at kLimit. Add and Clear update two counters beside the deque: how many entries
 * the view has not drawn yet, and whether it must redraw everything. TakeChange hands both to the
 * view and resets them. The free functions read the console's hexadecimal input fields as signed
 * 16- or 32-bit numbers.
 */
#include "core/ContactLog.h"

#include <cctype>

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"
#include "link/PacketAccess.h"
#include "link/PacketTypeNames.h"

namespace {

// Zero-padded, uppercase hexadecimal of at least `digits` digits; for example, Hex(10, 2) gives
// "0A".
QString Hex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString ContactLog::FormatEntry(const QByteArray& packet, const QString& direction, const QTime& time,
                                int ActLanguage) {
    auto text = [ActLanguage](const char* key) { return Caption(QString::fromLatin1(key), ActLanguage); };
    // The direction is translated only when a "contact." caption exists for it; otherwise the raw
    // word is shown.
    const QString directionKey = QStringLiteral("contact.") + direction;
    const QString shownDirection =
        CaptionKeys().contains(directionKey) ? Caption(directionKey, ActLanguage) : direction;
    const int type = GetPacketType(packet);
    QString hexData;
    QString shownData;
    // Bytes 0..3 of GetPacketByte's data, shown twice: as spaced hex ("41 00 …") and as
    // characters, where control bytes (≤31) become '.'. For example, 0x41 gives "41" and 'A'.
    for (int k = 0; k < 4; ++k) {
        const int byte = GetPacketByte(packet, k);
        if (k > 0) hexData += QLatin1Char(' ');
        hexData += Hex(byte, 2);
        shownData += byte <= 31 ? QChar(QLatin1Char('.')) : QChar(byte);
    }
    const QString lines[] = {
        QLatin1Char('[') + time.toString(QStringLiteral("HH:mm:ss")) +
            QStringLiteral("]...................") + shownDirection,
        text("contact.packet") + QString::fromLatin1(BytesToHex(packet.left(8))),
        text("contact.type") + Hex(type, 2) + QStringLiteral(" (") + PacketTypeName(type) + QLatin1Char(')'),
        text("contact.index") + Hex(GetPacketIndex(packet), 4),
        text("contact.subindex") + Hex(GetPacketSubindex(packet), 2),
        text("contact.data") + hexData + QStringLiteral(" [") + shownData + QLatin1Char(']'),
    };
    // Lines are separated by CR LF with none after the last; Text adds the line break that ends
    // each entry.
    QString entry;
    for (const QString& line : lines) {
        if (!entry.isEmpty()) entry += QStringLiteral("\r\n");
        entry += line;
    }
    return entry;
}

void ContactLog::Add(const QByteArray& packet, const QString& direction, const QTime& time, int ActLanguage) {
    // Runts are dropped before formatting, so every entry has a full 8-byte packet line.
    if (packet.size() < 8) return;
    entries_.push_front(FormatEntry(packet, direction, time, ActLanguage));
    // The oldest entry falls off the back once the deque holds kLimit + 1.
    if (entries_.size() > std::size_t(kLimit)) entries_.pop_back();
    // Once more than kLimit entries have gone unseen, some of them have already fallen off, so
    // adding at the top no longer works and the view must redraw. For example, the 1001st Add
    // without a TakeChange sets restart_.
    if (++unseen_ > kLimit) restart_ = true;
}

void ContactLog::Clear() {
    entries_.clear();
    unseen_ = 0;
    // After a Clear the view has to start over from the empty log.
    restart_ = true;
}

QString ContactLog::Text() const {
    QString text;
    for (const QString& entry : entries_) text += entry + QStringLiteral("\r\n");
    return text;
}

ContactLog::Change ContactLog::TakeChange() {
    // On a restart the view gets the whole log's count rather than unseen_. Both flags reset, so a
    // second call reports no change.
    Change change{restart_, restart_ ? Count() : unseen_};
    restart_ = false;
    unseen_ = 0;
    return change;
}

qint64 ReadHexField(const QString& text) {
    QString digits;
    // Blanks are skipped anywhere, even between digits ("A 1" reads "A1"). Reading stops at the
    // first non-hex or non-ASCII character.
    for (QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) continue;
        if (!std::isxdigit(static_cast<unsigned char>(ch.toLatin1())) || ch.unicode() > 127) break;
        digits += ch;
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.isEmpty() || digits.size() > 8) return 0;  // more than 32 bits is no number
    const qint64 value = digits.toLongLong(nullptr, 16);
    // Up to four digits are two's-complement 16-bit ("8000" is -32768). Five to eight are 32-bit
    // ("FFFFFFFF" is -1, "10000" is 65536).
    if (digits.size() <= 4) return value >= 0x8000 ? value - 0x10000 : value;
    return value >= 0x80000000LL ? value - 0x100000000LL : value;
}

int HexByteField(const QString& text) {
    const qint64 value = ReadHexField(text);
    // Negative readings give 0: "FFFF" reads -1, so it yields 0, not 255.
    return value >= 0 && value <= 0xFF ? static_cast<int>(value) : 0;
}

int HexIndexField(const QString& text) {
    qint64 value = ReadHexField(text);
    // Shifts a negative reading up by 65536. "8000" becomes 0x8000, and even "FFFFFFFF" (-1)
    // becomes 0xFFFF, while "80000000" stays negative and gives 0.
    if (value < 0) value += 65536;
    return value >= 0 && value <= 0xFFFF ? static_cast<int>(value) : 0;
}

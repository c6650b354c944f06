#pragma once

#include <QByteArray>
#include <array>

// One 8-byte packet as the transmitter sees it: type, 16-bit index (little-endian on the wire),
// subindex and four data bytes.
struct SimPacket {
    using Data = std::array<quint8, 4>;

    quint8 type = 0;
    quint16 index = 0;
    quint8 sub = 0;
    Data data{};

    // Missing bytes of a short input count as zero.
    static SimPacket FromBytes(const QByteArray& bytes) {
        auto at = [&bytes](int i) { return i < bytes.size() ? static_cast<quint8>(bytes[i]) : quint8(0); };
        SimPacket p;
        p.type = at(0);
        p.index = static_cast<quint16>(at(1) | (at(2) << 8));
        p.sub = at(3);
        for (int k = 0; k < 4; ++k) p.data[k] = at(4 + k);
        return p;
    }

    QByteArray ToBytes() const {
        QByteArray bytes(8, '\0');
        bytes[0] = static_cast<char>(type);
        bytes[1] = static_cast<char>(index & 0xFF);
        bytes[2] = static_cast<char>(index >> 8);
        bytes[3] = static_cast<char>(sub);
        for (int k = 0; k < 4; ++k) bytes[4 + k] = static_cast<char>(data[k]);
        return bytes;
    }

    // An answer of `answerType` addressed like this request, with the given data.
    SimPacket AnswerOf(quint8 answerType, Data answerData = {}) const {
        return SimPacket{answerType, index, sub, answerData};
    }

    bool operator==(const SimPacket&) const = default;
};

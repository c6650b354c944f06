#pragma once

#include <QByteArray>
#include <QString>

// Readers for the fields of an 8-byte packet. Short packets read as zero bytes, never out of bounds.
int GetPacketType(const QByteArray& packet);
int GetPacketIndex(const QByteArray& packet);
int GetPacketSubindex(const QByteArray& packet);
int GetPacketByte(const QByteArray& packet, int k);  // data byte k, 0..3
int GetPacketWord(const QByteArray& packet, int k);  // data bytes k, k+1, little-endian
qint32 GetPacketLong(const QByteArray& packet);      // data bytes 0..3, two's complement

// Packet bytes: type, index low, index high, subindex, then data padded with zeros / cut to 4 bytes.
QByteArray MakePacket(int type, int index, int subindex, const QByteArray& data = {});

// The first 4 * subindex characters of `text`, then the packet's 4 data characters, cut at the first NUL.
void AppendPacketText(QString& text, const QByteArray& packet);

// "dd.mm.yyyy" for a plausible day/month/year-2000, else "".
QString FormatPacketDate(int day, int month, int year);

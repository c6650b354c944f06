#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The 20-character wire frame around an 8-byte packet: "@", 18 upper-case hex digits (packet and
// check byte), carriage return. Byte strings hold one byte per char.

// Sum with end-around carry, inverted.
quint8 FrameCheckByte(QByteArrayView packet);
QByteArray EncodeFrame(const QByteArray& packet);
// The 8 packet bytes, or empty unless the frame starts with "@" and has exactly 20 characters.
// `checkOk`, when given, tells whether the frame's check byte matches its packet.
QByteArray DecodeFrame(const QByteArray& frame, bool* checkOk = nullptr);
// Whether the frame's check byte matches its packet (the receive side drops mismatching frames).
bool FrameCheckOk(const QByteArray& frame);

QByteArray BytesToHex(const QByteArray& bytes);
// Pairs of hex digits to bytes; odd length gives empty. A pair stops at its first non-hex character:
// "A?" gives 0x0A, "?A" gives 0.
QByteArray HexToBytes(QByteArrayView text);

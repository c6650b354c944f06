#pragma once

#include <QByteArray>
#include <QString>

class ShadowMemory;

// Turning the working copy's decimal texts into the data bytes of "Upload" packets. Results hold one
// byte per character, little-endian for multi-byte values.
//
// The numeric value of a text is DecimalText::Value: blanks around it are ignored, a sign and a
// decimal point are accepted. ValToByte and ValToWord round it to a whole number, halves to the even
// neighbour. The encoders never fail: a text that is not a number encodes as 0, and values outside
// what the bytes can hold are limited as each encoder says. CheckEncodable tells beforehand which
// texts would not be sent as written.

// 1 byte; values above 255 become 255 (a deliberate limit), negative values 0.
QByteArray ValToByte(const QString& text);
QByteArray ValToByte(double value);
// 2 bytes: value AND 0xFF, then (value div 256) AND 0xFF.
QByteArray ValToWord(const QString& text);
QByteArray ValToWord(double value);
// 4 bytes of a value 0..4294967295. A negative value down to -2147483648 is taken as the two's
// complement the device reports for values above 2147483647, so a value read can be written back.
QByteArray ValToLong(const QString& text);
QByteArray ValToLong(double value);
// phase * 256 + gain; each is rounded and has 256 added when negative.
int PackGainPhase(const QString& phaseText, const QString& gainText);

// Why the text cannot be sent as written for the slot's parameter, or "" when it can (the empty
// text, meaning no value, is fine: it is not sent). Accepted is what the parameter carries to the
// device and back unchanged (ValueRange), and beyond that the 32-bit values the device reports as
// negative numbers and the date "0.0.0000". The reason follows ActLanguage (1 = German).
QString CheckEncodable(int slot, const QString& text, int ActLanguage = 0);

// Checks every working value that goes into the slot's "Upload" packet: for the shared packets
// (slots 2, 3, 4 and slots 19, 20) every member; an empty member is fine and is sent as 0.
// Returns "<Name>: <reason>" for the first problem, or "".
QString CheckUploadData(int slot, const ShadowMemory& shadow, int ActLanguage = 0);

// The data bytes (at most 4; the packet pads with zeros) of the slot's "Upload" packet, from the
// working values. Empty for a slot outside 0..62.
QByteArray EncodeUploadData(int slot, const ShadowMemory& shadow);

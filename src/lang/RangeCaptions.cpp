/*
 * Supplies the English and German texts shown when a value falls outside the range its description
 * states, whether it was typed or loaded from a file. It also supplies the texts for the
 * serial-number field and for the packet console's hexadecimal fields. One function returns them
 * all as a list of caption entries, each built by TextEntry from a key and the two texts. The
 * ".typed" and ".file" messages come in pairs. The "refused" text says outside-range values are
 * taken only at Development level, while the "question" text asks whether to take them all the
 * same. Placeholders stay in the texts for the caller to fill.
 */
#include "lang/RangeCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Builds a new list from the braced initializer on every call, and nothing is cached here. The
// order of the entries is the order written below.
QList<CaptionEntry> RangeCaptionEntries() {
    // Adjacent u"..." pieces are joined by the compiler into one literal before the _s suffix from
    // Qt::Literals::StringLiterals makes a QString, so a message split over several source lines
    // stays one text. The "\r\n" inside a text puts a line break between the lead-in, the %1 list
    // of items and the closing sentence. For example, the text "msg.outOfRange.item" formatted per
    // value becomes one line of that list.
    return {
        // Values outside the range their description states. %1 the lines of item: %1 name, %2 value,
        // %3 the range, %4 the description in the language in force.
        TextEntry("msg.outOfRange.title", u"Value outside its range"_s, u"Wert außerhalb des Bereichs"_s),
        TextEntry("msg.outOfRange.item", u"%1 = %2 (allowed %3; description: \"%4\")"_s,
                  u"%1 = %2 (zulässig %3; Beschreibung: \"%4\")"_s),
        TextEntry("msg.outOfRange.typed.refused",
                  u"This value lies outside the range its description states:\r\n%1\r\n"
                  u"Values outside the range are taken at Development level only."_s,
                  u"Dieser Wert liegt außerhalb des Bereichs, den seine Beschreibung angibt:\r\n%1\r\n"
                  u"Werte außerhalb des Bereichs werden nur auf der Stufe Entwicklung übernommen."_s),
        TextEntry("msg.outOfRange.typed.question",
                  u"This value lies outside the range its description states:\r\n%1\r\n"
                  u"Take it all the same? No keeps the value held so far."_s,
                  u"Dieser Wert liegt außerhalb des Bereichs, den seine Beschreibung angibt:\r\n%1\r\n"
                  u"Trotzdem übernehmen? Nein behält den bisherigen Wert."_s),
        TextEntry(
            "msg.outOfRange.file.refused",
            u"The file holds values outside the ranges their descriptions state:\r\n%1\r\n"
            u"These values are left out; the rest of the file is loaded. Values outside the range are "
            u"taken at Development level only."_s,
            u"Die Datei enthält Werte außerhalb der Bereiche, die ihre Beschreibungen angeben:\r\n%1\r\n"
            u"Diese Werte werden weggelassen, der Rest der Datei wird geladen. Werte außerhalb des "
            u"Bereichs werden nur auf der Stufe Entwicklung übernommen."_s),
        TextEntry(
            "msg.outOfRange.file.question",
            u"The file holds values outside the ranges their descriptions state:\r\n%1\r\n"
            u"Take them all the same? No leaves them out; the rest of the file is loaded."_s,
            u"Die Datei enthält Werte außerhalb der Bereiche, die ihre Beschreibungen angeben:\r\n%1\r\n"
            u"Trotzdem übernehmen? Nein lässt sie weg, der Rest der Datei wird geladen."_s),
        TextEntry("cli.outOfRangeNotWritten",
                  u"Nothing was written: a value outside its range was not taken (at Development level "
                  u"--allow-out-of-range takes it)."_s,
                  u"Es wurde nichts geschrieben: ein Wert außerhalb seines Bereichs wurde nicht übernommen "
                  u"(auf der Stufe Entwicklung übernimmt ihn --allow-out-of-range)."_s),

        // The serial-number field refuses what no serial number can hold; %1 the text.
        TextEntry("msg.serialTyped",
                  u"Serial number: \"%1\" is not allowed. A serial number has ten digits; the 9880 form "
                  u"ends in H."_s,
                  u"Seriennummer: \"%1\" ist nicht zulässig. Eine Seriennummer hat zehn Ziffern; die "
                  u"9880-Form endet auf H."_s),

        // The packet console sends nothing while a field holds no hexadecimal number that fits;
        // %1 the fields.
        TextEntry("msg.contactNotHex.title", u"Packet not sent"_s, u"Paket nicht gesendet"_s),
        TextEntry(
            "msg.contactNotHex.text",
            u"These fields hold no hexadecimal number that fits: %1\r\n"
            u"Type, subindex and data take 0 to FF, the index 0 to FFFF; an empty field counts as 0."_s,
            u"Diese Felder enthalten keine passende Hexadezimalzahl: %1\r\n"
            u"Typ, Subindex und Daten nehmen 0 bis FF, der Index 0 bis FFFF; ein leeres Feld zählt als 0."_s),
        TextEntry("contact.field.type", u"Type"_s, u"Typ"_s),
        TextEntry("contact.field.index", u"Index"_s, u"Index"_s),
        TextEntry("contact.field.subindex", u"Subindex"_s, u"Subindex"_s),
        TextEntry("contact.field.data", u"Data %1"_s, u"Daten %1"_s),
    };
}

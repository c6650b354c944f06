#include "lang/FileCaptions.h"

using namespace Qt::Literals::StringLiterals;

QList<CaptionEntry> FileCaptionEntries() {
    return {
        // A file written by a save command; %1 its full path.
        TextEntry("status.saved", u"Saved: %1"_s, u"Gespeichert: %1"_s),
        // The chosen name gained its extension and a file of the new name exists; %1 its full path.
        TextEntry("msg.overwrite.title", u"Replace file?"_s, u"Datei ersetzen?"_s),
        TextEntry(
            "msg.overwrite.text",
            u"%1 already exists.\r\nReplace it? No keeps the existing file and writes nothing."_s,
            u"%1 ist bereits vorhanden.\r\nErsetzen? Nein behält die vorhandene Datei und schreibt nichts."_s),

        // A name the open commands do not take; %1 the full path.
        TextEntry("msg.notScd.title", u"File not opened"_s, u"Datei nicht geöffnet"_s),
        TextEntry(
            "msg.notScd.text",
            u"\"%1\" is not opened: only files whose names end in \".scd\" (lower case) are configuration files."_s,
            u"\"%1\" wird nicht geöffnet: nur Dateien, deren Name auf \".scd\" (Kleinbuchstaben) endet, sind "
            u"Konfigurationsdateien."_s),
        // Why a file is not read at all (the reason in the file-read message).
        TextEntry(
            "file.refused.notRegular",
            u"It is not a regular file (a folder, a pipe or a device), so it is not opened."_s,
            u"Es ist keine gewöhnliche Datei (ein Ordner, eine Pipe oder ein Gerät) und wird nicht geöffnet."_s),
        TextEntry("file.refused.tooLarge",
                  u"It is larger than 256 MB; a configuration file is far smaller."_s,
                  u"Sie ist größer als 256 MB; eine Konfigurationsdatei ist weit kleiner."_s),

        // Description lines of a new config file; %1 the line's number (1 to 5), %2 its text.
        TextEntry("msg.description.title", u"Description not accepted"_s, u"Beschreibung nicht übernommen"_s),
        TextEntry(
            "msg.description.lineBreak",
            u"Description line %1 contains a line break. Each field holds one line of text."_s,
            u"Beschreibungszeile %1 enthält einen Zeilenumbruch. Jedes Feld nimmt eine Zeile Text auf."_s),
        TextEntry(
            "msg.description.marker",
            u"Description line %1 (\"%2\") would be read back as a marker of the file, not as a "
            u"description: it must not begin with \"[\" or \"---\" nor contain a section name such as "
            u"INTERPRETER_START."_s,
            u"Beschreibungszeile %1 (\"%2\") würde beim Laden als Markierung der Datei gelesen, nicht als "
            u"Beschreibung: sie darf nicht mit \"[\" oder \"---\" beginnen und keinen Abschnittsnamen wie "
            u"INTERPRETER_START enthalten."_s),
    };
}

/*
 * Lists the English and German texts of the records kept of writes. These cover the History and
 * Records buttons on frmMain with their tool tips, the columns and search fields of the records
 * windows, and the words naming a record's kind, source and outcome. They also cover the lines of
 * a record's detail view and the messages shown when records cannot be read or stored. The four
 * button entries are written out as full CaptionEntry values that name the form, control and role.
 * Every other text goes through TextEntry with a key alone, and its placeholders are filled by
 * whoever formats it.
 */
#include "lang/RecordsCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Returns a new list on each call. Each button's caption and tool tip are two separate entries for
// the same control. Their keys follow the pattern "frmMain.<control>" and
// "frmMain.<control>.toolTip", with role Caption or ToolTip to tell the two apart.
QList<CaptionEntry> RecordsCaptionEntries() {
    // The English and German texts of each entry use the same placeholders in the same order, so
    // one set of arguments fills either language. For example, "records.detail" takes nine values,
    // %1 the record through %9 the user, in that order in both. "records.detail.unit" takes six,
    // from the serial number %1 to the product group %6. The date fields ask for the same
    // year-month-day form in both languages, written YYYY-MM-DD in English and JJJJ-MM-TT in
    // German. "records.change" keeps the same "%1: %2 -> %3" form in both, for the name followed
    // by the old and new value.
    return {
        // The buttons.
        CaptionEntry{u"frmMain.cmdHistory"_s, CaptionRole::Caption, u"frmMain"_s, u"cmdHistory"_s, -1,
                     u"History..."_s, u"Verlauf..."_s},
        CaptionEntry{u"frmMain.cmdHistory.toolTip"_s, CaptionRole::ToolTip, u"frmMain"_s, u"cmdHistory"_s, -1,
                     u"Show the records of every write to the connected transmitter"_s,
                     u"Die Aufzeichnungen aller Schreibvorgänge auf den angeschlossenen Sender zeigen"_s},
        CaptionEntry{u"frmMain.cmdRecords"_s, CaptionRole::Caption, u"frmMain"_s, u"cmdRecords"_s, -1,
                     u"Records..."_s, u"Aufzeichnungen..."_s},
        CaptionEntry{u"frmMain.cmdRecords.toolTip"_s, CaptionRole::ToolTip, u"frmMain"_s, u"cmdRecords"_s, -1,
                     u"Search the records of writes by serial number, date and outcome"_s,
                     u"Aufzeichnungen von Schreibvorgängen nach Seriennummer, Datum und Ergebnis suchen"_s},

        // The windows.
        TextEntry("records.history.title", u"History of %1"_s, u"Verlauf von %1"_s),
        TextEntry("records.search.title", u"Records"_s, u"Aufzeichnungen"_s),
        TextEntry("records.col.time", u"Time"_s, u"Zeit"_s),
        TextEntry("records.col.station", u"Station"_s, u"Arbeitsplatz"_s),
        TextEntry("records.col.level", u"Level"_s, u"Stufe"_s),
        TextEntry("records.col.source", u"Source"_s, u"Quelle"_s),
        TextEntry("records.col.changes", u"Changes"_s, u"Änderungen"_s),
        TextEntry("records.col.outcome", u"Outcome"_s, u"Ergebnis"_s),
        TextEntry("records.count", u"%1 record(s)"_s, u"%1 Aufzeichnung(en)"_s),
        TextEntry("records.none", u"No records."_s, u"Keine Aufzeichnungen."_s),
        TextEntry("records.details", u"Details..."_s, u"Einzelheiten..."_s),
        TextEntry("records.close", u"Close"_s, u"Schließen"_s),
        TextEntry("records.search", u"Search"_s, u"Suchen"_s),
        TextEntry("records.serial", u"Serial number:"_s, u"Seriennummer:"_s),
        TextEntry("records.from", u"From (YYYY-MM-DD):"_s, u"Von (JJJJ-MM-TT):"_s),
        TextEntry("records.to", u"To (YYYY-MM-DD):"_s, u"Bis (JJJJ-MM-TT):"_s),
        TextEntry("records.outcome", u"Outcome:"_s, u"Ergebnis:"_s),
        TextEntry("records.anyOutcome", u"(any)"_s, u"(alle)"_s),
        TextEntry("records.badDate", u"Not a date: %1"_s, u"Kein Datum: %1"_s),

        // What a record holds, as the windows show it.
        TextEntry("records.kind.write", u"Write"_s, u"Schreiben"_s),
        TextEntry("records.kind.restore", u"Restore"_s, u"Wiederherstellen"_s),
        TextEntry("records.kind.station", u"Station"_s, u"Arbeitsplatz"_s),
        TextEntry("records.kind.backup", u"Backup"_s, u"Sicherung"_s),
        TextEntry("records.source.typed", u"typed"_s, u"eingegeben"_s),
        TextEntry("records.source.file", u"file %1 (CRC %2)"_s, u"Datei %1 (CRC %2)"_s),
        TextEntry("records.source.backup", u"backup %1"_s, u"Sicherung %1"_s),
        TextEntry("records.outcome.done", u"done"_s, u"erledigt"_s),
        TextEntry("records.outcome.readback-differences", u"read back differently"_s,
                  u"anders zurückgelesen"_s),
        TextEntry("records.outcome.failed", u"failed"_s, u"fehlgeschlagen"_s),
        TextEntry("records.outcome.interrupted", u"interrupted"_s, u"unterbrochen"_s),
        TextEntry("records.change", u"%1: %2 -> %3"_s, u"%1: %2 -> %3"_s),
        TextEntry("records.detail",
                  u"Record %1\r\nKind: %2\r\nStarted (UTC): %3, took %4 ms\r\nStation: %5, data folder %6"
                  u"\r\nTool version: %7, level %8, user %9"_s,
                  u"Aufzeichnung %1\r\nArt: %2\r\nBegonnen (UTC): %3, Dauer %4 ms\r\nArbeitsplatz: %5, "
                  u"Datenordner %6\r\nProgrammversion: %7, Stufe %8, Benutzer %9"_s),
        TextEntry("records.detail.unit",
                  u"Unit: serial number %1, ConfigID %2, production number %3 (address %4, OEM code %5, "
                  u"product group %6)"_s,
                  u"Gerät: Seriennummer %1, ConfigID %2, Fertigungsnummer %3 (Adresse %4, OEM-Code %5, "
                  u"Produktgruppe %6)"_s),
        TextEntry("records.detail.source", u"Source: %1"_s, u"Quelle: %1"_s),
        TextEntry("records.detail.changes", u"Changed parameters:"_s, u"Geänderte Parameter:"_s),
        TextEntry("records.detail.blocks", u"Extended data sent:"_s, u"Gesendete erweiterte Daten:"_s),
        TextEntry("records.detail.block", u"%1: %2 bytes"_s, u"%1: %2 Bytes"_s),
        TextEntry("records.detail.outcome", u"Outcome: %1"_s, u"Ergebnis: %1"_s),
        TextEntry("records.detail.backup", u"Backup: %1"_s, u"Sicherung: %1"_s),
        TextEntry("records.detail.journal", u"Journal entry: %1"_s, u"Protokolleintrag: %1"_s),
        TextEntry("records.detail.chain", u"Chain: record %1 of the station, hash %2"_s,
                  u"Kette: Aufzeichnung %1 des Arbeitsplatzes, Prüfsumme %2"_s),

        // Messages.
        TextEntry("msg.records.file.title", u"Records"_s, u"Aufzeichnungen"_s),
        TextEntry("msg.records.file",
                  u"The records file %1 cannot be used (%2).\r\nNothing was sent to the device."_s,
                  u"Die Aufzeichnungsdatei %1 kann nicht verwendet werden (%2).\r\nEs wurde nichts an das "
                  u"Gerät gesendet."_s),
        TextEntry("msg.records.read", u"The records cannot be read (%1)."_s,
                  u"Die Aufzeichnungen können nicht gelesen werden (%1)."_s),
        TextEntry("msg.records.noSerial",
                  u"The connected transmitter has no serial number, so it has no history to show."_s,
                  u"Der angeschlossene Sender hat keine Seriennummer; es gibt keinen Verlauf zu zeigen."_s),
        TextEntry("records.notStarted", u"Nothing was sent: the write journal could not be stored."_s,
                  u"Nichts gesendet: das Schreibprotokoll konnte nicht gespeichert werden."_s),
        TextEntry("records.notStored", u"The record of this write could not be stored: %1"_s,
                  u"Die Aufzeichnung dieses Schreibvorgangs konnte nicht gespeichert werden: %1"_s),
        TextEntry("records.centralWaiting", u"Records wait for the plant database: %1"_s,
                  u"Aufzeichnungen warten auf die Werksdatenbank: %1"_s),
    };
}

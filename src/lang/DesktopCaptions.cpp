/*
 * Supplies the desktop's safeguard texts as caption entries built through TextEntry. These are the
 * unsaved-edits question with its choices, short phrases that name the command that would discard
 * edits, the progress window's step lines and the write preview's counts. One function returns
 * them all as a new list. None of them names a window or control, and each entry holds its English
 * and German text together.
 */
#include "lang/DesktopCaptions.h"

using namespace Qt::Literals::StringLiterals;

// The two unsaved-edits messages differ only in their choice lines: noSave drops the Save line, so
// it fits a question without that choice. With %1 = 3 and %2 = the edits.reading text, the English
// starts "3 edited value(s) have not been written to the device. Reading the device would discard
// them." The doubled CR LF leaves an empty line before the choices.
QList<CaptionEntry> DesktopCaptionEntries() {
    // The edits.* phrases are worded as the subject of a sentence, so they fit that %2 slot in
    // both languages. preview.changed takes the changed count and then the total: 5 of 12 gives "5
    // of the 12 parameter(s) to be written change a value on the device." preview.noneChanged and
    // preview.showAll take only the total.
    return {
        // Before a command empties the working copy: %1 the number of edits, %2 the command.
        TextEntry(
            "msg.unsavedEdits.save",
            u"%1 edited value(s) have not been written to the device. %2 would discard them.\r\n\r\n"
            "Save: write them to the device first.\r\n"
            "Discard: let them go.\r\n"
            "Cancel: keep them; nothing else happens."_s,
            u"%1 geänderte Wert(e) wurden noch nicht ins Gerät geschrieben. %2 würde sie verwerfen.\r\n\r\n"
            u"Speichern: zuerst ins Gerät schreiben.\r\n"
            u"Verwerfen: die Änderungen aufgeben.\r\n"
            u"Abbrechen: die Änderungen behalten; sonst geschieht nichts."_s),
        TextEntry(
            "msg.unsavedEdits.noSave",
            u"%1 edited value(s) have not been written to the device. %2 would discard them.\r\n\r\n"
            "Discard: let them go.\r\n"
            "Cancel: keep them; nothing else happens."_s,
            u"%1 geänderte Wert(e) wurden noch nicht ins Gerät geschrieben. %2 würde sie verwerfen.\r\n\r\n"
            u"Verwerfen: die Änderungen aufgeben.\r\n"
            u"Abbrechen: die Änderungen behalten; sonst geschieht nichts."_s),
        TextEntry("edits.closing", u"Closing the window"_s, u"Das Schließen des Fensters"_s),
        TextEntry("edits.choosingPort", u"Connecting to the port"_s, u"Das Verbinden mit dem Port"_s),
        TextEntry("edits.redetecting", u"Detecting the device again"_s, u"Das erneute Erkennen des Geräts"_s),
        TextEntry("edits.openingFile", u"Opening the file"_s, u"Das Öffnen der Datei"_s),
        TextEntry("edits.reading", u"Reading the device"_s, u"Das Lesen des Geräts"_s),

        // The step a long job is at, in the progress window.
        TextEntry("progress.phase.detecting", u"Detecting the device ..."_s, u"Das Gerät wird erkannt ..."_s),
        TextEntry("progress.phase.backupRead", u"Reading the device's values for the backup ..."_s,
                  u"Die Werte des Geräts werden für die Sicherung gelesen ..."_s),
        TextEntry("progress.phase.transfer", u"Writing to the device ..."_s,
                  u"Es wird ins Gerät geschrieben ..."_s),
        TextEntry("progress.phase.reset", u"Restarting the device ..."_s,
                  u"Das Gerät wird neu gestartet ..."_s),
        TextEntry("progress.phase.readBack", u"Reading back the values written ..."_s,
                  u"Die geschriebenen Werte werden zurückgelesen ..."_s),
        TextEntry("progress.phase.reading", u"Reading parameters and information ..."_s,
                  u"Parameter und Informationen werden gelesen ..."_s),
        TextEntry("progress.phase.readingInfo", u"Reading the device information ..."_s,
                  u"Die Geräteinformationen werden gelesen ..."_s),

        // The write preview: what changes comes first.
        TextEntry("preview.changed",
                  u"%1 of the %2 parameter(s) to be written change a value on the device."_s,
                  u"%1 der %2 zu schreibenden Parameter ändern einen Wert im Gerät."_s),
        TextEntry("preview.noneChanged",
                  u"None of the %1 parameter(s) to be written changes a value on the device."_s,
                  u"Keiner der %1 zu schreibenden Parameter ändert einen Wert im Gerät."_s),
        TextEntry("preview.showAll", u"Show all %1 parameters"_s, u"Alle %1 Parameter anzeigen"_s),
    };
}

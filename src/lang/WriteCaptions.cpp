/*
 * Supplies the bilingual texts for writes, reads and the command-line tool's summary as TextEntry
 * records, each a dotted key followed by an English and a German text. Keys are grouped by prefix.
 * msg.write covers the questions and refusals around a write, msg.read covers reads that cannot
 * start or get no answer, and cli covers the command-line tool. Paired .title and .text keys make
 * up one message box. Long texts are split over adjacent u"..."_s pieces, which the compiler joins
 * into one literal before the suffix applies.
 */
#include "lang/WriteCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Returns a new list on each call. Line breaks inside a message are written as \r\n, and the
// German text keeps its break at the matching place. msg.read.noPort.text, for example, shows two
// lines in either language, the second saying where to choose the port.
QList<CaptionEntry> WriteCaptionEntries() {
    return {
        // Before the calibration question: what Yes would change.
        TextEntry("msg.write.calibration.values", u"Value on the device -> value of this write:"_s,
                  u"Wert im Gerät -> Wert dieses Schreibens:"_s),

        // The initialisation question: what Yes writes, what No leaves.
        TextEntry("msg.write.uninit.offer",
                  u"Yes writes these initial values instead (value now -> initial value):"_s,
                  u"Ja schreibt stattdessen diese Anfangswerte (Wert jetzt -> Anfangswert):"_s),
        TextEntry("msg.write.uninit.notSent", u"(not sent)"_s, u"(wird nicht gesendet)"_s),
        TextEntry("msg.write.uninit.keep", u"No writes the values as they are."_s,
                  u"Nein schreibt die Werte unverändert."_s),

        // A write with nothing to send but the frame.
        TextEntry("msg.write.nothingChanged.title", u"Nothing has changed"_s, u"Nichts geändert"_s),
        TextEntry("msg.write.nothingChanged.text", u"Nothing has changed. Write anyway?"_s,
                  u"Es wurde nichts geändert. Trotzdem schreiben?"_s),

        // A loaded file whose extended data may not be written now.
        TextEntry("msg.write.locked.title", u"Nothing written"_s, u"Nichts geschrieben"_s),
        TextEntry(
            "msg.write.locked.written",
            u"Nothing was written: the extended data of this file have already been written once since "
            u"it was opened.\r\nOpen the file again to write it once more."_s,
            u"Es wurde nichts geschrieben: die erweiterten Daten dieser Datei wurden seit dem Öffnen "
            u"bereits einmal geschrieben.\r\nÖffnen Sie die Datei erneut, um sie noch einmal zu schreiben."_s),
        TextEntry("msg.write.locked.interpreterOnly",
                  u"Nothing was written: this file carries an interpreter image without display data or "
                  u"frequency table, and the extended data of such a file are not written."_s,
                  u"Es wurde nichts geschrieben: diese Datei enthält ein Interpreter-Image ohne Anzeigedaten "
                  u"oder Frequenztabelle, und die erweiterten Daten einer solchen Datei werden nicht "
                  u"geschrieben."_s),

        // Reads that cannot start or get nothing.
        TextEntry("msg.read.noPort.title", u"No port"_s, u"Kein Port"_s),
        TextEntry(
            "msg.read.noPort.text",
            u"No port is selected: nothing can be read.\r\nChoose the transmitter's port in the Interface "
            u"menu first."_s,
            u"Es ist kein Port gewählt: es kann nichts gelesen werden.\r\nWählen Sie zuerst den Port des "
            u"Senders im Menü Schnittstelle."_s),
        TextEntry("msg.read.noAnswer.title", u"No answer"_s, u"Keine Antwort"_s),
        TextEntry("msg.read.noAnswer.text",
                  u"The transmitter does not answer. Is it switched on and connected?"_s,
                  u"Der Sender antwortet nicht. Ist er eingeschaltet und angeschlossen?"_s),

        // The command-line tool's summary of a write whose read-back differed.
        TextEntry(
            "cli.readBackDiffers",
            u"The values were sent and confirmed, but the device holds other values than written (listed "
            u"above)."_s,
            u"Die Werte wurden gesendet und bestätigt, aber das Gerät enthält andere Werte als geschrieben "
            u"(oben aufgeführt)."_s),
    };
}

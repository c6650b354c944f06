/*
 * Provides the texts of an interrupted write and of the write journal as caption entries built
 * through TextEntry. They cover the stop report with the last completed extended data block, the
 * notice of an unfinished write with its rewrite and restore questions, and the failures to store
 * or read the journal. They also cover the command line's blocking, warning and lookup messages.
 * Texts with more than one line break with CR LF.
 */
#include "lang/JournalCaptions.h"

using namespace Qt::Literals::StringLiterals;

// One call yields a new list in the order written. msg.write.lastBlockDone and
// msg.write.noBlockDone are alternatives for the same report line; only the first takes the block,
// as %1.
QList<CaptionEntry> JournalCaptionEntries() {
    // msg.journal.open takes the entry, start, stop point and backup as %1 to %4, and
    // msg.journal.noBackup fits that last slot. askRestore is worded as the second question: it
    // says "instead" and explains that No leaves the entry open. cli.journal.blocked uses %1
    // twice, and QString::arg replaces every occurrence of the lowest placeholder, so one argument
    // fills both. Entry 7, phase transfer, started 10:00 gives "...entry: 7 (phase transfer,
    // started 10:00); resolve it with 'journal --resolve 7 ...'".
    return {
        // A write that stopped at a refused or unanswered request.
        TextEntry("msg.write.stoppedBeforeFlash",
                  u"The write stopped before FlashConfig and the device was reset: it keeps its previous "
                  u"parameter values."_s,
                  u"Das Schreiben wurde vor FlashConfig beendet und das Gerät zurückgesetzt: es behält seine "
                  u"bisherigen Parameterwerte."_s),
        TextEntry("msg.write.lastBlockDone", u"Last extended data block completed: %1"_s,
                  u"Letzter vollständig geschriebener Block erweiterter Daten: %1"_s),
        TextEntry("msg.write.noBlockDone", u"No extended data block was completed."_s,
                  u"Kein Block erweiterter Daten wurde vollständig geschrieben."_s),

        // The journal itself.
        TextEntry("msg.journal.title", u"Unfinished write"_s, u"Unvollständiges Schreiben"_s),
        TextEntry("msg.journal.folder.title", u"Write journal"_s, u"Schreibprotokoll"_s),
        TextEntry("msg.journal.folder",
                  u"The write journal cannot be stored in %1 (%2).\r\nNothing was sent to the device."_s,
                  u"Das Schreibprotokoll kann nicht in %1 gespeichert werden (%2).\r\nEs wurde nichts an das "
                  u"Gerät gesendet."_s),
        TextEntry("msg.journal.open",
                  u"An earlier write to this transmitter did not finish: journal entry %1, started %2, "
                  u"stopped at: %3.\r\nBackup taken before it: %4"_s,
                  u"Ein früheres Schreiben auf diesen Sender wurde nicht beendet: Protokolleintrag %1, "
                  u"begonnen %2, angehalten bei: %3.\r\nVorher angelegte Sicherung: %4"_s),
        TextEntry("msg.journal.noBackup", u"(none)"_s, u"(keine)"_s),
        TextEntry("msg.journal.askRewrite", u"Write the planned values of that write to the device again?"_s,
                  u"Die geplanten Werte dieses Schreibens erneut auf das Gerät schreiben?"_s),
        TextEntry("msg.journal.askRestore",
                  u"Write the backup taken before that write back to the device instead?\r\nNo keeps the "
                  u"entry open: it is named again at the next detection."_s,
                  u"Stattdessen die vor diesem Schreiben angelegte Sicherung zurück auf das Gerät "
                  u"schreiben?\r\nNein lässt den Eintrag offen: er wird bei der nächsten Erkennung wieder "
                  u"genannt."_s),
        TextEntry("msg.journal.damaged", u"Journal entry %1 is damaged and was skipped."_s,
                  u"Protokolleintrag %1 ist beschädigt und wurde übergangen."_s),
        TextEntry("cli.journal.blocked",
                  u"the transmitter has an open journal entry: %1 (phase %2, started %3); resolve it with "
                  u"'journal --resolve %1 rewrite|restore|dismiss' or give --ignore-journal"_s,
                  u"der Sender hat einen offenen Protokolleintrag: %1 (Phase %2, begonnen %3); mit "
                  u"'journal --resolve %1 rewrite|restore|dismiss' auflösen oder --ignore-journal angeben"_s),
        TextEntry("cli.journal.warning",
                  u"warning: the transmitter has an open journal entry: %1 (phase %2, "
                  u"started %3)"_s,
                  u"Warnung: der Sender hat einen offenen Protokolleintrag: %1 (Phase %2, begonnen %3)"_s),
        TextEntry("cli.journal.unknown", u"no open journal entry %1"_s,
                  u"kein offener Protokolleintrag %1"_s),
        TextEntry("cli.journal.otherUnit",
                  u"journal entry %1 belongs to another transmitter than the one connected"_s,
                  u"Protokolleintrag %1 gehört zu einem anderen Sender als dem angeschlossenen"_s),
    };
}

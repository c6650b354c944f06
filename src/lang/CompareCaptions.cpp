/*
 * Builds the texts of the configuration comparison and of the command-line tool's empty backup
 * list as one list of caption entries, returned by value. Two entries belong to frmMain's
 * cmdCompareFile control, as its caption and its tool tip. The rest are free texts built through
 * TextEntry, with QString::arg placeholders that the caller fills.
 */
#include "lang/CompareCaptions.h"

using namespace Qt::Literals::StringLiterals;

// Each call builds a new list in the order written. The caption and the tool tip are spelled out
// as full CaptionEntry values because TextEntry takes only a key and the two texts, so it cannot
// set a role, window or control.
QList<CaptionEntry> CompareCaptionEntries() {
    // Placeholders are counts. With 3 of 40 parameters differing, compare.differ reads "3 of the
    // 40 parameter(s) differ.", while compare.equal takes only the total as %1. Both cli texts
    // take the folder as the last placeholder, and cli.noBackupsOf puts the serial first.
    return {
        // The Configuration tab's button and the dialog it opens.
        CaptionEntry{u"frmMain.cmdCompareFile"_s, CaptionRole::Caption, u"frmMain"_s, u"cmdCompareFile"_s, -1,
                     u"Compare with file..."_s, u"Mit Datei vergleichen..."_s},
        CaptionEntry{
            u"frmMain.cmdCompareFile.toolTip"_s, CaptionRole::ToolTip, u"frmMain"_s, u"cmdCompareFile"_s, -1,
            u"Show the values last read from the device beside those of a configuration file"_s,
            u"Die zuletzt aus dem Gerät gelesenen Werte neben denen einer Konfigurationsdatei zeigen"_s},
        TextEntry("compare.title", u"Compare with file"_s, u"Mit Datei vergleichen"_s),
        TextEntry("compare.file", u"File: %1"_s, u"Datei: %1"_s),
        TextEntry("compare.differ", u"%1 of the %2 parameter(s) differ."_s,
                  u"%1 der %2 Parameter unterscheiden sich."_s),
        TextEntry("compare.equal", u"The device and the file hold the same %1 parameter(s)."_s,
                  u"Gerät und Datei enthalten dieselben %1 Parameter."_s),
        TextEntry("compare.showAll", u"Show the equal parameters too"_s,
                  u"Auch die gleichen Parameter anzeigen"_s),
        TextEntry("compare.col.device", u"Device (last read)"_s, u"Gerät (zuletzt gelesen)"_s),
        TextEntry("compare.col.file", u"File"_s, u"Datei"_s),
        TextEntry("compare.notGiven", u"(none)"_s, u"(keiner)"_s),
        TextEntry("compare.close", u"Close"_s, u"Schließen"_s),
        TextEntry("msg.compare.noDevice.title", u"Compare with file"_s, u"Mit Datei vergleichen"_s),
        TextEntry("msg.compare.noDevice.text",
                  u"Nothing has been read from the transmitter yet: the comparison uses the values last read "
                  u"from it.\r\nRead the transmitter first."_s,
                  u"Aus dem Sender wurde noch nichts gelesen: der Vergleich verwendet die zuletzt aus ihm "
                  u"gelesenen Werte.\r\nLesen Sie den Sender zuerst."_s),

        // velmora-cli backups [SERIAL] with nothing to list.
        TextEntry("cli.noBackups", u"No backups in %1."_s, u"Keine Sicherungen in %1."_s),
        TextEntry("cli.noBackupsOf", u"No backups of %1 in %2."_s, u"Keine Sicherungen von %1 in %2."_s),
    };
}

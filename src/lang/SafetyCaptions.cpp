/*
 * Supplies the English and German texts of the safeguards around transfers. These cover values
 * refused as typed, the write preview and its read-back check, the backup taken before a write,
 * incomplete reads, the status bar, edits about to be discarded, the command-line tool's checks
 * and the buttons' tool tips. Most texts come from TextEntry with a key. The tool tips come from a
 * local helper that builds frmMain entries with role ToolTip. Everything is returned as one list
 * from a single function.
 */
#include "lang/SafetyCaptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the tool-tip entry of one control on frmMain from its name and two texts. For example,
// ToolTip("cmdRead", ...) gives the key "frmMain.cmdRead.toolTip", role ToolTip, form "frmMain"
// and control "cmdRead", with -1 and the texts following. This is the same shape RecordsCaptions
// writes out by hand for its tool tips. The anonymous namespace keeps the helper private to this
// file.
CaptionEntry ToolTip(const char* control, const QString& en, const QString& de) {
    // The control names passed in are plain ASCII literals, and Latin-1 conversion maps each byte
    // to one character. The name is therefore the same text in the key and in the control field.
    const QString name = QString::fromLatin1(control);
    // The key is assembled from the same name as the control field, so the two cannot drift apart
    // for any entry this helper builds.
    return {u"frmMain."_s + name + u".toolTip"_s, CaptionRole::ToolTip, u"frmMain"_s, name, -1, en, de};
}

}  // namespace

// Returns a new list on each call. Two pairs of controls share one text: "cmdRead" with
// "Picture1", and "cmdConfigWrite" with "Picture2". Each control in a pair still needs its own
// entry, because each key names a single control. The shortcuts F5 and Ctrl+Shift+W appear only
// inside the texts, and nothing in this list binds them.
QList<CaptionEntry> SafetyCaptionEntries() {
    // Some pieces below are plain "..." literals next to u"..." ones, as in "msg.backup.read". C++
    // gives the joined literal the u prefix, so the whole text is still one UTF-16 literal before
    // _s. The counts follow the same order in both languages: "%1 of %2 parameters received" puts
    // the received number first in English and German alike.
    return {
        // Values refused where they are typed.
        TextEntry("msg.range.title", u"Invalid value"_s, u"Ungültiger Wert"_s),
        TextEntry("msg.range.whole", u"%1: \"%2\" is not allowed. Allowed are whole numbers %3."_s,
                  u"%1: \"%2\" ist nicht zulässig. Zulässig sind ganze Zahlen %3."_s),
        TextEntry("msg.range.date", u"%1: \"%2\" is not allowed. Allowed is %3."_s,
                  u"%1: \"%2\" ist nicht zulässig. Zulässig ist %3."_s),
        TextEntry("range.date", u"a date DD.MM.YYYY of the years %1"_s,
                  u"ein Datum TT.MM.JJJJ der Jahre %1"_s),

        // The write's preview, its read-back check and the uninitialised values it names.
        TextEntry("msg.preview.title", u"Write preview"_s, u"Vorschau Schreiben"_s),
        TextEntry("msg.preview.text",
                  u"%1 parameter(s) will be written (name: value on the device -> new value):"_s,
                  u"%1 Parameter werden geschrieben (Name: Wert im Gerät -> neuer Wert):"_s),
        TextEntry("preview.uninitialised", u"(not initialised)"_s, u"(nicht initialisiert)"_s),
        TextEntry("preview.write", u"Write"_s, u"Schreiben"_s),
        TextEntry("preview.cancel", u"Cancel"_s, u"Abbrechen"_s),
        TextEntry("preview.col.name", u"Name"_s, u"Name"_s),
        TextEntry("preview.col.device", u"On the device"_s, u"Im Gerät"_s),
        TextEntry("preview.col.new", u"To be written"_s, u"Wird geschrieben"_s),
        TextEntry("msg.write.uninitNames", u"Not initialised: %1"_s, u"Nicht initialisiert: %1"_s),
        TextEntry("msg.write.mismatch.text",
                  u"The device did not keep every value written. Read back differently:\r\n%1"_s,
                  u"Das Gerät hat nicht alle geschriebenen Werte übernommen. Anders zurückgelesen:\r\n%1"_s),
        TextEntry("msg.write.mismatch.item", u"%1: written %2, device holds %3"_s,
                  u"%1: geschrieben %2, im Gerät %3"_s),
        TextEntry("msg.write.mismatch.noAnswer", u"no answer"_s, u"keine Antwort"_s),

        // The automatic backup before every write.
        TextEntry("msg.write.backupTaken", u"Backup of the values before this write: %1"_s,
                  u"Sicherung der Werte vor diesem Schreiben: %1"_s),
        TextEntry("msg.backup.title", u"No backup - nothing written"_s,
                  u"Keine Sicherung - nichts geschrieben"_s),
        TextEntry(
            "msg.backup.folder",
            u"The device's values could not be backed up in %1 (%2).\r\nNothing was written to the device."_s,
            u"Die Werte des Geräts konnten nicht in %1 gesichert werden (%2).\r\nEs wurde nichts ins Gerät geschrieben."_s),
        TextEntry(
            "msg.backup.read",
            u"The device's values could not be read for the backup (%1 of %2 parameters received).\r\n"
            "Nothing was written to the device."_s,
            u"Die Werte des Geräts konnten für die Sicherung nicht gelesen werden (%1 von %2 Parametern "
            u"empfangen).\r\n"
            "Es wurde nichts ins Gerät geschrieben."_s),

        // A read that did not complete.
        TextEntry("msg.readIncomplete.title", u"Read incomplete"_s, u"Lesen unvollständig"_s),
        TextEntry(
            "msg.readIncomplete.text",
            u"The read did not complete: %1 of %2 parameters were received. Missing: %3.\r\n"
            "The values shown are not the device's complete configuration."_s,
            u"Das Lesen wurde nicht vollständig beendet: %1 von %2 Parametern wurden empfangen. Es fehlen: "
            u"%3.\r\n"
            "Die angezeigten Werte sind nicht die vollständige Konfiguration des Geräts."_s),

        // Status bar.
        TextEntry("status.noDevice", u"No device"_s, u"Kein Gerät"_s),
        TextEntry("status.level", u"Level: %1"_s, u"Stufe: %1"_s),
        TextEntry("status.serial", u"S/N %1"_s, u"S/N %1"_s),
        TextEntry("status.connectedTo", u"Connected to %1"_s, u"Erfolgreich verbunden mit %1"_s),

        // Edited rows and edits that a change would discard.
        TextEntry("overview.edited.toolTip", u"Edited; value on the device: %1"_s,
                  u"Geändert; Wert im Gerät: %1"_s),
        TextEntry("overview.noDeviceValue", u"(none)"_s, u"(keiner)"_s),
        TextEntry("msg.discardEdits.title", u"Unsaved changes"_s, u"Ungespeicherte Änderungen"_s),
        TextEntry(
            "msg.discardEdits.text",
            u"%1 edited value(s) have not been written to the device and will be discarded.\r\nContinue?"_s,
            u"%1 geänderte Wert(e) wurden noch nicht ins Gerät geschrieben und gehen verloren.\r\nFortfahren?"_s),

        // The command-line tool's checks before the device is touched.
        TextEntry("cli.didYouMean", u" Did you mean %1?"_s, u" Meinten Sie %1?"_s),
        TextEntry("cli.needsOverwrite",
                  u"%1 is an adjusted value: it is only overwritten with --overwrite-calibration."_s,
                  u"%1 ist ein Abgleichwert: er wird nur mit --overwrite-calibration überschrieben."_s),
        TextEntry("cli.aboveLevel", u"%1 cannot be changed at this level."_s,
                  u"%1 kann auf dieser Stufe nicht geändert werden."_s),

        // Tool tips of the buttons.
        ToolTip("cmdRead", u"Read all parameters and information from the device (F5)"_s,
                u"Alle Parameter und Informationen aus dem Gerät lesen (F5)"_s),
        ToolTip("Picture1", u"Read all parameters and information from the device (F5)"_s,
                u"Alle Parameter und Informationen aus dem Gerät lesen (F5)"_s),
        ToolTip("cmdConfigWrite", u"Write the values to the device (Ctrl+Shift+W)"_s,
                u"Die Werte ins Gerät schreiben (Strg+Umschalt+W)"_s),
        ToolTip("Picture2", u"Write the values to the device (Ctrl+Shift+W)"_s,
                u"Die Werte ins Gerät schreiben (Strg+Umschalt+W)"_s),
        ToolTip("cmdFileOpen", u"Open a configuration file (*.scd)"_s,
                u"Eine Konfigurationsdatei (*.scd) öffnen"_s),
        ToolTip("CmdClearFileData", u"Forget the values read or loaded"_s,
                u"Die gelesenen oder geladenen Werte verwerfen"_s),
        ToolTip("cmdSicherung", u"Save the device's values in a backup file"_s,
                u"Die Werte des Geräts in einer Sicherungsdatei speichern"_s),
        ToolTip("cmdResetMe", u"Reset the device"_s, u"Das Gerät zurücksetzen"_s),
        ToolTip("cmdRedetectDevice", u"Detect the device type again"_s, u"Den Gerätetyp erneut erkennen"_s),
        ToolTip("cmdIR", u"Read the interpreter information"_s, u"Die Interpreter-Informationen lesen"_s),
        ToolTip("cmdInfoRead", u"Read the device information"_s, u"Die Geräteinformationen lesen"_s),
        ToolTip("CmdSaveOptions", u"Store the options in the settings file"_s,
                u"Die Optionen in der Einstellungsdatei speichern"_s),
        ToolTip("CmdCopyToConfig", u"Write the values into a new configuration file"_s,
                u"Die Werte in eine neue Konfigurationsdatei schreiben"_s),
        ToolTip("cmdSicherungFertigung_", u"Save the data to a configuration file"_s,
                u"Die Daten in eine Konfigurationsdatei speichern"_s),
    };
}

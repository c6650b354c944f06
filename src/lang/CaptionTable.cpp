/*
 * Builds, on first lookup, one list of bilingual captions keyed by dotted text and answers lookups
 * by key and language. TableBuilder turns a window, control, index and suffix into a key and an
 * entry; BuildEntries fills the main window, dialogs and message texts, then appends the lists of
 * the other caption modules. Table indexes the finished list by key. Caption, CaptionEn and
 * CaptionDe give the key itself, after a logged warning, when no entry has it.
 */
#include "lang/CaptionTable.h"

#include <QHash>
#include <QLoggingCategory>

#include "lang/CompareCaptions.h"
#include "lang/DesktopCaptions.h"
#include "lang/FileCaptions.h"
#include "lang/IdentityCaptions.h"
#include "lang/JournalCaptions.h"
#include "lang/RangeCaptions.h"
#include "lang/RecordsCaptions.h"
#include "lang/RecordsCliCaptions.h"
#include "lang/SafetyCaptions.h"
#include "lang/StationCaptions.h"
#include "lang/StationWindowCaptions.h"
#include "lang/SupportCaptions.h"
#include "lang/WindowCaptions.h"
#include "lang/WriteCaptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Every missing key is reported under this category, so the warnings can be enabled or silenced by
// its name through Qt's logging rules.
Q_LOGGING_CATEGORY(lcLang, "velmora.lang")

const QString kCrLf = QStringLiteral("\r\n");

// Collects entries in call order; that order becomes the order of CaptionKeys and CaptionEntries
// and decides which entry a repeated key finds.
class TableBuilder {
  public:
    // Public so that BuildEntries can append whole lists from other modules after the builder
    // calls.
    QList<CaptionEntry> entries;

    // A caption the language switch sets on `control` of `window`.
    void caption(const char* window, const char* control, const QString& en, const QString& de) {
        // The key is "window.control", e.g. "frmMain.mnuSettings", with index -1 and no suffix.
        add(CaptionRole::Caption, window, control, -1, QString(), en, de);
    }
    // A caption that is the same in both languages.
    void fixedCaption(const char* window, const char* control, const QString& text) {
        caption(window, control, text, text);
    }
    void title(const char* window, const QString& en, const QString& de) {
        // The empty control leaves the control part out of the key, so a title's key is
        // "window.title", e.g. "frmPwd.title".
        add(CaptionRole::WindowTitle, window, "", -1, QStringLiteral("title"), en, de);
    }
    void tab(const char* window, const char* control, int index, const QString& en, const QString& de) {
        // The index is stored and also becomes the key suffix: tab 2 of SSTab has the key
        // "frmMain.SSTab.2".
        add(CaptionRole::Tab, window, control, index, QString::number(index), en, de);
    }
    void toolTip(const char* window, const char* control, const QString& en, const QString& de) {
        // The "toolTip" suffix keeps a tool tip apart from the caption of the same control:
        // "frmMain.cmdGenReport" and "frmMain.cmdGenReport.toolTip" are two entries.
        add(CaptionRole::ToolTip, window, control, -1, QStringLiteral("toolTip"), en, de);
    }
    // A text of a control that its owner sets according to state.
    void stateText(const char* window, const char* control, const QString& state, int index,
                   const QString& en, const QString& de) {
        // `state` becomes the key suffix and `index` is stored separately; the two need not agree,
        // as with "frmMain.lblcfid.unknown", whose index is -1.
        add(CaptionRole::Text, window, control, index, state, en, de);
    }
    // A free text: messages, progress lines, port texts.
    void text(const char* key, const QString& en, const QString& de) {
        // The key is used as written, with no window part; the entry has an empty window and
        // control and index -1.
        entries.append(TextEntry(key, en, de));
    }

  private:
    // A non-empty control and a non-empty suffix each add a dot and their text; the window and
    // control names are stored beside the key together with both texts.
    void add(CaptionRole role, const char* window, const char* control, int index, const QString& suffix,
             const QString& en, const QString& de) {
        QString key = QString::fromLatin1(window);
        // `control` must point to a string; an empty one is recognised by its first character
        // being the terminator.
        if (*control) key += QLatin1Char('.') + QString::fromLatin1(control);
        if (!suffix.isEmpty()) key += QLatin1Char('.') + suffix;
        entries.append({key, role, QString::fromLatin1(window), QString::fromLatin1(control), index, en, de});
    }
};

// Joins with CR LF between lines and none after the last; an empty element gives a blank line.
QString Lines(std::initializer_list<QString> lines) {
    QStringList list(lines);
    return list.join(kCrLf);
}

// Builds the complete list; Table calls it once. Keys should be distinct across all calls and
// appended lists, because lookup can answer only one entry per key.
QList<CaptionEntry> BuildEntries() {
    TableBuilder t;
    // Shared by the message titles that only say error, so each such key gets the same spelling in
    // both languages.
    const QString errorEn = QStringLiteral("Error");
    const QString errorDe = QStringLiteral("Fehler");

    // Main window: menus.
    t.caption("frmMain", "mnuSettings", u"Interface"_s, u"Schnittstelle"_s);
    t.caption("frmMain", "mnuRights", u"Authorization"_s, u"Berechtigung"_s);
    t.caption("frmMain", "mnuLanguage", u"Language"_s, u"Sprache"_s);
    t.caption("frmMain", "mnuHelp", u"About"_s, u"Über"_s);
    t.caption("frmMain", "mnuGerman", u"German"_s, u"Deutsch"_s);
    t.caption("frmMain", "mnuEnglish", u"English"_s, u"Englisch"_s);
    t.caption("frmMain", "mnuLevel10", u"Level 1"_s, u"Stufe 1"_s);
    t.caption("frmMain", "mnuLevel20", u"Level 2"_s, u"Stufe 2"_s);
    t.caption("frmMain", "mnuLevel30", u"Level 3"_s, u"Stufe 3"_s);
    t.caption("frmMain", "mnuLevel40", u"Service"_s, u"Kundendienst"_s);
    t.caption("frmMain", "mnuLevel50", u"Production"_s, u"Produktion"_s);
    t.caption("frmMain", "mnuLevel60", u"Development"_s, u"Entwicklung"_s);
    t.caption("frmMain", "mnuCOMredetect", u"Detect"_s, u"Aktualisieren"_s);

    // Main window: tabs (the blanks around the names are part of the captions).
    t.tab("frmMain", "SSTab", 0, u"   Configuration    "_s, u"   Konfiguration    "_s);
    t.tab("frmMain", "SSTab", 1, u"   Overview    "_s, u"   Übersicht    "_s);
    t.tab("frmMain", "SSTab", 2, u"   Infos    "_s, u"   Infos    "_s);
    t.tab("frmMain", "SSTab", 3, u"   Tools    "_s, u"   Werkzeuge    "_s);

    // Main window: controls that follow the language.
    t.caption("frmMain", "lblConfigFileHeader", u"Configuration File:"_s, u"Konfigurationsdatei:"_s);
    t.caption("frmMain", "lblSerialNumberHeader", u"Serial Number"_s, u"Seriennummer"_s);
    t.caption("frmMain", "lblProductionNumberHeader", u"Production Number"_s, u"Produktionsnummer"_s);
    // The leading blanks in these button captions are part of the text, like those on the tabs.
    t.caption("frmMain", "cmdRead", u"       Read"_s, u"       Lesen"_s);
    t.caption("frmMain", "cmdConfigWrite", u"             Write"_s, u"             Schreiben"_s);
    t.caption("frmMain", "Label4", u"Sourcecode:"_s, u"Quellcode:"_s);
    t.caption("frmMain", "Label5", u"Version Number:"_s, u"Versionsnummer:"_s);
    t.caption("frmMain", "Label6", u"Date of Compilation:"_s, u"Kompilationsdatum:"_s);
    t.caption("frmMain", "Label7", u"Hardware platform:"_s, u"Hardwareplattform:"_s);
    t.caption("frmMain", "Label8", u"Hours of Operation:"_s, u"Betriebsstunden:"_s);
    t.caption("frmMain", "lblBetriebsstd", u"Hours of Operation:"_s, u"Betriebsstunden:"_s);
    t.caption("frmMain", "LblInterNumber", u"Interpreter Number:"_s, u"Interpreternummer:"_s);
    t.caption("frmMain", "lblInterName", u"Interpreter Name:"_s, u"Interpretername:"_s);
    t.caption("frmMain", "lblInterDate", u"Interpreter Date:"_s, u"Interpreterdatum:"_s);
    t.caption("frmMain", "cmdInfoRead", u"Read"_s, u"Lesen"_s);
    t.caption("frmMain", "chkResetBeforeTransmit", u"Reset before transmit"_s,
              u"Reset vor der Übertragung"_s);
    t.caption("frmMain", "ChkSendNewDataOnly", u"Only send changed values"_s, u"Nur neue Daten übertragen"_s);
    t.caption("frmMain", "ChkEraseStringsAfterWrite", u"Erase extended data after first writing"_s,
              u"Erw. Daten nach Übertragung löschen"_s);
    t.caption("frmMain", "ChkLongDelay", u"Use long delay on reset"_s, u"Lange Verzögerung beim Reset"_s);
    t.caption("frmMain", "CmdSaveOptions", u"Save Options"_s, u"Einstellungen speichern"_s);
    t.caption("frmMain", "cmdGenReport", u"Generate Report"_s, u"Übersicht erstellen"_s);
    t.caption("frmMain", "cmdSicherung", u"Generate Backup"_s, u"Sicherung erstellen"_s);
    t.caption("frmMain", "lblOptions", u"Options"_s, u"Optionen"_s);
    t.caption("frmMain", "cmdFileOpen", u"Open file"_s, u"Datei öffnen"_s);
    t.caption("frmMain", "CmdClearFileData", u"Clear data"_s, u"Werte löschen"_s);
    t.caption("frmMain", "cmdRedetectDevice", u"Re-detect Device"_s, u"Gerät (neu) erkennen"_s);
    t.caption("frmMain", "CmdCopyToConfig", u"Generate new ConfigFile"_s, u"Neues ConfigFile erstellen"_s);
    t.caption("frmMain", "cmdConvertChecksum", u"File -> Add Checksum"_s, u"Datei -> Checksumme zufügen"_s);

    // Main window: captions that are the same in both languages.
    t.caption("frmMain", "Label9", u"S1        (low)        S8"_s, u"S1      (niedrig)      S8"_s);
    t.caption("frmMain", "Label10", u"  S1      (high)        S8"_s, u"  S1      (hoch)        S8"_s);
    t.caption("frmMain", "Label11", u"Interpreter-Image:"_s, u"Interpreter-Abbild:"_s);
    // fixedCaption stores one text for both languages, so switching language leaves "s" unchanged.
    t.fixedCaption("frmMain", "lblSek", u"s"_s);
    t.fixedCaption("frmMain", "Label1", u"PC:"_s);
    t.caption("frmMain", "cmdSicherungFertigung_", u"Save Data to ConfigFile"_s,
              u"Daten in ConfigFile speichern"_s);
    t.caption("frmMain", "DisAutoRes", u"Disable Automatic Reset on Timeout"_s,
              u"Automatischen Reset abschalten"_s);
    t.caption("frmMain", "cmd_int_write", u"Write interpreter"_s, u"Interpreter schreiben"_s);
    t.toolTip("frmMain", "cmdConvertChecksum", u"Adds the new v2 Checksum to an existing Config-File."_s,
              u"Fügt einer vorhandenen Konfigurationsdatei die neue v2-Checksumme hinzu."_s);
    t.toolTip("frmMain", "cmdGenReport", u"Generates a data file of all possible configuration data."_s,
              u"Erstellt eine Datei aller möglichen Konfigurationsdaten."_s);

    // Main window: captions that follow the state; their owners set them.
    t.stateText("frmMain", "lblcfid", u"unknown"_s, -1, u"ConfigID = ?"_s, u"ConfigID = ?"_s);
    t.stateText("frmMain", "lblInterpreterImage", u"included"_s, -1, u"included in ConfigFile"_s,
                u"in Konfigurationsdatei enthalten"_s);
    // The three checksum states have keys "frmMain.lblCRC.0" to "frmMain.lblCRC.2", with indexes
    // matching their suffixes.
    t.stateText("frmMain", "lblCRC", u"0"_s, 0, u"Checksum valid"_s, u"Checksumme gültig"_s);
    t.stateText("frmMain", "lblCRC", u"1"_s, 1, u"No checksum"_s, u"keine Checksumme"_s);
    t.stateText("frmMain", "lblCRC", u"2"_s, 2, u"Checksum not valid"_s, u"Checksumme ungültig"_s);

    // Redetect wait window.
    t.title("frmRedetect", u"Redetecting ..."_s, u"Schnittstellen ..."_s);
    t.caption("frmRedetect", "lblRedetect", u"Please wait while redetecting COM-Ports ..."_s,
              u"Bitte warten, während die COM-Ports neu ermittelt werden ..."_s);

    // Password dialog.
    t.title("frmPwd", u"Password"_s, u"Passwort"_s);
    t.caption("frmPwd", "Label1", u"Please enter password to unlock:"_s,
              u"Bitte Freischaltpasswort eingeben:"_s);
    // Same text in both languages, so the button reads "Ok" either way.
    t.fixedCaption("frmPwd", "cmdOk", u"Ok"_s);
    t.caption("frmPwd", "cmdAbort", u"Cancel"_s, u"Abbrechen"_s);

    // Packet console.
    t.caption("frmContact", "check01", u"Disable Automatic Reset on Timeout"_s,
              u"Automatischen Reset abschalten"_s);
    t.caption("frmContact", "Label1", u"Device must be reset manually after storing data!"_s,
              u"Nach dem Speichern bitte von Hand resetten!"_s);
    t.caption("frmContact", "cmdSend", u"Send"_s, u"Senden"_s);
    t.caption("frmContact", "ResetButton", u"Reset Device"_s, u"Reset"_s);
    t.caption("frmContact", "cmdClear", u"Clear Form"_s, u"Leeren"_s);

    // Config-file description dialog.
    t.title("frmCfgFileInfo", u"File description"_s, u"Dateibeschreibung"_s);
    t.caption("frmCfgFileInfo", "Label1", u"Type in file description (optional):"_s,
              u"Bitte ConfigFile-Beschreibung eingeben (optional):"_s);
    t.fixedCaption("frmCfgFileInfo", "cmdWriteConfigFile", u"OK"_s);

    // Transfer progress window.
    t.title("frmWriteInfo", u"Status"_s, u"Status"_s);
    t.caption("frmWriteInfo", "lblHeaderPartial", u"Actual: "_s, u"Aktuell: "_s);
    t.caption("frmWriteInfo", "lblHeaderTotal", u"Total: "_s, u"Gesamt: "_s);

    // Progress lines.
    t.text("progress.transfer", u"data transfer..."_s, u"Datenübertragung..."_s);
    t.text("progress.ready", u"data transfer...ready"_s, u"Datenübertragung...beendet"_s);
    t.text("progress.preparing", u"preparing data ..."_s, u"Daten werden vorbereitet ..."_s);
    t.text("progress.sending", u"sending data  ..."_s, u"Daten werden gesendet ..."_s);

    // Status bar, overview columns, About box, file stems.
    t.text("status.connected", u"Connected"_s, u"Verbunden"_s);
    t.text("status.disconnected", u"Disconnected"_s, u"Nicht verbunden"_s);
    t.text("overview.col.value", u"Value"_s, u"Wert"_s);
    t.text("overview.col.name", u"Name"_s, u"Name"_s);
    t.text("overview.col.description", u"Description"_s, u"Beschreibung"_s);
    t.text("about.title", u"About ..."_s, u"Über ..."_s);
    t.text("about.date", u"Date: "_s, u"Stand: "_s);
    t.text("file.backupStem", u"Backup"_s, u"Sicherung"_s);

    // Port menu and port label.
    t.text("port.noPorts", u"(no ports found)"_s, u"(keine Ports gefunden)"_s);
    t.text("port.noPort", u"No port"_s, u"Kein Port"_s);
    t.text("port.connected", u"Successfully connected to "_s, u"Erfolgreich verbunden mit "_s);
    t.text("port.invalid", u"Invalid COM port entry: "_s, u"Ungültiger COM-Port-Eintrag: "_s);

    // Messages of the serial link.
    t.text("msg.error.title", errorEn, errorDe);
    t.text("msg.openPort.title", u"Error opening COM-Port"_s, u"Fehler beim Öffnen des COM-Ports"_s);
    t.text("msg.openPort.text", u"COM=%1 already in use or not available !"_s,
           u"COM=%1 wird bereits benutzt!"_s);
    t.text("msg.rxOver", u"Data Loss (CommEvent comRxOver) !"_s, u"Datenverlust (CommEvent comRxOver) !"_s);
    t.text("msg.txFull", u"Hardware Error: Check serial interface! (comEventTxFull)"_s,
           u"Hardwarefehler: Serielle Verbindung prüfen! (comEventTxFull)"_s);
    t.text("msg.timeout.title", errorEn, errorDe);
    // Lines gives two-line texts, e.g. "T I M E O U T  !" then CR LF then the second line.
    t.text("msg.timeout.text", Lines({u"T I M E O U T  !"_s, u"interface or device not reacting!"_s}),
           Lines({u"T I M E O U T  !"_s, u"Schnittstelle oder System reagiert nicht!"_s}));
    t.text("msg.deviceNotDetected.title", errorEn, errorDe);
    t.text("msg.deviceNotDetected.text",
           Lines({u"Device not detected."_s, u"Please check your serial connection! "_s}),
           Lines({u"Gerät nicht gefunden."_s, u"Bitte serielle Verbindung prüfen! "_s}));

    // Messages of the configuration write.
    t.text("msg.write.deviceNotFound.title", errorEn, errorDe);
    t.text("msg.write.deviceNotFound.text",
           Lines({u"Please check your serial connection and COM-Port settings! "_s,
                  u"Device type not detected."_s}),
           Lines({u"Bitte serielle Verbindung und COM-Port prüfen! "_s, u"Gerät nicht gefunden."_s}));
    // Held in locals so that the plain message and the question start with the same line; by the
    // texts, %1 is the data's ConfigID and %2 the hardware's.
    const QString incompatibleEn = u"Data (ConfigID=%1) not compatible to connected hardware (ConfigID=%2)"_s;
    const QString incompatibleDe = u"Daten (ConfigID=%1) nicht kompatibel zur Hardware (ConfigID=%2)"_s;
    t.text("msg.write.incompatible.title", errorEn, errorDe);
    t.text("msg.write.incompatible", incompatibleEn, incompatibleDe);
    // The question appends one line to the same text, so it keeps both placeholders.
    t.text("msg.write.incompatibleQuestion", Lines({incompatibleEn, u"Do You really want to continue?"_s}),
           Lines({incompatibleDe, u"Möchten Sie wirklich weiter?"_s}));
    t.text("msg.write.extendedData",
           Lines({u"Extended Data is to be written to the device. That could take a while."_s,
                  u"YES to proceed, NO to write parameters only or CANCEL to finish."_s}),
           Lines({u"Erweiterte Daten werden geschrieben. Dies kann längere Zeit dauern."_s,
                  u"JA für weiter, NEIN für keine erweiterten Daten oder ABBRECHEN für Ende."_s}));
    t.text("msg.write.uninitInfo", u"ATTENTION! Some values may not be initialized correctly."_s,
           u"ACHTUNG! Einige Werte sind evtl. nicht korrekt initialisiert!"_s);
    t.text("msg.write.uninitQuestion",
           u"ATTENTION! Some values may not be initialized correctly. Do you want to do this now?"_s,
           u"ACHTUNG! Einige Werte sind bisher nicht initialisiert. Soll dies nun erfolgen?"_s);
    t.text("msg.write.freqComp.title", u"A T T E N T I O N  -  adjusted value"_s,
           u"A C H T U N G  -  Abgleichwert"_s);
    t.text("msg.write.freqComp.text", u"Overwrite Adjusted Frequency Compensation Value?"_s,
           u"Abgleichwert für Freqenzkompensation überschreiben?"_s);
    t.text("msg.write.gainPhase.title", u"A T T E N T I O N  -  adjusted values"_s,
           u"A C H T U N G  -  Abgleichwerte"_s);
    t.text("msg.write.gainPhase.text", u"Overwrite Adjusted Gain/Phase Compensation Values?"_s,
           u"Abgleichwert für Gewinn/Phasenkompensation überschreiben?"_s);
    // The blanks around the word are part of the text in both languages.
    t.text("msg.write.done", u"        Done!     "_s, u"       Fertig!     "_s);
    // The device did not confirm the write; %1 lists the affected parameters or blocks.
    t.text("msg.write.failed.title", u"Write incomplete"_s, u"Schreiben unvollständig"_s);
    // Four lines with "%1" alone on the third, so the list of affected items stands on its own
    // lines.
    t.text(
        "msg.write.failed.text",
        Lines({u"The device did not confirm the transfer (time-out or refused packet)."_s,
               u"It may not hold the new configuration. Affected:"_s, u"%1"_s,
               u"Please check the connection, read the device and write again."_s}),
        Lines(
            {u"Das Gerät hat die Übertragung nicht bestätigt (Zeitüberschreitung oder abgelehntes Paket)."_s,
             u"Die neue Konfiguration ist möglicherweise nicht gespeichert. Betroffen:"_s, u"%1"_s,
             u"Bitte Verbindung prüfen, Gerät lesen und erneut schreiben."_s}));
    // Values the encoders cannot represent; %1 holds one "Name = value" line each.
    t.text("msg.write.unencodable.title", u"Invalid values"_s, u"Ungültige Werte"_s);
    // Same layout as the failed write: %1 as its own middle line between explanation and advice.
    t.text("msg.write.unencodable.text",
           Lines({u"These values cannot be sent to the device:"_s, u"%1"_s,
                  u"Nothing was sent. Please correct the values and write again."_s}),
           Lines({u"Diese Werte können nicht an das Gerät gesendet werden:"_s, u"%1"_s,
                  u"Es wurde nichts gesendet. Bitte Werte korrigieren und erneut schreiben."_s}));

    // OEM code refused while editing the overview list.
    t.text("msg.oem.title", u"Checksum Error"_s, u"Prüfsummenfehler"_s);
    // msg.oem and msg.serialOem hold the same two sentences in opposite order, each under its own
    // key.
    t.text("msg.oem.text",
           Lines({u"Please enter the correct product group first."_s,
                  u"The OEM code is not allowed with this product group value."_s}),
           Lines({u"Bitte geben Sie zuerst die korrekte Produktgruppe ein."_s,
                  u"Der eingegebene OEM-Code ist bei dieser Produktgruppe nicht zulässig."_s}));
    // OEM code refused while building the serial number.
    t.text("msg.serialOem.title", u"Checksum Error"_s, u"Prüfsummenfehler"_s);
    t.text("msg.serialOem.text",
           Lines({u"The OEM code is not allowed with this product group value."_s,
                  u"Please enter the correct product group first."_s}),
           Lines({u"Der eingegebene OEM-Code ist bei dieser Produktgruppe nicht vorgesehen."_s,
                  u"Bitte geben Sie zuerst die korrekte Produktgruppe ein."_s}));

    // Config files and their checksum.
    t.text("msg.crcInvalid.title", u"Checksum Error"_s, u"Prüfsummenfehler"_s);
    t.text("msg.crcInvalid.text",
           Lines({u"Config-File not valid!"_s, u"File corrupt, please use a correct file!"_s}),
           Lines({u"Konfigurationsdatei ungültig!"_s,
                  u"Die Datei wurde manipuliert, bitte korrekte Datei benutzen!"_s}));
    // %1 is the full path of the file.
    t.text("msg.convertChecksum.title", u"Checksum"_s, u"Checksumme"_s);
    // The empty QString gives a blank line between question and path: "Convert this File?", CR LF,
    // CR LF, "%1".
    t.text("msg.convertChecksum.text", Lines({u"Convert this File?"_s, QString(), u"%1"_s}),
           Lines({u"Diese Datei konvertieren?"_s, QString(), u"%1"_s}));
    t.text("msg.convertChecksum.failed.title", errorEn, errorDe);
    t.text("msg.convertChecksum.failed.text",
           Lines({u"An Error Occured!"_s, u"A backup of your file is stored as BAK-File."_s}),
           Lines({u"Es ist ein Fehler aufgetreten! "_s,
                  u"Ein Backup ihrer Datei wurde mit der Endung BAK gespeichert."_s}));

    // Reading and writing configuration files: %1 is the file, %2 the system's reason.
    t.text("msg.fileRead.title", errorEn, errorDe);
    // %1 and %2 each stand on a line of their own, between the first sentence and the last.
    t.text("msg.fileRead.text",
           Lines({u"The file cannot be read:"_s, u"%1"_s, u"%2"_s, u"Nothing of it was used."_s}),
           Lines({u"Die Datei kann nicht gelesen werden:"_s, u"%1"_s, u"%2"_s,
                  u"Es wurde nichts daraus übernommen."_s}));
    t.text("msg.fileWrite.title", errorEn, errorDe);
    t.text("msg.fileWrite.text",
           Lines({u"The file could not be written:"_s, u"%1"_s, u"%2"_s,
                  u"An existing file of that name is unchanged."_s}),
           Lines({u"Die Datei konnte nicht geschrieben werden:"_s, u"%1"_s, u"%2"_s,
                  u"Eine vorhandene Datei dieses Namens ist unverändert."_s}));
    // Both filters have the form "description|pattern", and the open and save keys hold the same
    // texts.
    t.text("file.filterOpen", u"Velmora files (*.scd)|*.scd"_s, u"Velmora-Dateien (*.scd)|*.scd"_s);
    t.text("file.filterSave", u"Velmora files (*.scd)|*.scd"_s, u"Velmora-Dateien (*.scd)|*.scd"_s);
    // Tool tips use the same key form as above, e.g. "frmMain.lblI.toolTip", though they are added
    // after the free texts.
    t.toolTip("frmMain", "lblI", u"Interpreter data in memory"_s, u"Interpreterdaten im Speicher"_s);
    t.toolTip("frmMain", "lblD", u"Display data in memory"_s, u"Displaydaten im Speicher"_s);
    t.toolTip("frmMain", "lblF", u"Frequency data in memory"_s, u"Frequenzdaten im Speicher"_s);
    // %1 opens the line in both languages, so callers fill it the same way whichever language is
    // chosen.
    t.text(
        "cli.fileUnusable",
        u"%1: the file cannot be used (unreadable, or its checksum is not valid at this level)."_s,
        u"%1: die Datei kann nicht verwendet werden (nicht lesbar, oder ihre Prüfsumme ist auf dieser Stufe ungültig)."_s);
    t.text(
        "cli.noSerialNumber",
        u"No serial number: the device data hold no system address, OEM code and product group."_s,
        u"Keine Seriennummer: die Gerätedaten enthalten keine Systemadresse, OEM-Code und Produktgruppe."_s);

    // Level password.
    t.text("msg.wrongPassword.title", errorEn, errorDe);
    t.text("msg.wrongPassword.text", u"   Wrong Password!    "_s, u"   Falsches Passwort!    "_s);

    // The command-line tool's own messages and answer words.
    t.text("cli.unknownParameter", u"Unknown parameter: %1"_s, u"Unbekannter Parameter: %1"_s);
    t.text("cli.notEditable", u"%1 cannot be changed at this level or on this device type."_s,
           u"%1 kann auf dieser Stufe oder bei diesem Gerätetyp nicht geändert werden."_s);
    t.text("cli.needsYes", u"%1 is an adjusted value: it is only overwritten with --yes."_s,
           u"%1 ist ein Abgleichwert: er wird nur mit --yes überschrieben."_s);
    t.text("cli.notAccepted", u"%1 = %2 was not accepted."_s, u"%1 = %2 wurde nicht übernommen."_s);
    t.text("cli.readFailed", u"The read did not complete: time-out or refused request."_s,
           u"Das Lesen wurde nicht beendet: Zeitüberschreitung oder abgelehnte Anfrage."_s);
    t.text("cli.writeFailed", u"The write did not complete: time-out or refused packet."_s,
           u"Das Schreiben wurde nicht beendet: Zeitüberschreitung oder abgelehntes Paket."_s);
    t.text("cli.writeNotRun", u"Nothing was written: the device is not the one that was read."_s,
           u"Es wurde nichts geschrieben: das Gerät ist nicht das gelesene."_s);
    // Answer words for the command-line tool; "OK" is the same in both languages.
    t.text("cli.answer.yes", u"Yes"_s, u"Ja"_s);
    t.text("cli.answer.no", u"No"_s, u"Nein"_s);
    t.text("cli.answer.cancel", u"Cancel"_s, u"Abbrechen"_s);
    t.text("cli.answer.ok", u"OK"_s, u"OK"_s);

    // The operating system gave up on the port in use (adapter unplugged, read or write error); %1 the port.
    t.text("msg.portLost.title", u"Connection lost"_s, u"Verbindung unterbrochen"_s);
    // Only the first line holds %1; the second line is fixed text.
    t.text(
        "msg.portLost.text",
        Lines(
            {u"The serial port %1 stopped working (adapter unplugged?)."_s,
             u"The transfer was stopped. Please check the adapter and choose the port again in the Interface menu."_s}),
        Lines(
            {u"Die serielle Schnittstelle %1 funktioniert nicht mehr (Adapter abgezogen?)."_s,
             u"Die Übertragung wurde abgebrochen. Bitte Adapter prüfen und die Schnittstelle im Menü Schnittstelle neu wählen."_s}));

    // What a command did not get or send, named; %1 lists the objects.
    t.text("cli.missing", u"Not answered: %1"_s, u"Nicht beantwortet: %1"_s);
    t.text("cli.notWritten", u"Not written: %1"_s, u"Nicht geschrieben: %1"_s);

    // Added to the open-port message when the system refused access to the device file: %1 the
    // device, %2 the group that owns it.
    t.text("msg.openPort.permission",
           Lines({u"Access to %1 was denied: only members of the group \"%2\" may open it."_s,
                  u"Join the group with"_s, u"    sudo usermod -aG %2 $USER"_s,
                  u"then log out and in again."_s}),
           Lines({u"Zugriff auf %1 verweigert: nur Mitglieder der Gruppe \"%2\" dürfen es öffnen."_s,
                  u"In die Gruppe eintreten mit"_s, u"    sudo usermod -aG %2 $USER"_s,
                  u"danach ab- und wieder anmelden."_s}));
    // Takes only %1, the device; unlike the text above it has no group placeholder.
    t.text("msg.openPort.permissionNoGroup",
           u"Access to %1 was denied. Ask the administrator for read and write access to it."_s,
           u"Zugriff auf %1 verweigert. Bitten Sie den Administrator um Lese- und Schreibrecht dafür."_s);

    // These lists follow the entries above in this order; a key here that repeats one above would
    // win in lookups, because Table indexes the later entry.
    t.entries.append(SafetyCaptionEntries());
    t.entries.append(FileCaptionEntries());
    t.entries.append(RangeCaptionEntries());
    t.entries.append(WriteCaptionEntries());
    t.entries.append(DesktopCaptionEntries());
    t.entries.append(WindowCaptionEntries());
    t.entries.append(CompareCaptionEntries());
    t.entries.append(JournalCaptionEntries());
    t.entries.append(IdentityCaptionEntries());
    t.entries.append(RecordsCliCaptionEntries());
    t.entries.append(StationCaptionEntries());
    t.entries.append(RecordsCaptionEntries());
    t.entries.append(StationWindowCaptionEntries());
    t.entries.append(SupportCaptionEntries());
    return t.entries;
}

// `entries` is filled by BuildEntries before the constructor body runs, so the body can index the
// complete list.
struct Table {
    QList<CaptionEntry> entries = BuildEntries();
    // Key to position in `entries`; positions stay valid because the table is never changed after
    // construction.
    QHash<QString, qsizetype> byKey;

    Table() {
        // QHash::insert replaces the value of an existing key, so for a repeated key the last
        // entry in the list is found.
        for (qsizetype i = 0; i < entries.size(); ++i) byKey.insert(entries[i].key, i);
    }
};

// The function-local static is built on the first call from any lookup below, and C++ runs that
// initialization once even when first calls happen concurrently.
const Table& TheTable() {
    static const Table table;
    return table;
}

// Each miss logs again; nothing records keys already reported.
const CaptionEntry* Find(const QString& key) {
    const Table& table = TheTable();
    const auto it = table.byKey.constFind(key);
    if (it == table.byKey.constEnd()) {
        qCWarning(lcLang) << "no caption for key" << key;
        return nullptr;
    }
    // Points into the static table's list, which stays unchanged for the rest of the program.
    return &table.entries[*it];
}

}  // namespace

// The entry of a free text: no window, no control, index -1; TableBuilder::text builds its entries
// this way.
CaptionEntry TextEntry(const char* key, const QString& en, const QString& de) {
    return {QString::fromLatin1(key), CaptionRole::Text, QString(), QString(), -1, en, de};
}

// ActLanguage 1 selects German; any other value selects English.
QString Caption(const QString& key, int ActLanguage) {
    return ActLanguage == 1 ? CaptionDe(key) : CaptionEn(key);
}

// An unknown key comes back as itself, so a missing caption shows its key rather than nothing.
QString CaptionEn(const QString& key) {
    const CaptionEntry* entry = Find(key);
    return entry ? entry->en : key;
}

QString CaptionDe(const QString& key) {
    const CaptionEntry* entry = Find(key);
    return entry ? entry->de : key;
}

// Keys in list order: the entries built here first, then each appended list, repeated keys
// included.
QStringList CaptionKeys() {
    QStringList keys;
    for (const CaptionEntry& entry : TheTable().entries) keys.append(entry.key);
    return keys;
}

// A reference to the static list, valid and unchanged for the rest of the program.
const QList<CaptionEntry>& CaptionEntries() { return TheTable().entries; }

// Compares the stored window name exactly; free texts have an empty window, so an empty name
// returns them with any other entry that has none.
QList<CaptionEntry> CaptionEntriesOf(const QString& window) {
    QList<CaptionEntry> result;
    for (const CaptionEntry& entry : TheTable().entries)
        if (entry.window == window) result.append(entry);
    return result;
}

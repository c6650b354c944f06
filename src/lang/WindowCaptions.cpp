/*
 * Builds the bilingual caption table for the windows: each entry pairs a dotted key with an
 * English and a German text. The three local helpers differ only in the role they stamp and how
 * they form the key. A control caption uses window.control, a window title uses window.title, and
 * an accessible name uses window.control.accessibleName. WindowCaptionEntries assembles every
 * entry in one list literal and mixes these with TextEntry records keyed by plain dotted names
 * such as status.port.
 */
#include "lang/WindowCaptions.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the parts with dots, and the default suffix adds no part: Key("frmMain", "lblI") gives
// "frmMain.lblI", and Key("frmPwd", "txtPwd", "accessibleName") gives
// "frmPwd.txtPwd.accessibleName". Control names are copied verbatim, so "txtData(0)" keeps its
// parentheses in the key.
QString Key(const char* window, const char* control, const char* suffix = "") {
    QString key = QString::fromLatin1(window) + QLatin1Char('.') + QString::fromLatin1(control);
    if (*suffix) key += QLatin1Char('.') + QString::fromLatin1(suffix);
    return key;
}

// Stores the window and control names again beside the combined key, with role Caption and the
// same -1 that the other two helpers use.
CaptionEntry Caption(const char* window, const char* control, const QString& en, const QString& de) {
    return {Key(window, control),
            CaptionRole::Caption,
            QString::fromLatin1(window),
            QString::fromLatin1(control),
            -1,
            en,
            de};
}

// A title belongs to the window, not to a control, so the control name is left as an empty QString
// and the key only appends ".title"; for example "frmTerminal" gives "frmTerminal.title".
CaptionEntry Title(const char* window, const QString& en, const QString& de) {
    return {QString::fromLatin1(window) + u".title"_s,
            CaptionRole::WindowTitle,
            QString::fromLatin1(window),
            QString(),
            -1,
            en,
            de};
}

// The name a screen reader announces for a control that shows no caption of its own.
CaptionEntry Accessible(const char* window, const char* control, const QString& en, const QString& de) {
    // The extra ".accessibleName" part keeps this key apart from a caption key of the same
    // control: "frmMain.Picture1.accessibleName" differs from "frmMain.Picture1".
    return {Key(window, control, "accessibleName"),
            CaptionRole::AccessibleName,
            QString::fromLatin1(window),
            QString::fromLatin1(control),
            -1,
            en,
            de};
}

}  // namespace

// Returns a fresh list on each call, built from one initialiser list in the group order shown.
// Several entries carry the same English and German text, such as "Reset" or "COM=%1", and are
// still listed with both texts like every other entry. The %1 and %2 markers sit in the same order
// in both languages, as in "ConfigID %1, S/N %2", so the same arguments fit either text.
QList<CaptionEntry> WindowCaptionEntries() {
    return {
        // Main window: buttons and flags that had one English caption.
        Caption("frmMain", "cmdResetMe", u"Reset"_s, u"Reset"_s),
        Caption("frmMain", "cmdIR", u"Interpreter"_s, u"Interpreter"_s),
        Caption("frmMain", "lblI", u"Inter"_s, u"Inter"_s),
        Caption("frmMain", "lblD", u"Disp"_s, u"Disp"_s),
        Caption("frmMain", "lblF", u"Freq"_s, u"Freq"_s),

        // Status-bar panels: the port, the device and the queue are named alike in both languages.
        TextEntry("status.port", u"COM=%1"_s, u"COM=%1"_s),
        TextEntry("status.id", u"ID=%1"_s, u"ID=%1"_s),
        TextEntry("status.idUnknown", u"ID=?"_s, u"ID=?"_s),
        TextEntry("status.bytes", u"Bytes=%1"_s, u"Bytes=%1"_s),
        TextEntry("status.device", u"ConfigID %1"_s, u"ConfigID %1"_s),
        TextEntry("status.deviceSerial", u"ConfigID %1, S/N %2"_s, u"ConfigID %1, S/N %2"_s),

        // The report's save dialog.
        TextEntry("file.filterReport", u"Excel files (*.xls)"_s, u"Excel-Dateien (*.xls)"_s),

        // The About box when the system's language is neither German nor English.
        TextEntry("about.noLanguage", u"other (%1)"_s, u"andere (%1)"_s),

        // Terminal and packet console.
        Title("frmTerminal", u"Terminal"_s, u"Terminal"_s),
        Title("frmContact", u"Packet console"_s, u"Paketkonsole"_s),
        Caption("frmContact", "txtType", u"Type"_s, u"Typ"_s),
        Caption("frmContact", "txtIndex", u"Index"_s, u"Index"_s),
        Caption("frmContact", "txtSubindex", u"Subindex"_s, u"Subindex"_s),
        Caption("frmContact", "txtData(0)", u"Data 0"_s, u"Daten 0"_s),
        Caption("frmContact", "txtData(1)", u"Data 1"_s, u"Daten 1"_s),
        Caption("frmContact", "txtData(2)", u"Data 2"_s, u"Daten 2"_s),
        Caption("frmContact", "txtData(3)", u"Data 3"_s, u"Daten 3"_s),
        // The packet log: direction and the names of the five lines below the time.
        TextEntry("contact.Transmit", u"Transmit"_s, u"Gesendet"_s),
        TextEntry("contact.Receive", u"Receive"_s, u"Empfangen"_s),
        TextEntry("contact.packet", u"   Packet:   "_s, u"   Paket:    "_s),
        TextEntry("contact.type", u"   Type:     "_s, u"   Typ:      "_s),
        TextEntry("contact.index", u"   Index:    "_s, u"   Index:    "_s),
        TextEntry("contact.subindex", u"   Subindex: "_s, u"   Subindex: "_s),
        TextEntry("contact.data", u"   Data:     "_s, u"   Daten:    "_s),

        // Accessible names of controls without a caption of their own.
        Accessible("frmMain", "txtSerialnumber", u"Serial Number"_s, u"Seriennummer"_s),
        Accessible("frmMain", "txtProductionNumber", u"Production Number"_s, u"Produktionsnummer"_s),
        Accessible("frmMain", "Picture1", u"Read"_s, u"Lesen"_s),
        Accessible("frmMain", "Picture2", u"Write"_s, u"Schreiben"_s),
        Accessible("frmMain", "pbxDip", u"DIP switches of the system address"_s,
                   u"DIP-Schalter der Systemadresse"_s),
        Accessible("frmMain", "lstOverview", u"Parameters"_s, u"Parameter"_s),
        Accessible("frmMain", "txtSource", u"Sourcecode"_s, u"Quellcode"_s),
        Accessible("frmMain", "txtLongDelay", u"Long delay in seconds"_s, u"Lange Verzögerung in Sekunden"_s),
        Accessible("frmMain", "txtDebug", u"Packet log"_s, u"Paketprotokoll"_s),
        Accessible("frmMain", "SSTab", u"Tabs"_s, u"Registerkarten"_s),
        Accessible("frmTerminal", "txtTerminal", u"Serial traffic"_s, u"Serieller Datenverkehr"_s),
        Accessible("frmContact", "txtLog", u"Packet log"_s, u"Paketprotokoll"_s),
        Accessible("frmPwd", "txtPwd", u"Password"_s, u"Passwort"_s),
        Accessible("frmCfgFileInfo", "txtFD1", u"Description line 1"_s, u"Beschreibung Zeile 1"_s),
        Accessible("frmCfgFileInfo", "txtFD2", u"Description line 2"_s, u"Beschreibung Zeile 2"_s),
        Accessible("frmCfgFileInfo", "txtFD3", u"Description line 3"_s, u"Beschreibung Zeile 3"_s),
        Accessible("frmCfgFileInfo", "txtFD4", u"Description line 4"_s, u"Beschreibung Zeile 4"_s),
        Accessible("frmCfgFileInfo", "txtFD5", u"Description line 5"_s, u"Beschreibung Zeile 5"_s),
        Accessible("frmWriteInfo", "ProgressBar1", u"Actual"_s, u"Aktuell"_s),
        Accessible("frmWriteInfo", "ProgressBar2", u"Total"_s, u"Gesamt"_s),
    };
}

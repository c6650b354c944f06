#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one table of every caption and message text, English and German. Texts are stored exactly
// as shown, leading and trailing blanks included; a line break inside a text is always CR LF.
//
// Key scheme:
//   <window>.<control>          caption of a control (window = its form's object name):
//                               "frmMain.cmdRead", "frmPwd.cmdAbort", "frmContact.check01"
//   <window>.title              window title: "frmPwd.title", "frmRedetect.title"
//   <window>.SSTab.<n>          tab caption n of the main window's tab control
//   <window>.<control>.toolTip  tool tip of a control
//   <window>.<control>.accessibleName
//                               what a screen reader names a control that has no caption
//   <window>.<control>.<n>      state-dependent caption n of a control: "frmMain.lblCRC.2"
//   <window>.<control>.<state>  other state-dependent captions: "frmMain.lblInterpreterImage.included"
//   msg.<id>.title / msg.<id>.text, msg.<id>
//                               message box title and text; placeholders %1, %2 (QString::arg)
//   msg.error.title             the shared "Fehler" / "Error" title of failure messages
//   progress.<id>               status lines of the progress window
//   port.<id>                   port menu and port label texts (German in both languages)
//   overview.col.<id>           column headers of the overview list
//   status.<id>, about.<id>, file.<id>
//                               status bar texts, About box pieces, file-name stems
//
// A missing key yields the key itself, so a forgotten text shows up on screen, and logs a
// warning under "velmora.lang".

enum class CaptionRole {
    Caption,         // set on the control by the language switch
    WindowTitle,     // set as the window's title by the language switch
    Tab,             // set on tab `index` of the control by the language switch
    ToolTip,         // set as the control's tool tip by the language switch
    Text,            // read by the code at the moment it shows it (messages, state texts)
    AccessibleName,  // set as the accessible name of a control that shows no caption of its own
};

struct CaptionEntry {
    QString key;
    CaptionRole role = CaptionRole::Text;
    QString window;   // object name of the window, empty when the text belongs to none
    QString control;  // object name of the control, empty for window titles and free texts
    int index = -1;   // tab index or state number, -1 when unused
    QString en;
    QString de;
};

// A free text of the table (a message, a progress line, a port text), as the caption blocks list them.
CaptionEntry TextEntry(const char* key, const QString& en, const QString& de);

// The text for `ActLanguage`: 1 = German, anything else English.
QString Caption(const QString& key, int ActLanguage);
QString CaptionEn(const QString& key);
QString CaptionDe(const QString& key);

// Every key, in table order.
QStringList CaptionKeys();
// Every entry, in table order.
const QList<CaptionEntry>& CaptionEntries();
// The entries that belong to `window`, in table order.
QList<CaptionEntry> CaptionEntriesOf(const QString& window);

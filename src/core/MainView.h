#pragma once

#include <QByteArray>
#include <QString>

#include "core/RecordsTable.h"
#include "params/DeviceEvents.h"

// How a label is coloured to draw attention (the checksum verdict): black on the button face,
// black on orange, yellow on red.
enum class ControlHighlight { Normal, Warning, Alarm };

// What the core asks of the main window. Every call has a harmless default, so a test or the
// command-line tool implements only what it looks at.
// The typed calls of the device procedures (ShadowToTable, ProgressChanged, ...) come from
// DeviceEvents; the core turns the procedures' other events into the named controls below.
class MainView : public DeviceEvents {
  public:
    virtual void SetDebugText(const QString& /*text*/) {}
    virtual void AddToTerminal(const QByteArray& /*text*/) {}
    virtual void AddContactDump(const QByteArray& /*packet*/, const QString& /*direction*/) {}
    // A control's caption, visibility or availability, addressed by its object name ("lblInfo(4)").
    virtual void SetControlText(const QString& /*name*/, const QString& /*text*/) {}
    virtual void SetControlVisible(const QString& /*name*/, bool /*visible*/) {}
    virtual void SetControlEnabled(const QString& /*name*/, bool /*enabled*/) {}
    virtual void SetControlHighlight(const QString& /*name*/, ControlHighlight /*highlight*/) {}
    // A text field that stays enabled but may or may not be typed into (white when editable).
    virtual void SetFieldEditable(const QString& /*name*/, bool /*editable*/) {}
    // Whether the window has the control of that name (a face without controls has them all).
    virtual bool HasControl(const QString& /*name*/) const { return true; }
    // Shows the config-file description window (not modal); its OK calls cmdWriteConfigFile.
    virtual void ShowCfgFileInfo() {}

    // Window-level changes the core decides and the desktop carries out.
    virtual void ArrangeWindows() {}
    virtual void ShowDiagnosticWindows(bool /*terminal*/, bool /*console*/) {}
    virtual void LevelMenuChanged() {}     // check marks of the level menu follow the key flags
    virtual void LanguageMenuChanged() {}  // check marks of the language menu
    virtual void ComMenuChanged() {}       // the port entries were rebuilt or their check marks moved
    virtual void CaptionsChanged() {}      // the language in force changed: re-label every window
    // A command or transfer began (true) or everything has ended (false): lock or free every
    // control that would start another one.
    virtual void BusyChanged(bool /*busy*/) {}
    // A passing note for the status bar (no answer needed), in the language in force.
    virtual void StatusMessage(const QString& /*text*/) {}
    // The records windows: a unit's history (or a failure to read it), and the search over all records.
    virtual void ShowRecords(const RecordsTable& /*table*/) {}
    virtual void ShowRecordSearch() {}
};

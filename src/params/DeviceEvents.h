#pragma once

#include <QString>

// The texts the device procedures fill in: what the device told about itself.
enum class DeviceField {
    Source,            // the information text 0x1001, once complete
    VersionNumber,     // the information text 0x1002
    CompilationDate,   // 0x1003
    HardwarePlatform,  // 0x1004
    OperatingTime,     // h:mm:ss
    OperatingHours,    // "h h m min"
    InterpreterNumber,
    InterpreterName,
    InterpreterDate,
    ConfigId,     // "ConfigID = n"
    DeviceFlags,  // the device-type flags of the parameter table
};

// The steps of a long job: a write (detection, backup read, transfer, read-back) or a read. The
// progress window names the step and stays open from the first to the job's end, across the
// transfers in between; while the user is asked (the write preview) it steps aside.
enum class JobPhase { AskingUser, Detecting, BackupRead, Transfer, ReadBack, Reading, ReadingInfo };

// What the device procedures (detection, reading, writing) tell the program. Every call has a
// harmless default, so a test implements only what it looks at.
class DeviceEvents {
  public:
    virtual ~DeviceEvents() = default;

    // The device values or the working copy changed: the table, the DIP plan, the fields.
    virtual void ShadowToTable() {}
    virtual void ShadowToDip() {}
    virtual void ShadowToGui() {}
    virtual void UpdateStatusBar() {}
    // The progress state (ProgressState) changed.
    virtual void ProgressChanged() {}
    // A job enters a step; a job whose procedure returns before its transfers end (a read) ends
    // when they do.
    virtual void JobStep(JobPhase /*phase*/) {}
    // The job is over: completed, "ready" is shown; otherwise the window closes at once.
    virtual void JobEnded(bool /*completed*/) {}
    // A new read begins: the diagnostic windows start empty.
    virtual void ClearTerminal() {}
    virtual void ClearContactLog() {}
    virtual void DeviceFieldChanged(DeviceField /*field*/, const QString& /*text*/) {}
    // The commands that would start another transfer are locked (false) or free again (true).
    virtual void DeviceCommandsEnabled(bool /*enabled*/) {}
    // Detection found no device on a usable port.
    virtual void DeviceNotDetected() {}
    // A read was asked for while no port is selected.
    virtual void NoPortSelected() {}
    // A read begins: the loaded file's checksum verdict and device-type flags no longer apply.
    virtual void FileVerdictHidden() {}
    // A write sent the loaded file's extended data, which may not be sent again: its indicators go.
    virtual void LoadedFileLocked() {}
};

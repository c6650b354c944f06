#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Exit status of velmora-cli, the same for every command.
enum CliExitStatus : int {
    kExitSuccess = 0,
    kExitUsage = 1,
    kExitNoDevice = 2,        // no device detected, or the port cannot be used
    kExitTransferFailed = 3,  // time-out or a refusing answer; for report: the file could not be written
    kExitInputRefused = 4,    // unknown parameter, a value the level or the rules refuse, a wrong password
    kExitFileUnusable = 5,    // a file cannot be read or written, or its checksum is not valid at the level
};

// One NAME=VALUE of the write command.
struct CliAssignment {
    QString name;
    QString value;
    bool operator==(const CliAssignment&) const = default;
};

// What the command line asks for.
struct CliOptions {
    enum class Command {
        Ports,
        Detect,
        Read,
        Info,
        Write,
        Verify,
        Show,
        Convert,
        Save,
        Backup,
        Report,
        Restore
    };

    Command command = Command::Ports;
    QString portPath;          // --port PATH
    int simulateConfigId = 0;  // --simulate CONFIGID; 0 = not simulated
    std::optional<QString> password;
    std::optional<int> language;  // ActLanguage from --lang: 1 German, 0 English; unset = system locale
    bool yes = false;             // answer questions Yes
    bool json = false;
    bool help = false;                  // --help or -h: print the usage, nothing else
    bool version = false;               // --version: print the version, nothing else
    bool dryRun = false;                // --dry-run: write prints what it would send, sends nothing
    bool overwriteCalibration = false;  // --overwrite-calibration: approves overwriting adjusted values
    bool allowOutOfRange = false;  // --allow-out-of-range: at Development level, takes values outside ranges
    bool cloneIdentity =
        false;  // --clone-identity: from Production level, gives the unit the file's identity
    QList<CliAssignment> assignments;
    QString file;              // FILE of verify, show, ..., report, restore; --file of write
    QStringList descriptions;  // --description, up to five, for save

    // Commands that work on a file alone, without a device.
    bool FileOnly() const {
        return command == Command::Verify || command == Command::Show || command == Command::Convert;
    }

    bool HasPort() const { return !portPath.isEmpty() || simulateConfigId != 0; }
    // Up to five description lines of a saved config file.
    static constexpr int kDescriptionFields = 5;
};

// Either options or the reason they could not be parsed (one line, for standard error).
struct CliParseResult {
    std::optional<CliOptions> options;
    QString error;
};

// Parses the arguments after the program name. Options may stand before or after the command, as
// "--name VALUE" or "--name=VALUE". Pure: no output, no exit.
CliParseResult ParseCliArguments(const QStringList& arguments);

// The device types a simulated transmitter can be built as.
bool IsKnownConfigId(int configId);

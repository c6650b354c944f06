#pragma once

#include <QDate>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/SlotLine.h"

// Exit status of velmora-cli, the same for every command.
enum CliExitStatus : int {
    kExitSuccess = 0,
    kExitUsage = 1,
    kExitNoDevice = 2,        // no device detected, or the port cannot be used
    kExitTransferFailed = 3,  // time-out or a refusing answer; for report: the file could not be written
    kExitInputRefused = 4,    // unknown parameter, a value the level or the rules refuse, a wrong password
    kExitFileUnusable = 5,    // a file cannot be read or written, or its checksum is not valid at the level
    kExitDiffer = 6,          // diff: the two configurations differ
    kExitJournalOpen = 7,     // write or restore: the transmitter has an open journal entry
    // records verify: a record does not match what its chain holds
    kExitRecordsMismatch = 8,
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
        Restore,
        Backups,
        Diff,
        Journal,
        History,
        Records,
        Station,
        Doctor,
        Bundle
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
    bool all = false;              // --all: diff prints the equal rows too
    // --clone-identity: from Production level, gives the unit the file's identity
    bool cloneIdentity = false;
    QList<CliAssignment> assignments;
    QString file;              // FILE of verify, show, ..., report, restore; --file of write
    QStringList descriptions;  // --description, up to five, for save
    QString otherFile;         // B of diff (A is `file`)
    QString unit;              // SERIAL of backups (only that unit's) and of history
    QString backupFolder;      // not an option: the automatic backups' folder, empty for the default

    // The word that stands for the connected device in diff.
    static constexpr const char* kDevice = "device";
    bool DiffReadsDevice() const {
        return command == Command::Diff &&
               (file == QLatin1String(kDevice) || otherFile == QLatin1String(kDevice));
    }
    bool ignoreJournal = false;  // --ignore-journal: write or restore over an open journal entry
    QString resolveId;           // journal --resolve ID ACTION
    QString resolveAction;       // rewrite, restore or dismiss
    // Where the journal lives; not a command-line option: empty is beside the backups, a test gives
    // its runs a folder of their own.
    QString journalFolder;
    // Where records.sqlite lives; not a command-line option: empty is beside the backups.
    QString recordsFolder;
    // --records-url: the plant's central records database; empty: records.conf or the environment
    QString recordsUrl;
    QString recordsAction;  // export, verify or sync, of records
    QDate from;             // --from YYYY-MM-DD of records export, inclusive
    QDate to;               // --to YYYY-MM-DD, inclusive
    bool csv = false;       // --csv: records export writes CSV, as without --json
    // station PROFILE (in `file`): --units N ends each slot after its N-th verdict (0: runs until
    // stopped); --label SLOT=SERIAL, once per slot, gives a slot's label.
    int units = 0;
    QStringList labels;
    // Not an option: how the station's slots reach their units; unset: the ports the profile names.
    // Tests put simulated transmitters there.
    SlotLineFactory stationLines;
    // --serial SERIAL of bundle: the unit whose backups, journal entries and records go in
    QString serial;
    // Not options: where doctor reads the device tree (empty: /sys) and the settings file bundle
    // takes (empty: the user's); a test gives its own.
    QString sysfsRoot;
    QString settingsFile;

    // Commands that work on a file alone, without a device.
    bool FileOnly() const {
        return command == Command::Verify || command == Command::Show || command == Command::Convert;
    }

    // journal --resolve ID rewrite|restore: the entry is acted on at the transmitter.
    bool ResolvesAtDevice() const {
        return command == Command::Journal && !resolveId.isEmpty() &&
               resolveAction != QLatin1String("dismiss");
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

// Where a line computer's scripts put the level password, so it never shows in the process list.
inline constexpr const char* kPasswordVariable = "VELMORA_PASSWORD";
// Takes the level password from the environment when the command line gave none; --password wins,
// and an empty entry counts as none.
void TakePasswordFromEnvironment(CliOptions& options, const QProcessEnvironment& environment);

// The device types a simulated transmitter can be built as.
bool IsKnownConfigId(int configId);

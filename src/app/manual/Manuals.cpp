/*
 * Holds the manual texts of the four programs (velmora, velmora-cli, velmora-sim and
 * velmora-station), each as one ProgramManual record of name, summary, synopsis lines,
 * description, options, commands where there are any, exit statuses, titled sections and see-also
 * entries. One Make function per program fills its record with literal text. One public accessor
 * per program builds that record on its first call and returns the same constant copy afterwards.
 * Three paragraphs are shared constants spliced into several records. The texts state statuses,
 * limits and rules that nothing here checks, so they agree with the programs only as long as they
 * are edited together.
 */
#include "app/manual/Manuals.h"

namespace {

// Shared by the SERIAL PORTS section of velmora and velmora-cli; the simulator and station manuals
// leave it out. The line speed it states, 38400 baud, is also the pace velmora-sim's description
// promises, so a change of line settings has to be made in both texts. The group-joining advice
// here is the same advice the doctor command text gives for a port the user may not open.
const QString kSerialPorts = QStringLiteral(
    "The programming adapter runs at 38400 baud, 8 data bits, no parity, 1 stop bit. On Linux its device "
    "file (`/dev/ttyUSB0`, `/dev/ttyACM0`) belongs to a group, usually `dialout`, and only members of "
    "that group may open it. When opening the port is refused, the message names the group that owns "
    "the device and how to join it: `sudo usermod -aG dialout $USER`, then log out and in again.");

// Three paragraphs, one per store under the data folder, separated by blank lines inside the one
// string. velmora and velmora-cli join it to kSessionLogs with a further blank line, while
// velmora-station uses it as its whole FILES section. The retention rules (the 20 newest per unit,
// the newest never deleted, the 500 MB limit) and the backup file name pattern are written out
// again in velmora-cli's restore and backups command texts. A change here has to be repeated
// there, or the manuals contradict each other.
const QString kBackupsFolder = QStringLiteral(
    "`$XDG_DATA_HOME/Velmora/backups` (usually `~/.local/share/Velmora/backups`): the device's values "
    "saved before every write, named `Backup_<serial number>_<date>-<time>.scd` (`Backup_ID<ConfigID>_...` "
    "without a serial number). The unit and the time are taken from the name: the newest 20 of every unit "
    "are kept, the newest backup of a unit is never deleted, nor one that an unfinished write still needs, "
    "and a file whose name is not of this form is never touched; beyond 500 MB the oldest backups of units "
    "that have more than one are deleted. A write stops before sending anything when this folder cannot be "
    "written.\n\n"
    "`$XDG_DATA_HOME/Velmora/journal`: one entry per write, kept open until the write completed; an "
    "open entry is named at its transmitter's next detection (see `velmora-cli journal`). A write stops "
    "before sending anything when this folder cannot be written.\n\n"
    "`$XDG_DATA_HOME/Velmora/records.sqlite`: one record of every write, restore and backup (who, where, "
    "which unit, from what, each changed value before and after, how it ended). A write stops before "
    "sending anything when this file cannot be used; a plant database that cannot be reached is only "
    "reported.");

// Included in the FILES section of velmora, velmora-cli and velmora-sim but not of
// velmora-station. Its last sentence points to velmora-sim --replay, which the simulator's own
// synopsis and --replay option describe. The log name pattern, with its millisecond part, is the
// form of the file name used in the simulator's replay example, so that example must follow any
// change to the pattern.
const QString kSessionLogs = QStringLiteral(
    "`$XDG_DATA_HOME/Velmora/logs`: one session log per run of every program, "
    "`<program>_<yyyyMMdd-HHmmss-zzz>.log` (UTC): versions, port, level changes, each command and how it "
    "ended, and every frame sent and received (direction and bytes in hex) with a millisecond time stamp. "
    "Never a password. A file is continued in a new part at 10 MB; the oldest files go when all of them "
    "would pass 100 MB. A log folder that cannot be written is noted once and stops nothing. "
    "`velmora-sim --replay LOG` answers as the transmitter in a log did.");

// The help and version lines close the options list of each of the four manuals, so their wording
// is identical everywhere. A program that needs its own wording would need its own literal instead
// of these constants.
const QString kHelpText = QStringLiteral("show this text and exit");
const QString kVersionText = QStringLiteral("show the version and exit");

// The desktop manual has one synopsis form, four options and two exit statuses. Its FILES section
// puts a settings file paragraph in front of the two shared paragraphs. That paragraph appears in
// no other manual, in line with the command-line description's statement that the settings file is
// neither read nor written there.
ProgramManual MakeVelmoraManual() {
    ProgramManual m;
    m.name = QStringLiteral("velmora");
    m.summary = QStringLiteral("configure hand-held radio remote-control transmitters");
    m.synopsis = {QStringLiteral("[--simulate [CONFIGID]] [PORT]")};
    // Paragraphs are one string separated by blank lines. The identity rule of the fourth
    // paragraph is restated in velmora-cli for write --file, restore and --clone-identity. The
    // rule that a file with a checksum that is not valid is compared only from Production level
    // matches the show and diff texts. Changing either rule means editing all of these places.
    m.description = QStringLiteral(
        "Velmora detects the type of a transmitter on a USB-serial programming adapter (its ConfigID), "
        "reads its parameters and information, lets the user edit what the parameter catalogue and the "
        "user level allow, and writes them back. It loads and writes configuration files (`.scd`), "
        "writes backups and exports a report of all configurable parameters. German and English, six "
        "user levels.\n\n"
        "\"Compare with file...\" on the Configuration tab (Level 3 and above) shows the values last read "
        "from the device beside those of a `.scd` file, the differing ones first; a file whose checksum is "
        "not valid is compared only at Production level and above.\n\n"
        "\"History...\" on the Configuration tab shows the records of every write to the connected "
        "transmitter; \"Records...\" on the Tools tab searches all records by serial number, date and "
        "outcome.\n\n"
        "A write keeps the transmitter's identity, its serial number (SystemAddress, OemCode, ProdGrp), "
        "ProductionNumber and device type (ConfigID): a value of these that was not typed in this session "
        "(it came from a file, a backup or another transmitter's read) and differs from the transmitter's "
        "is left out of the write and listed apart, in red, in the write preview; its box \"Give this "
        "transmitter the identity from the file\" (unticked; Production level and above) writes it after "
        "all.\n\n"
        "The port is chosen in the Interface menu, which lists the serial ports the system reports.");
    // Each option is a pair of its spelling and its text, kept in this order. An optional argument
    // is bracketed in the spelling just as in the synopsis line above, so the two must change
    // together.
    m.options = {
        {QStringLiteral("--simulate [CONFIGID]"),
         QStringLiteral("offer a simulated transmitter of that device type (default 3) in the Interface "
                        "menu, for demonstrations and training")},
        {QStringLiteral("PORT"),
         QStringLiteral("a serial device path to offer besides the ports the system lists, for example the "
                        "pseudo-terminal `velmora-sim` prints")},
        {QStringLiteral("-h, --help"), kHelpText},
        {QStringLiteral("--version"), kVersionText},
    };
    // Here 2 means a usage error, as in the station manual. velmora-cli's table uses 1 for a usage
    // error and 2 for a missing device or an unusable port. The numberings are separate, and each
    // command text of the command-line tool refers only to its own table.
    m.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("the window was closed")},
        {QStringLiteral("2"), QStringLiteral("usage error")},
    };
    // Sections are pairs of heading and body. The FILES body is built by concatenation, so the
    // blank lines between its parts come from the literal pieces joined here and not from the
    // shared constants.
    m.sections = {
        {QStringLiteral("SERIAL PORTS"), kSerialPorts},
        {QStringLiteral("FILES"),
         QStringLiteral("`$XDG_CONFIG_HOME/Velmora/settings.cfg` (usually `~/.config/Velmora/settings.cfg`): "
                        "language, user level, last port and options, written when the window closes.\n\n") +
             kBackupsFolder + QStringLiteral("\n\n") + kSessionLogs},
    };
    // The see-also lists of the other three manuals never name velmora-station, while the
    // station's own list names all three.
    m.seeAlso = {QStringLiteral("velmora-cli(1)"), QStringLiteral("velmora-sim(1)")};
    return m;
}

// The command-line manual is the only one that fills commands, and its exit-status table is the
// widest, running from 0 to 8. Statuses quoted inside the description and the command texts must
// keep the meaning the table gives them: 3 for a value that does not read back the same, 5 for a
// refused file, 6 for diff and 7 for an open journal entry.
ProgramManual MakeVelmoraCliManual() {
    ProgramManual m;
    m.name = QStringLiteral("velmora-cli");
    m.summary = QStringLiteral("detect, read and write transmitters from a shell");
    // Global options come before COMMAND; the bar marks --port and --simulate as alternatives,
    // each given with its argument.
    m.synopsis = {
        QStringLiteral("[--port PATH | --simulate CONFIGID] [--password TEXT] [--lang de|en] [--yes] "
                       "[--json] COMMAND [ARGUMENTS]")};
    // The second paragraph states the retry rule: a lost answer is asked for twice more, and
    // detection asks once. Exit status 3 restates this as a request not answered after three
    // tries. The 256 MB limit and status 5 named at the end fall under the table's status 5 for a
    // file that cannot be used.
    m.description = QStringLiteral(
        "velmora-cli runs the same detection, read and write procedures as the desktop tool, without "
        "windows, for production lines and scripts.\n\n"
        "Success means every request got its own answer: an answer is matched to the request in flight, "
        "anything else is dropped, and a lost or damaged answer is asked for twice more (detection asks "
        "once). The device is reset once, after a write's FlashConfig and before the written values are read"
        " back.\n\n"
        "`--password` unlocks the level whose password it is; without it the level password is taken from "
        "the environment entry `VELMORA_PASSWORD` (so scripts need not show it in the process list), and "
        "without either the level is Level 1. Questions "
        "of the write are answered No unless `--yes` is given; a value outside the range its description "
        "states is taken only at Development level with `--allow-out-of-range`; a unit takes the identity "
        "(serial number, ProductionNumber, ConfigID) of a file or backup only with `--clone-identity`; "
        "every message the desktop "
        "would show goes to standard error in the chosen language. The settings file is neither read nor "
        "written. Only regular files of at most 256 MB are read: a pipe, a device file or a folder is "
        "refused at once (status 5).");
    // Each command is a pair of its usage form and its text. A command name may appear more than
    // once with other arguments, as write and journal do, so that each form gets its own text.
    // Cross-references by name, such as "see restore", "as show does" or "as history --json
    // gives", point at other entries of this list, so renaming a command means finding those
    // mentions too. The SERIAL and ID<ConfigID> unit forms in backups and bundle are the backup
    // name forms kBackupsFolder describes.
    m.commands = {
        {QStringLiteral("ports"), QStringLiteral("the port list, as the Interface menu shows it")},
        {QStringLiteral("detect"), QStringLiteral("detects the transmitter and prints its ConfigID")},
        {QStringLiteral("read"),
         QStringLiteral(
             "reads everything; one tab-separated line per parameter (number, name, value, description), "
             "then the information texts, operating time and interpreter; `--json` gives one JSON document")},
        {QStringLiteral("info"), QStringLiteral("the information read only")},
        {QStringLiteral("write NAME=VALUE ..."),
         QStringLiteral("reads the device, sets the values as an edit in the overview list would (same "
                        "level, range and OEM-code rules) and writes; prints the write preview to standard "
                        "error, saves the device's values as a backup (see `restore`), then writes, reads "
                        "the written values back and fails (status 3) when the device holds anything else. "
                        "Names are matched without regard to letter case; a misspelt one gets a suggestion. "
                        "`--dry-run` prints the preview to standard output and sends nothing")},
        {QStringLiteral("write --file FILE [NAME=VALUE ...]"),
         QStringLiteral(
             "loads a `.scd` file as \"Open file\" does (checksum verdict and level rules "
             "included), applies the values given, and writes; the file's extended data are sent "
             "only with `--yes` (the desktop's extended-data question). The unit keeps its identity: "
             "a serial number (SystemAddress, OemCode, ProdGrp), ProductionNumber or ConfigID of the "
             "file that differs from the unit's is not written but named on standard error "
             "(\"SystemAddress: kept 6, file 5\"), unless `--clone-identity` is given; a NAME=VALUE of "
             "these is written as given")},
        {QStringLiteral("verify FILE"),
         QStringLiteral(
             "prints the checksum verdict (\"Checksum valid\", \"No checksum\", \"Checksum not valid\"); "
             "status 0 only for a valid checksum, else 5; `--json` gives `{file, verdict, text}`")},
        {QStringLiteral("show FILE"),
         QStringLiteral(
             "the file's description lines, its ConfigID, its parameter values (number, name, value, "
             "tab-separated) and the text length of each section; `--json` gives one JSON document. A file "
             "whose checksum is not valid is shown only at Production level and above")},
        {QStringLiteral("convert FILE"),
         QStringLiteral("keeps a copy as `FILE` with the extension `bak`, then appends the checksum (the "
                        "desktop's \"File -> Add Checksum\"); a FILE whose name does not end in `.scd` is "
                        "refused (status 4)")},
        {QStringLiteral("save FILE [--description TEXT ...]"),
         QStringLiteral("reads the device and writes a config file; up to five `--description` lines. A "
                        "description with a line break, or one the file would read back as a marker (one "
                        "that begins with `[` or `---`, or holds a section name such as "
                        "`INTERPRETER_START`), is refused (status 4) before the port is opened")},
        {QStringLiteral("backup [FILE]"),
         QStringLiteral("reads the device (parameters and information) and writes a backup; without FILE it "
                        "is named as the desktop proposes, `Backup_<serial number>.scd` (German: "
                        "`Sicherung_...`) in the current folder")},
        {QStringLiteral("restore BACKUP"),
         QStringLiteral(
             "writes a backup back to the device: the file is loaded as `write --file` loads it (checksum "
             "verdict and level rules included) and every value in it is written, the adjusted values only "
             "with `--overwrite-calibration`, the unit's identity kept as with `write --file` unless "
             "`--clone-identity` is given. Every write first saves the device's values (its own "
             "production date included, which an ordinary backup leaves to the day it is loaded) in "
             "`Velmora/backups` in the data folder (`$XDG_DATA_HOME`, usually `~/.local/share`; Windows: "
             "`%LOCALAPPDATA%`), named `Backup_<serial number>_<date>-<time>.scd` (`Backup_ID<ConfigID>_...` "
             "without a serial number), the newest 20 of every unit kept (see `backups`), and names the file "
             "in "
             "its final message")},
        {QStringLiteral("backups [SERIAL]"),
         QStringLiteral(
             "lists the automatic backups, one tab-separated line each (unit, time, file), by unit, the "
             "newest "
             "first; with SERIAL (the serial number as the file names carry it, or `ID<ConfigID>`) only that "
             "unit's; `--json` gives `{folder, backups: [{unit, time, file}]}`; needs no port. The newest 20 "
             "backups of every unit are kept, the newest of a unit always, and so is one that an unfinished "
             "write still needs; a file whose name is not of the backups' form is never touched; beyond "
             "500 MB the oldest backups of units that have more than one are deleted")},
        {QStringLiteral("diff A B"),
         QStringLiteral(
             "compares two configurations, each a `.scd` file or `device` (read now; a file of that name is "
             "`./device`): one line per parameter that differs (name, A, B, tab-separated; a value one side "
             "lacks is empty) and nothing else on standard output; `--all` prints the equal ones too; "
             "`--json` gives `{a, b, equal, rows: [{nr, name, a, b, equal}]}`. A 32-bit value is compared "
             "and "
             "printed unsigned, whole numbers without leading zeros; extended data are not compared. Exit "
             "status 0 when they are equal, 6 when they differ. A file whose checksum is not valid is used "
             "only at Production level and above, as with `show`")},
        {QStringLiteral("journal [--json]"),
         QStringLiteral(
             "lists the open entries of the write journal, one tab-separated line each (id, serial "
             "number as the field shows it, ConfigID, phase, start); `--json` gives `{entries: [{id, "
             "serial, configId, phase, started}]}`. Every write (`write`, `write --file`, `restore`, the "
             "desktop's) stores an entry in `Velmora/journal` beside the backups before its first "
             "packet, updates its phase as the write goes on (`block NAME` for each extended-data block, "
             "`parameters`, `flash`, `reset`, `readback`) and closes it when the write completed; an "
             "entry left open names a write that was cut short or failed. A damaged entry is named on "
             "standard error and skipped; needs no port")},
        {QStringLiteral("journal --resolve ID rewrite|restore|dismiss"),
         QStringLiteral(
             "acts on the open entry ID: `rewrite` writes its planned parameter values again, `restore` "
             "writes its backup back (as `restore` does), each at the transmitter the entry belongs to "
             "(status 4 for another) and closing the entry when the write succeeds; `dismiss` closes it "
             "without touching any device. On a transmitter with an open entry `write` and `restore` "
             "stop right after detection with status 7 and send nothing, unless `--ignore-journal` is "
             "given; `read` and `info` warn on standard error")},
        {QStringLiteral("report FILE"),
         QStringLiteral("writes the parameter report (the desktop's \"Generate Report\": tab-separated, "
                        "Latin-1, CR LF) to FILE in the `--lang` language; needs no port; exit status 3 when "
                        "the file cannot be written")},
        {QStringLiteral("history SERIAL [--json]"),
         QStringLiteral(
             "the records of the unit with this serial number (as the serial-number field shows it), the "
             "newest first, one tab-separated line each (start in UTC, station, level, kind, source, "
             "outcome, "
             "number of changed parameters); from the plant's central database when one is configured "
             "(`--records-url`, else `VELMORA_RECORDS_URL`, else `records.conf` beside the settings file), "
             "else from `records.sqlite` in the data folder; `--json` gives one array of the records with "
             "every field, their changes and blocks included; needs no port. When the central database "
             "cannot be reached this station's own records are printed and the status is 3; status 5 when "
             "the local file cannot be used")},
        {QStringLiteral("records export --from YYYY-MM-DD --to YYYY-MM-DD [--json|--csv] FILE"),
         QStringLiteral(
             "writes the records started on those days (local dates, both included), from where "
             "`history` reads, the newest first, to FILE, which is replaced whole or not at all: CSV (the "
             "default) with a header row and one row per record, the changes (`name: old -> new`) and the "
             "blocks (`name: size`) each joined by `; ` in one column, a field quoted where a comma, quote "
             "or line break needs it, UTF-8, CR LF; `--json` one array as `history --json` gives. A date "
             "not of that form, or `--from` after `--to`, is a usage error (status 1); status 3, and no "
             "FILE, when the "
             "central database cannot be reached; status 5 when FILE cannot be written")},
        {QStringLiteral("records verify"),
         QStringLiteral(
             "checks every station's chain of records in `records.sqlite` and, when one is configured, in "
             "the central database: status 0 and a line with the number of records checked when every "
             "record matches, status 8 when one does not, standard error naming the first (database, "
             "record id, why: its content changed, its stored columns differ from it, its link to the "
             "previous record broken, or a record missing); status 3 when the central database cannot be "
             "reached")},
        {QStringLiteral("records sync"),
         QStringLiteral(
             "sends the records that wait for the central database, each station's in the order of its "
             "chain, each once, and prints how many were sent (0, without asking the central database, when "
             "none "
             "wait); status 1 when no central database is "
             "configured, 3 when it cannot be reached (the message shows the URL without its password; "
             "the records keep waiting)")},
        {QStringLiteral("station PROFILE [--units N] [--label SLOT=SERIAL ...] [--json]"),
         QStringLiteral(
             "runs the production station the JSON profile describes (see \"The production station\"): "
             "every slot in parallel, each on its own port; one tab-separated line per finished unit "
             "(slot, serial number, PASS or FAIL, line time and handling time in seconds, and for a FAIL"
             " the step and the reason) and a summary at the end; `--json` gives one JSON object per "
             "line (`{slot, serial, outcome, lineTimeMs, handlingTimeMs, reason, record}`) and "
             "`{summary: {units, passed, failed}}`. `--units N` ends each slot right after its N-th PASS"
             " or FAIL, without waiting for the unit to be taken out; without it the station runs until "
             "Ctrl+C (or SIGTERM), which lets every slot finish its unit. `--label SLOT=SERIAL` gives a "
             "slot's label; a profile with `\"identity\": \"label\"` needs one for every slot. Status 0 "
             "only when every unit passed, 3 when any failed, 4 for a refused profile (the message names"
             " the line, key or slot); needs no `--port`")},
        {QStringLiteral("doctor"),
         QStringLiteral(
             "examines each serial port (or the one `--port` gives): its system name, the USB vendor and "
             "product ID and the chip where known (end-of-life and counterfeit-locked chips flagged), the "
             "driver, on Linux the adapter's latency timer and the group that owns the device file, with "
             "whether the user belongs to it; when a transmitter answers, the round trip of 20 detection "
             "requests (median and 99th percentile against the 10.4 ms the line needs), retries and "
             "check-byte errors; then advice for each problem found (join the group, set the latency timer "
             "to 1 ms and how, use another port). `--json` gives `{ports: [{name, usb: {vendorId, productId, "
             "chip}, driver, latencyTimerMs, access, roundTrip: {medianMs, p99Ms, retries, checkErrors}, "
             "advice}]}`. Exit status 0 when every port examined opened, with advice or without; 2 when one "
             "could not (in use, or no permission: the output says which) or there is no port")},
        {QStringLiteral("bundle [FILE]"),
         QStringLiteral(
             "writes one zip file for a bug report, whole or not at all (default "
             "`velmora-support-<date>-<time>.zip` in the current folder): the versions, the settings file "
             "with its password removed, the `doctor --json` output, the newest session logs of "
             "`Velmora/logs` (at most 20, together at most 1 MB; a newest log larger than that comes as its "
             "end) and, with `--serial SERIAL` (the unit as `backups` names it), that unit's backups, "
             "journal entries and records. No member holds a password. Lists the members (name, size, "
             "tab-separated) on standard output, `--json` as `{file, members: [{name, size}]}`; exit status "
             "5 when the file cannot be written")},
    };
    // An option that belongs to certain commands says so, as in "with `write`". The ten device
    // types under --simulate are the same ten that velmora-sim's --config-id lists, so adding a
    // simulated type changes both texts. The levels named here (Development for
    // --allow-out-of-range, Production for --clone-identity) repeat what status 4 below and the
    // command texts state.
    m.options = {
        {QStringLiteral("--port PATH"), QStringLiteral("the serial port of the programming adapter")},
        {QStringLiteral("--simulate CONFIGID"),
         QStringLiteral("a simulated transmitter (1, 2, 3, 4, 5, 10, 50, 51, 52, 53)")},
        {QStringLiteral("--password TEXT"),
         QStringLiteral("unlock the level this password belongs to (default: `VELMORA_PASSWORD` from the "
                        "environment, else Level 1)")},
        {QStringLiteral("--lang de|en"), QStringLiteral("language of names, descriptions and messages")},
        {QStringLiteral("--yes"), QStringLiteral("answer questions Yes (default: No, or Cancel)")},
        {QStringLiteral("--json"), QStringLiteral("print the result as one JSON document")},
        {QStringLiteral("--dry-run"),
         QStringLiteral(
             "with `write`: print what would be written (name, device value, new value), send nothing")},
        {QStringLiteral("--overwrite-calibration"),
         QStringLiteral("with `write`: allow overwriting the adjusted values FreqComp, GainComp and "
                        "PhaseComp; `--yes` alone never does")},
        {QStringLiteral("--allow-out-of-range"),
         QStringLiteral("with `write` and `restore` at Development level: take values outside the range "
                        "their catalogue descriptions state (LedBrightness \"(0..10)\"); `--yes` alone never "
                        "does, and below Development level they are refused (status 4)")},
        {QStringLiteral("--ignore-journal"),
         QStringLiteral(
             "with `write` and `restore`: write although the transmitter has an open journal entry "
             "(named on standard error)")},
        {QStringLiteral("--clone-identity"),
         QStringLiteral("with `write --file` and `restore` at Production level and above: give the unit the "
                        "file's serial number, ProductionNumber and ConfigID (two transmitters may then "
                        "share a system address); below Production level it is refused (status 4), and "
                        "without it the unit keeps its own. At Development level a ConfigID that differs "
                        "from the device's is written only with it")},
        {QStringLiteral("--file FILE"),
         QStringLiteral("with `write`: the config file to load, change and write")},
        {QStringLiteral("--description TEXT"),
         QStringLiteral("with `save`: one description line of the new file; up to five")},
        {QStringLiteral("--all"), QStringLiteral("with `diff`: print the equal parameters too")},
        {QStringLiteral("--from YYYY-MM-DD"),
         QStringLiteral("with `records export`: the first day of the records (local date, included)")},
        {QStringLiteral("--to YYYY-MM-DD"),
         QStringLiteral("with `records export`: the last day of the records (local date, included)")},
        {QStringLiteral("--csv"), QStringLiteral("with `records export`: write CSV, as without `--json`")},
        {QStringLiteral("--records-url URL"),
         QStringLiteral("the plant's central records database, `postgresql://USER@HOST[:PORT]/DATABASE`; the "
                        "password from the URL or `~/.pgpass`, and never shown. Without it "
                        "`VELMORA_RECORDS_URL`, else the URL in `records.conf` beside the settings file; "
                        "without any, the records stay in `records.sqlite` in the data folder")},
        {QStringLiteral("--units N"),
         QStringLiteral("with `station`: end each slot after its N-th PASS or FAIL")},
        {QStringLiteral("--label SLOT=SERIAL"),
         QStringLiteral("with `station`: the label of the unit in SLOT (once per slot)")},
        {QStringLiteral("--serial SERIAL"),
         QStringLiteral("with `bundle`: add this unit's backups, journal entries and records")},
        {QStringLiteral("-h, --help"), kHelpText},
        {QStringLiteral("--version"), kVersionText},
    };
    // Statuses are listed in numeric order, and one entry may hold several causes separated by
    // semicolons. Status 4 promises that nothing beyond detection and reading was sent, and 5 and
    // 7 that nothing was written. The write, restore and journal texts above make the same
    // promises, so these strings have to stay in step with them.
    m.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("success")},
        {QStringLiteral("1"), QStringLiteral("usage error")},
        {QStringLiteral("2"), QStringLiteral("no device detected, or the port cannot be used")},
        {QStringLiteral("3"),
         QStringLiteral("the transfer failed: a request not answered after three tries, a refusing answer, "
                        "the port lost on the way, or a value of the write that never went out; standard "
                        "error names what is missing; or a value written did not read back the same; or the "
                        "device's values could not be read for the backup before a write; `station`: a unit "
                        "failed")},
        {QStringLiteral("4"),
         QStringLiteral("input refused (wrong password, unknown parameter, a value the level, the rules or "
                        "the encoders do not allow; a value outside the range its description states, "
                        "below Development level or without `--allow-out-of-range`; a backup without a "
                        "serial number; `--clone-identity` below Production level; a station profile that is "
                        "refused); nothing beyond detection and reading was sent")},
        {QStringLiteral("5"),
         QStringLiteral("a file cannot be used: it cannot be read or written (the backup before a write "
                        "included), or its checksum is not valid at the level in force (`verify`: any "
                        "verdict but \"Checksum valid\"), or its extended data are locked (an interpreter "
                        "image without display data or frequency table; `--dry-run` says so too); nothing "
                        "was written to the device")},
        {QStringLiteral("6"), QStringLiteral("`diff`: the two configurations differ")},
        {QStringLiteral("7"),
         QStringLiteral(
             "`write` or `restore` on a transmitter with an open journal entry (see `journal`); nothing "
             "was written")},
        {QStringLiteral("8"),
         QStringLiteral(
             "`records verify`: a record does not match its chain (its content changed, its link to "
             "the previous record broken, or a record missing); standard error names the database, "
             "the record and why")},
    };
    // The EXAMPLES body is one string of single-line examples separated by blank lines. The
    // verify, diff, backups, history and restore examples all use one serial number, so together
    // they show a single unit's files. FILES joins only the two shared paragraphs and has no
    // settings paragraph, matching the description's statement that the settings file is not used.
    m.sections = {
        {QStringLiteral("SERIAL PORTS"), kSerialPorts},
        {QStringLiteral("EXAMPLES"),
         QStringLiteral("`velmora-cli --port /dev/ttyUSB0 read`\n\n"
                        "`velmora-cli --simulate 3 --json read`\n\n"
                        "`velmora-cli --port /dev/ttyUSB0 backup`\n\n"
                        "`velmora-cli verify Backup_9810004660.scd`\n\n"
                        "`velmora-cli --port /dev/ttyUSB0 diff Backup_9810004660.scd device`\n\n"
                        "`velmora-cli backups 9810004660`\n\n"
                        "`velmora-cli history 9810004660`\n\n"
                        "`velmora-cli records export --from 2026-12-01 --to 2026-12-31 records.csv`\n\n"
                        "`velmora-cli --port /dev/ttyUSB0 --password TEXT --yes write NAME=VALUE`\n\n"
                        "`velmora-cli --port /dev/ttyUSB0 restore Backup_9810004660_20261213-093005.scd`")},
        {QStringLiteral("FILES"), kBackupsFolder + QStringLiteral("\n\n") + kSessionLogs},
        {QStringLiteral("ENVIRONMENT"),
         QStringLiteral("`VELMORA_PASSWORD`: the level password of every command when `--password` is not "
                        "given; an empty entry counts as none.")},
    };
    m.seeAlso = {QStringLiteral("velmora(1)"), QStringLiteral("velmora-sim(1)")};
    return m;
}

// The simulator manual has no SERIAL PORTS section, since it serves a pseudo-terminal rather than
// an adapter. Its FILES section is the session log paragraph alone, the logs that --replay reads.
// Its default device type, 3, is the same default that velmora's --simulate option states.
ProgramManual MakeVelmoraSimManual() {
    ProgramManual m;
    m.name = QStringLiteral("velmora-sim");
    m.summary = QStringLiteral("a simulated transmitter on a pseudo-terminal");
    // Two synopsis entries, one per way of running: a simulated transmitter of a chosen type and
    // serial number, or the replay of a log, which is shown with neither.
    m.synopsis = {QStringLiteral("[--config-id N] [--serial SERIAL]"), QStringLiteral("--replay LOG")};
    m.description = QStringLiteral(
        "velmora-sim serves a simulated transmitter on a pseudo-terminal and prints the terminal's path as "
        "its first line of output. It then answers requests at the pace of a 38400 baud line until it gets "
        "SIGTERM or SIGINT. `velmora`, `velmora-cli --port` or any terminal program can open that path "
        "like a serial port.\n\n"
        "SIGUSR1 takes the transmitter off the adapter, and the next SIGUSR1 puts it back: the "
        "pseudo-terminal stays open all along, the transmitter stops answering (losing what it had not "
        "flashed) and answers again once it has booted. Each change prints `removed` or `inserted` on a "
        "line of its own.\n\n"
        "With `--replay LOG` it answers as the transmitter in a session log did: the "
        "same answers to the same requests, in order; a request the log does not hold gets no answer. So "
        "a session from the field can be repeated at the bench.");
    m.options = {
        {QStringLiteral("--config-id N"),
         QStringLiteral(
             "device type of the simulated transmitter (1, 2, 3, 4, 5, 10, 50, 51, 52, 53; default 3)")},
        {QStringLiteral("--serial SERIAL"),
         QStringLiteral(
             "the transmitter's serial number as the serial-number field shows it (for example "
             "`9820000005`); it sets the system address, OEM code and product group. A serial number "
             "the field would not show so for this device type is refused")},
        {QStringLiteral("--replay LOG"),
         QStringLiteral(
             "answer as the transmitter in the session log LOG did (a log of velmora or velmora-cli, "
             "or of velmora-sim itself)")},
        {QStringLiteral("-h, --help"), kHelpText},
        {QStringLiteral("--version"), kVersionText},
    };
    // Status 2 gathers every refused argument, including a log that holds no frames to replay.
    // Status 1 is only for a pseudo-terminal that could not be set up. Status 0 is an ordinary
    // stop by either of the two signals the description names.
    m.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("stopped by SIGTERM or SIGINT")},
        {QStringLiteral("1"), QStringLiteral("the pseudo-terminal could not be set up")},
        {QStringLiteral("2"),
         QStringLiteral("unknown device type, serial number or option, or a log without frames to replay")},
    };
    // The example relies on shell job control: %1 names the background job started with &, so both
    // kill commands reach the simulator. The detect example has to use the path the simulator
    // actually prints on its first line.
    m.sections = {
        {QStringLiteral("EXAMPLES"),
         QStringLiteral("`velmora-sim --config-id 52 &` prints a path such as `/dev/pts/3`; "
                        "`velmora-cli --port /dev/pts/3 detect` then prints 52. `kill -USR1 %1` takes the "
                        "transmitter away, so detection fails, until the next `kill -USR1 %1`.\n\n"
                        "`velmora-sim --replay velmora-cli_20261213-093005-120.log &` answers as the "
                        "transmitter of that session did.")},
        {QStringLiteral("FILES"), kSessionLogs},
    };
    m.seeAlso = {QStringLiteral("velmora(1)"), QStringLiteral("velmora-cli(1)")};
    return m;
}

// The station manual has no commands and a single section, so its key bindings and level rules are
// stated only in the description. Its exit statuses copy the desktop's, with 2 for a usage error.
ProgramManual MakeVelmoraStationManual() {
    ProgramManual m;
    m.name = QStringLiteral("velmora-station");
    m.summary = QStringLiteral("the operator window of a production station");
    m.synopsis = {QStringLiteral("[--lang de|en] [PROFILE]")};
    // The station profile named here is the one the velmora-cli station command runs, so the two
    // texts describe one profile format and its slots.
    m.description = QStringLiteral(
        "velmora-station configures several transmitters at once, one per slot of a station profile (see "
        "`velmora-cli station`), and shows one large tile per slot: stopped, no adapter, waiting for a "
        "unit, the step under way with its progress and the time left, PASS in green, or FAIL in red with "
        "the reason in plain words.\n\n"
        "Each tile has a field for the label scanner: a keyboard-wedge scanner types the label and Enter, "
        "the label goes to that slot's next unit, and the next slot's field takes the focus. Ctrl+1 to "
        "Ctrl+9 go to a slot's field, F5 starts all slots and F6 stops them (a unit under way is finished "
        "first); Tab walks every slot's field, Start and Stop, and the buttons.\n\n"
        "The window starts at Level 1; \"Level...\" unlocks the level a password belongs to, as in "
        "`velmora`. The profile can be opened with the button only from Production level on and while no "
        "slot runs; the station writes at the level in force when its first slot starts.");
    m.options = {
        {QStringLiteral("PROFILE"), QStringLiteral("the station profile to open at start")},
        {QStringLiteral("--lang de|en"),
         QStringLiteral("language of the window (default: the system's, German or English)")},
        {QStringLiteral("-h, --help"), kHelpText},
        {QStringLiteral("--version"), kVersionText},
    };
    m.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("the window was closed")},
        {QStringLiteral("2"), QStringLiteral("usage error")},
    };
    // FILES is the backups paragraph alone, without the session log paragraph that the other three
    // manuals carry.
    m.sections = {{QStringLiteral("FILES"), kBackupsFolder}};
    m.seeAlso = {QStringLiteral("velmora(1)"), QStringLiteral("velmora-cli(1)"),
                 QStringLiteral("velmora-sim(1)")};
    return m;
}

}  // namespace

// Builds the desktop manual on the first call and returns the same object on every later call. C++
// initializes a local static exactly once, even when several threads make the first call at the
// same time, and the returned reference stays valid until the program ends. Because the record is
// const, callers can only read it, and its texts are built once rather than at every use.
const ProgramManual& VelmoraManual() {
    static const ProgramManual manual = MakeVelmoraManual();
    return manual;
}

// Same pattern for the command-line manual. Each accessor has its own static, so asking for one
// manual never builds another.
const ProgramManual& VelmoraCliManual() {
    static const ProgramManual manual = MakeVelmoraCliManual();
    return manual;
}

// Same pattern: the simulator's record is built on the first request for it alone.
const ProgramManual& VelmoraSimManual() {
    static const ProgramManual manual = MakeVelmoraSimManual();
    return manual;
}

// Same pattern: the station's record is built on the first request for it alone.
const ProgramManual& VelmoraStationManual() {
    static const ProgramManual manual = MakeVelmoraStationManual();
    return manual;
}

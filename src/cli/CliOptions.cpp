/*
 * Turns the command-line words into a CliOptions or an error text. ParseCliArguments runs
 * QCommandLineParser over the words after Parse has replaced every word the parser would misread
 * with a token holding its place, and positional words and option values are mapped back to the
 * words as typed. TakeOptions applies the options in the order given, checking repeats and each
 * value. TakeCommand then picks the command, refuses options that belong to other commands, takes
 * the command's arguments and requires a port where the command talks to a device. --help and
 * --version stop before the command is looked at.
 */
#include "cli/CliOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <algorithm>

#include "sim/TransmitterDictionary.h"

namespace {

// One row of the command table: the word typed and the command it selects.
struct Command {
    const char* name;
    CliOptions::Command command;
};

// Looked up by exact, case-sensitive comparison in TakeCommand; a word not listed here is an
// unknown command.
constexpr Command kCommands[] = {
    {"ports", CliOptions::Command::Ports},     {"detect", CliOptions::Command::Detect},
    {"read", CliOptions::Command::Read},       {"info", CliOptions::Command::Info},
    {"write", CliOptions::Command::Write},     {"verify", CliOptions::Command::Verify},
    {"show", CliOptions::Command::Show},       {"convert", CliOptions::Command::Convert},
    {"save", CliOptions::Command::Save},       {"backup", CliOptions::Command::Backup},
    {"report", CliOptions::Command::Report},   {"restore", CliOptions::Command::Restore},
    {"backups", CliOptions::Command::Backups}, {"diff", CliOptions::Command::Diff},
    {"journal", CliOptions::Command::Journal}, {"history", CliOptions::Command::History},
    {"records", CliOptions::Command::Records}, {"station", CliOptions::Command::Station},
    {"doctor", CliOptions::Command::Doctor},   {"bundle", CliOptions::Command::Bundle},
};

// Long options; only --description and --label may be given more than once. "-h" is the one short option.
constexpr const char* kFlags[] = {"yes",
                                  "json",
                                  "help",
                                  "version",
                                  "dry-run",
                                  "overwrite-calibration",
                                  "allow-out-of-range",
                                  "all",
                                  "ignore-journal",
                                  "clone-identity",
                                  "csv"};
// Valued options take one value each, as the next word or after "=".
constexpr const char* kValued[] = {"port",        "simulate", "password",    "lang", "file",
                                   "description", "resolve",  "records-url", "from", "to",
                                   "units",       "label",    "serial"};

// QCommandLineParser takes every word that starts with a dash for an option, "--" for the end of the
// options and "--flag=VALUE" for a mistake in its own words. For velmora-cli a dashed word that is none of
// the options above is an argument ("-" for a file name, say) or a misplaced option to be named in its
// own words. Such a word passes the parser as a token: a NUL and its place on the command line. Arguments
// cannot hold a NUL; one that starts with it all the same goes as a token too, so no word is misread.
constexpr QChar kTokenMark = u'\0';

// Exact, case-sensitive membership test against one of the name tables.
template <std::size_t N>
bool Listed(const char* const (&names)[N], const QString& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* listed) { return name == QLatin1String(listed); });
}

bool IsFlag(const QString& name) { return Listed(kFlags, name); }
bool IsValued(const QString& name) { return Listed(kValued, name); }

// "--name=VALUE" and "--name" both give "name".
QString LongOptionName(const QString& argument) { return argument.mid(2).section(u'=', 0, 0); }

// Decides which words the parser sees as typed. A token-marked word gives false, "-h" and any word
// without a leading dash give true, and another single-dash word such as "-" or "-x" gives false.
// A "--" word gives true only for a valued name, or for a flag without "=". So "--json=1" and a
// bare "--" become tokens, and the parser never takes "--" as the end of the options.
bool ParserMayRead(const QString& argument) {
    if (argument.startsWith(kTokenMark)) return false;
    if (argument == QLatin1String("-h") || !argument.startsWith(u'-')) return true;
    if (!argument.startsWith(QLatin1String("--"))) return false;
    const QString name = LongOptionName(argument);
    return IsValued(name) || (IsFlag(name) && !argument.contains(u'='));
}

// Reads the place after the token mark. A number outside the argument list, or no number, gives
// nothing, and the word is then used as it stands.
std::optional<qsizetype> TokenPlace(const QString& word, const QStringList& arguments) {
    if (!word.startsWith(kTokenMark)) return std::nullopt;
    bool ok = false;
    const qsizetype place = word.mid(1).toLongLong(&ok);
    if (!ok || place < 0 || place >= arguments.size()) return std::nullopt;
    return place;
}

// The argument a word the parser gives back stands for.
QString Argument(const QString& word, const QStringList& arguments) {
    const std::optional<qsizetype> place = TokenPlace(word, arguments);
    return place ? arguments[*place] : word;
}

// Registers every option, then hands the parser the words with the unreadable ones replaced by
// "\0" plus their index in `arguments`.
void Parse(QCommandLineParser& parser, const QStringList& arguments) {
    for (const char* name : kValued)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE")));
    for (const char* name : kFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    parser.addOption(QCommandLineOption(QStringLiteral("h")));

    // The index in a token counts from the first real argument, not from this list, which is one
    // longer because of the program name.
    QStringList words{QStringLiteral("velmora-cli")};  // the parser skips the program name
    for (qsizetype i = 0; i < arguments.size(); ++i)
        words.append(ParserMayRead(arguments[i]) ? arguments[i] : kTokenMark + QString::number(i));
    // The one mistake the parser still sees, a value missing at the end, TakeOptions names.
    (void)parser.parse(words);
}

// Called only with names from kFlags; each sets its own field, and --help and -h end up in the
// same field.
void SetFlag(CliOptions& options, const QString& name) {
    if (name == QLatin1String("yes")) options.yes = true;
    if (name == QLatin1String("json")) options.json = true;
    if (name == QLatin1String("help")) options.help = true;
    if (name == QLatin1String("version")) options.version = true;
    if (name == QLatin1String("dry-run")) options.dryRun = true;
    if (name == QLatin1String("overwrite-calibration")) options.overwriteCalibration = true;
    if (name == QLatin1String("allow-out-of-range")) options.allowOutOfRange = true;
    if (name == QLatin1String("all")) options.all = true;
    if (name == QLatin1String("ignore-journal")) options.ignoreJournal = true;
    if (name == QLatin1String("clone-identity")) options.cloneIdentity = true;
    if (name == QLatin1String("csv")) options.csv = true;
}

// Takes one value of a valued option into `options`; returns why it cannot, or nothing.
QString TakeValue(CliOptions& options, const QString& name, const QString& value) {
    if (name == QLatin1String("file")) {
        if (value.isEmpty()) return QStringLiteral("option '--file' needs a path");
        options.file = value;
    } else if (name == QLatin1String("description")) {
        // One more --description beyond kDescriptionFields is refused rather than dropped.
        if (options.descriptions.size() == CliOptions::kDescriptionFields)
            return QStringLiteral("at most %1 descriptions").arg(CliOptions::kDescriptionFields);
        options.descriptions.append(value);
    } else if (name == QLatin1String("port")) {
        if (value.isEmpty()) return QStringLiteral("option '--port' needs a path");
        options.portPath = value;
    } else if (name == QLatin1String("simulate")) {
        bool ok = false;
        const int id = value.toInt(&ok);
        // The value must be a whole number that TransmitterDictionary lists as a ConfigID, for
        // example "--simulate 10".
        if (!ok || !IsKnownConfigId(id))
            return QStringLiteral("unknown ConfigID '%1' (1, 2, 3, 4, 5, 10, 50, 51, 52 or 53)").arg(value);
        options.simulateConfigId = id;
    } else if (name == QLatin1String("resolve")) {
        if (value.isEmpty()) return QStringLiteral("option '--resolve' needs a journal entry id");
        options.resolveId = value;
    } else if (name == QLatin1String("password")) {
        options.password = value;
    } else if (name == QLatin1String("from") || name == QLatin1String("to")) {
        // Strictly the calendar day: no time, no other form, no 30 February.
        const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return QStringLiteral("option '--%1' needs a date YYYY-MM-DD, not '%2'").arg(name, value);
        (name == QLatin1String("from") ? options.from : options.to) = date;
    } else if (name == QLatin1String("units")) {
        bool ok = false;
        options.units = value.toInt(&ok);
        // "--units 0", "--units -2" and "--units x" are all refused, so 0 in options.units later
        // means the option was not given.
        if (!ok || options.units < 1) return QStringLiteral("option '--units' needs a number of at least 1");
    } else if (name == QLatin1String("label")) {
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        // The '=' must not come first and something other than blanks must follow it: "A=7" is
        // taken, while "=7", "A=" and "A=  " are refused. The value is stored untrimmed.
        if (eq <= 0 || value.mid(eq + 1).trimmed().isEmpty())
            return QStringLiteral("option '--label' needs SLOT=SERIAL");
        options.labels.append(value);
    } else if (name == QLatin1String("serial")) {
        if (value.isEmpty()) return QStringLiteral("option '--serial' needs a serial number");
        options.serial = value;
    } else if (name == QLatin1String("records-url")) {
        // Only an empty value is refused here; the text is stored as given.
        if (value.isEmpty()) return QStringLiteral("option '--records-url' needs a postgresql:// URL");
        options.recordsUrl = value;
    } else {
        const QString lang = value.toLower();
        if (lang == QLatin1String("de"))
            options.language = 1;
        else if (lang == QLatin1String("en"))
            options.language = 0;
        else
            return QStringLiteral("unknown language '%1' (de or en)").arg(value);
    }
    return QString();
}

// Takes the options in the order they were given, so that the first mistake among them is the one named.
QString TakeOptions(const QCommandLineParser& parser, const QStringList& arguments, CliOptions& options) {
    QHash<QString, qsizetype> given;
    for (const QString& name : parser.optionNames()) {
        const qsizetype earlier = given[name]++;
        if (name == QLatin1String("h")) {  // unlike --help, -h may be repeated
            options.help = true;
            continue;
        }
        // Any second occurrence of a name other than description and label is a mistake, even with
        // the same value.
        if (earlier > 0 && name != QLatin1String("description") && name != QLatin1String("label"))
            return QStringLiteral("option '--%1' given twice").arg(name);
        if (IsFlag(name)) {
            SetFlag(options, name);
            continue;
        }
        // The parser lists an option that ends the line without its value, but has no value for it.
        const QStringList values = parser.values(name);
        // For example, "--port" as the last word: the name is listed but values is empty, and 0 >=
        // 0 gives the error.
        if (earlier >= values.size()) return QStringLiteral("option '--%1' needs a value").arg(name);
        // Argument maps a token back to the word typed, so "--file -" stores "-" even though the
        // parser only saw "\0" followed by the index.
        if (const QString error = TakeValue(options, name, Argument(values[earlier], arguments));
            !error.isEmpty())
            return error;
    }
    return QString();
}

// A misplaced option is a mistake where it stands: a mistake among the options before it comes first.
QString MisplacedOptionError(const QStringList& arguments, qsizetype place) {
    QCommandLineParser before;
    // arguments.first(place) holds only the words before the misplaced one, so an option after it
    // cannot be named first.
    Parse(before, arguments.first(place));
    CliOptions ignored;
    if (const QString error = TakeOptions(before, arguments, ignored); !error.isEmpty()) return error;

    const QString& argument = arguments[place];
    const QString name = LongOptionName(argument);
    // A bare "--" gives the name "" and so is reported as an unknown option.
    if (!IsFlag(name)) return QStringLiteral("unknown option '%1'").arg(argument);
    if (before.isSet(name)) return QStringLiteral("option '--%1' given twice").arg(name);  // --json --json=1
    return QStringLiteral("option '--%1' takes no value").arg(name);
}

// A parse result with no options carries only the error text.
CliParseResult Fail(const QString& error) { return CliParseResult{std::nullopt, error}; }

// records export|verify|sync and what each takes; returns why not, or nothing.
QString TakeRecordsAction(CliOptions& options, QStringList positional) {
    static const QStringList actions{QStringLiteral("export"), QStringLiteral("verify"),
                                     QStringLiteral("sync")};
    if (positional.isEmpty()) return QStringLiteral("'records' needs export, verify or sync");
    options.recordsAction = positional.takeFirst();
    if (!actions.contains(options.recordsAction))
        return QStringLiteral("unknown action '%1' (export, verify or sync)").arg(options.recordsAction);
    if (options.recordsAction != QLatin1String("export")) {
        if (!positional.isEmpty()) return QStringLiteral("unexpected argument '%1'").arg(positional.first());
        if (options.json) return QStringLiteral("'--json' belongs to 'history' and 'records export'");
        return QString();
    }
    if (!options.from.isValid() || !options.to.isValid())
        return QStringLiteral("'records export' needs '--from YYYY-MM-DD' and '--to YYYY-MM-DD'");
    if (options.from > options.to) return QStringLiteral("'--from' is after '--to'");
    if (options.json && options.csv) return QStringLiteral("'--json' and '--csv' exclude each other");
    if (positional.isEmpty()) return QStringLiteral("'records export' needs a FILE");
    if (positional.size() > 1) return QStringLiteral("unexpected argument '%1'").arg(positional[1]);
    options.file = positional.first();
    return QString();
}

// The command, its arguments and the options that belong to some commands only.
CliParseResult TakeCommand(CliOptions options, QStringList positional) {
    if (positional.isEmpty()) return Fail(QStringLiteral("no command given"));
    const QString commandName = positional.takeFirst();
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return commandName == QLatin1String(c.name); });
    if (command == std::end(kCommands)) return Fail(QStringLiteral("unknown command '%1'").arg(commandName));
    options.command = command->command;

    const bool takesFile =
        options.command == CliOptions::Command::Verify || options.command == CliOptions::Command::Show ||
        options.command == CliOptions::Command::Convert || options.command == CliOptions::Command::Save ||
        options.command == CliOptions::Command::Backup || options.command == CliOptions::Command::Report ||
        options.command == CliOptions::Command::Restore || options.command == CliOptions::Command::Station ||
        options.command == CliOptions::Command::Bundle;
    // The option checks run before any positional argument is stored in options.file, so this only
    // catches an explicit --file.
    if (!options.file.isEmpty() && options.command != CliOptions::Command::Write)
        return Fail(QStringLiteral("'--file' belongs to 'write'; give the file after the command"));
    if (!options.descriptions.isEmpty() && options.command != CliOptions::Command::Save)
        return Fail(QStringLiteral("'--description' belongs to 'save'"));
    if (options.all && options.command != CliOptions::Command::Diff)
        return Fail(QStringLiteral("'--all' belongs to 'diff'"));
    if (!options.resolveId.isEmpty() && options.command != CliOptions::Command::Journal)
        return Fail(QStringLiteral("'--resolve' belongs to 'journal'"));
    if (options.ignoreJournal && options.command != CliOptions::Command::Write &&
        options.command != CliOptions::Command::Restore)
        return Fail(QStringLiteral("'--ignore-journal' belongs to 'write' and 'restore'"));
    // This looks at the action word before TakeRecordsAction removes it, so the dates and --csv
    // are allowed only with "records export".
    const bool exportsRecords =
        options.command == CliOptions::Command::Records && positional.value(0) == QLatin1String("export");
    if ((options.from.isValid() || options.to.isValid() || options.csv) && !exportsRecords)
        return Fail(QStringLiteral("'--from', '--to' and '--csv' belong to 'records export'"));
    if ((options.units != 0 || !options.labels.isEmpty()) && options.command != CliOptions::Command::Station)
        return Fail(QStringLiteral("'--units' and '--label' belong to 'station'"));
    // 'station' is refused whenever HasPort reports a port.
    if (options.HasPort() && options.command == CliOptions::Command::Station)
        return Fail(QStringLiteral("'station' takes its ports from the profile"));
    if (!options.serial.isEmpty() && options.command != CliOptions::Command::Bundle)
        return Fail(QStringLiteral("'--serial' belongs to 'bundle'"));
    if (options.json &&
        (options.command == CliOptions::Command::Convert || options.command == CliOptions::Command::Save ||
         options.command == CliOptions::Command::Backup))
        return Fail(QStringLiteral("'--json' is for commands that print a result"));

    // Backup and Bundle may omit the file, which leaves options.file empty. For 'station' the
    // single argument is the profile, stored in options.file.
    if (takesFile) {
        const bool optional =
            options.command == CliOptions::Command::Backup || options.command == CliOptions::Command::Bundle;
        if (positional.size() > 1) return Fail(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        if (positional.isEmpty() && !optional)
            return Fail(options.command == CliOptions::Command::Station
                            ? QStringLiteral("'station' needs a PROFILE")
                            : QStringLiteral("'%1' needs a FILE").arg(commandName));
        options.file = positional.value(0);
    } else if (options.command == CliOptions::Command::Write) {
        if (positional.isEmpty() && options.file.isEmpty())
            return Fail(QStringLiteral("'write' needs at least one NAME=VALUE, or --file FILE"));
        // Each pair is split at the first '=': the name is trimmed, the value is kept as typed. "
        // Gain = 5" gives "Gain" and " 5". Names are not checked against the catalogue here.
        for (const QString& pair : positional) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq < 0) return Fail(QStringLiteral("'%1' is not NAME=VALUE").arg(pair));
            const QString name = pair.left(eq).trimmed();
            const QString value = pair.mid(eq + 1);
            if (name.isEmpty()) return Fail(QStringLiteral("'%1' has no parameter name").arg(pair));
            // An empty working value means "no value" and would silently not be sent.
            if (value.isEmpty()) return Fail(QStringLiteral("'%1' has no value").arg(pair));
            options.assignments.append({name, value});
        }
    } else if (options.command == CliOptions::Command::Diff) {
        // Exactly two words; 'device' in either place is recognised later through DiffReadsDevice.
        if (positional.size() != 2)
            return Fail(positional.size() < 2
                            ? QStringLiteral("'diff' needs A and B (a file or 'device' each)")
                            : QStringLiteral("unexpected argument '%1'").arg(positional[2]));
        options.file = positional[0];
        options.otherFile = positional[1];
    } else if (options.command == CliOptions::Command::Backups) {
        if (positional.size() > 1) return Fail(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        options.unit = positional.value(0);
    } else if (options.command == CliOptions::Command::Journal && !options.resolveId.isEmpty()) {
        static const QStringList actions{QStringLiteral("rewrite"), QStringLiteral("restore"),
                                         QStringLiteral("dismiss")};
        if (positional.isEmpty())
            return Fail(QStringLiteral("'--resolve' needs rewrite, restore or dismiss"));
        if (positional.size() > 1) return Fail(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        if (!actions.contains(positional.first()))
            return Fail(
                QStringLiteral("unknown action '%1' (rewrite, restore or dismiss)").arg(positional.first()));
        options.resolveAction = positional.first();
        if (options.json) return Fail(QStringLiteral("'--json' is for commands that print a result"));
    } else if (options.command == CliOptions::Command::History) {
        if (positional.isEmpty()) return Fail(QStringLiteral("'history' needs a SERIAL"));
        if (positional.size() > 1) return Fail(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        options.unit = positional.first();
    } else if (options.command == CliOptions::Command::Records) {
        if (const QString error = TakeRecordsAction(options, positional); !error.isEmpty())
            return Fail(error);
    } else if (!positional.isEmpty()) {
        return Fail(QStringLiteral("unexpected argument '%1'").arg(positional.first()));
    }

    // 'diff' needs a port only when one side is the device, and 'journal' only when
    // ResolvesAtDevice holds. The other listed commands and file-only commands need none.
    const bool needsPort =
        options.command == CliOptions::Command::Diff
            ? options.DiffReadsDevice()
            : options.command != CliOptions::Command::Ports && !options.FileOnly() &&
                  options.command != CliOptions::Command::Report &&
                  options.command != CliOptions::Command::Backups &&
                  options.command != CliOptions::Command::History &&
                  options.command != CliOptions::Command::Records &&
                  options.command != CliOptions::Command::Station &&
                  options.command != CliOptions::Command::Doctor &&
                  options.command != CliOptions::Command::Bundle &&
                  (options.command != CliOptions::Command::Journal || options.ResolvesAtDevice());
    if (needsPort && !options.HasPort())
        return Fail(QStringLiteral("no port: give '--port PATH' or '--simulate CONFIGID'"));
    return CliParseResult{options, QString()};
}

}  // namespace

// A --password given on the command line wins even when it is empty, because only its presence is
// tested. An empty environment variable sets nothing.
void TakePasswordFromEnvironment(CliOptions& options, const QProcessEnvironment& environment) {
    if (options.password) return;
    const QString password = environment.value(QLatin1String(kPasswordVariable));
    if (!password.isEmpty()) options.password = password;
}

// A linear search of the ConfigIDs TransmitterDictionary lists.
bool IsKnownConfigId(int configId) {
    const auto& known = TransmitterDictionary::ConfigIds();
    return std::find(known.begin(), known.end(), configId) != known.end();
}

CliParseResult ParseCliArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    Parse(parser, arguments);

    QStringList positional;
    // A token whose word begins with "--" is a misplaced option and ends parsing with its error.
    // Other tokens, such as "-" or "-x", become positional arguments as typed.
    for (const QString& word : parser.positionalArguments()) {
        const std::optional<qsizetype> place = TokenPlace(word, arguments);
        if (place && arguments[*place].startsWith(QLatin1String("--")))
            return Fail(MisplacedOptionError(arguments, *place));
        positional.append(Argument(word, arguments));
    }
    CliOptions options;
    if (const QString error = TakeOptions(parser, arguments, options); !error.isEmpty()) return Fail(error);

    // Checked before --help and --version, so this conflict is reported even with them.
    if (!options.portPath.isEmpty() && options.simulateConfigId != 0)
        return Fail(QStringLiteral("'--port' and '--simulate' exclude each other"));
    // --help and --version need neither a command nor a port.
    if (options.help || options.version) return CliParseResult{options, QString()};
    return TakeCommand(options, positional);
}

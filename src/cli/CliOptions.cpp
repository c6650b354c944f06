#include "cli/CliOptions.h"

#include <algorithm>

#include "sim/TransmitterDictionary.h"

namespace {

struct Command {
    const char* name;
    CliOptions::Command command;
};

constexpr Command kCommands[] = {
    {"ports", CliOptions::Command::Ports},   {"detect", CliOptions::Command::Detect},
    {"read", CliOptions::Command::Read},     {"info", CliOptions::Command::Info},
    {"write", CliOptions::Command::Write},   {"verify", CliOptions::Command::Verify},
    {"show", CliOptions::Command::Show},     {"convert", CliOptions::Command::Convert},
    {"save", CliOptions::Command::Save},     {"backup", CliOptions::Command::Backup},
    {"report", CliOptions::Command::Report}, {"restore", CliOptions::Command::Restore},
};

CliParseResult Fail(const QString& error) { return CliParseResult{std::nullopt, error}; }

}  // namespace

bool IsKnownConfigId(int configId) {
    const auto& known = TransmitterDictionary::ConfigIds();
    return std::find(known.begin(), known.end(), configId) != known.end();
}

CliParseResult ParseCliArguments(const QStringList& arguments) {
    CliOptions options;
    QStringList positional;
    QStringList seen;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h")) {
            options.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            positional.append(argument);
            continue;
        }
        QString name = argument.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name = name.left(eq);
        }

        const bool flag = name == QLatin1String("yes") || name == QLatin1String("json") ||
                          name == QLatin1String("help") || name == QLatin1String("version") ||
                          name == QLatin1String("dry-run") || name == QLatin1String("overwrite-calibration");
        const bool valued = name == QLatin1String("port") || name == QLatin1String("simulate") ||
                            name == QLatin1String("password") || name == QLatin1String("lang") ||
                            name == QLatin1String("file") || name == QLatin1String("description");
        if (!flag && !valued) return Fail(QStringLiteral("unknown option '%1'").arg(argument));
        const bool repeatable = name == QLatin1String("description");
        if (seen.contains(name) && !repeatable)
            return Fail(QStringLiteral("option '--%1' given twice").arg(name));
        seen.append(name);

        if (flag) {
            if (inlineValue) return Fail(QStringLiteral("option '--%1' takes no value").arg(name));
            if (name == QLatin1String("yes")) options.yes = true;
            if (name == QLatin1String("json")) options.json = true;
            if (name == QLatin1String("help")) options.help = true;
            if (name == QLatin1String("version")) options.version = true;
            if (name == QLatin1String("dry-run")) options.dryRun = true;
            if (name == QLatin1String("overwrite-calibration")) options.overwriteCalibration = true;
            continue;
        }

        QString value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= arguments.size())
                return Fail(QStringLiteral("option '--%1' needs a value").arg(name));
            value = arguments[++i];
        }

        if (name == QLatin1String("file")) {
            if (value.isEmpty()) return Fail(QStringLiteral("option '--file' needs a path"));
            options.file = value;
        } else if (name == QLatin1String("description")) {
            if (options.descriptions.size() == CliOptions::kDescriptionFields)
                return Fail(QStringLiteral("at most %1 descriptions").arg(CliOptions::kDescriptionFields));
            options.descriptions.append(value);
        } else if (name == QLatin1String("port")) {
            if (value.isEmpty()) return Fail(QStringLiteral("option '--port' needs a path"));
            options.portPath = value;
        } else if (name == QLatin1String("simulate")) {
            bool ok = false;
            const int id = value.toInt(&ok);
            if (!ok || !IsKnownConfigId(id))
                return Fail(
                    QStringLiteral("unknown ConfigID '%1' (1, 2, 3, 4, 5, 10, 50, 51, 52 or 53)").arg(value));
            options.simulateConfigId = id;
        } else if (name == QLatin1String("password")) {
            options.password = value;
        } else {
            const QString lang = value.toLower();
            if (lang == QLatin1String("de"))
                options.language = 1;
            else if (lang == QLatin1String("en"))
                options.language = 0;
            else
                return Fail(QStringLiteral("unknown language '%1' (de or en)").arg(value));
        }
    }

    if (!options.portPath.isEmpty() && options.simulateConfigId != 0)
        return Fail(QStringLiteral("'--port' and '--simulate' exclude each other"));
    if (options.help || options.version) return CliParseResult{options, QString()};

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
        options.command == CliOptions::Command::Restore;
    if (!options.file.isEmpty() && options.command != CliOptions::Command::Write)
        return Fail(QStringLiteral("'--file' belongs to 'write'; give the file after the command"));
    if (!options.descriptions.isEmpty() && options.command != CliOptions::Command::Save)
        return Fail(QStringLiteral("'--description' belongs to 'save'"));
    if (options.json &&
        (options.command == CliOptions::Command::Convert || options.command == CliOptions::Command::Save ||
         options.command == CliOptions::Command::Backup))
        return Fail(QStringLiteral("'--json' is for commands that print a result"));

    if (takesFile) {
        const bool optional = options.command == CliOptions::Command::Backup;
        if (positional.size() > 1) return Fail(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
        if (positional.isEmpty() && !optional)
            return Fail(QStringLiteral("'%1' needs a FILE").arg(commandName));
        options.file = positional.value(0);
    } else if (options.command == CliOptions::Command::Write) {
        if (positional.isEmpty() && options.file.isEmpty())
            return Fail(QStringLiteral("'write' needs at least one NAME=VALUE, or --file FILE"));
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
    } else if (!positional.isEmpty()) {
        return Fail(QStringLiteral("unexpected argument '%1'").arg(positional.first()));
    }

    const bool needsPort = options.command != CliOptions::Command::Ports && !options.FileOnly() &&
                           options.command != CliOptions::Command::Report;
    if (needsPort && !options.HasPort())
        return Fail(QStringLiteral("no port: give '--port PATH' or '--simulate CONFIGID'"));
    return CliParseResult{options, QString()};
}

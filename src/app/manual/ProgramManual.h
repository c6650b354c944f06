#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The manual of one program: the single source of its --help text, its man page and the README's
// tables. Texts may mark literals with `backticks`: --help drops them, the man page sets them bold,
// the README keeps them.
struct ManualItem {
    QString term;  // "read", "--port PATH", "0"
    QString text;
};

struct ManualSection {
    QString title;  // upper case, as man pages have them
    QString text;   // paragraphs separated by an empty line
};

struct ProgramManual {
    QString name;          // "velmora-cli"
    QString summary;       // the NAME line after the dash
    QStringList synopsis;  // one usage form per entry, without the program name
    QString description;   // paragraphs separated by an empty line
    QList<ManualItem> commands;
    QList<ManualItem> options;
    QList<ManualItem> exitStatus;
    QList<ManualSection> sections;  // for the man page only: serial ports, files, examples
    QStringList seeAlso;            // "velmora-sim(1)"
};

// What --help prints: usage forms, commands, options and exit statuses, wrapped to 100 columns.
QString UsageText(const ProgramManual& manual);

// What --version prints: program name, version and release date, as the About box shows them.
QString VersionText(const QString& programName);

// The man page, section 1, in roff.
QString ManPage(const ProgramManual& manual);

// A README table row: "| `term` | text |", or "| term | text |" for plain terms such as exit statuses.
QString ReadmeRow(const ManualItem& item, bool termAsCode);

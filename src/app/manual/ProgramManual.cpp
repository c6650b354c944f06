/*
 * Renders a ProgramManual three ways: plain help text, a roff man page and Markdown table rows.
 * UsageText lays out the synopsis, summary and item lists in lines of 100 columns through Wrapped
 * and ItemList, with backticks removed. ManPage instead escapes every text through Roff, which
 * turns backticks into bold, and builds its sections with RoffParagraphs and RoffItems.
 * VersionText and ManPage both read a ProgramIdentity, and ManPage parses its MetaInfo3 as a date
 * for the page header.
 */
#include "app/manual/ProgramManual.h"

#include <QDate>
#include <algorithm>

#include "core/ProgramIdentity.h"

namespace {

// Total line width for plain text; a single word longer than this is never split and runs past it.
constexpr qsizetype kWidth = 100;
// Caps the term column; a longer term still prints in full, but on a line of its own.
constexpr qsizetype kMaxTermColumn = 24;

QString WithoutBackticks(QString text) { return text.remove(QLatin1Char('`')); }

// Words of text filled into lines of at most kWidth columns; the first line follows firstPrefix,
// the others start with indent blanks.
QString Wrapped(const QString& text, const QString& firstPrefix, qsizetype indent) {
    QString out = firstPrefix;
    qsizetype column = firstPrefix.size();
    bool lineHasWord = false;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A line breaks only after it holds a word, so the first word always stays on the current
        // line. Example: at column 95, a 6-character word needs 95+1+6=102 > 100, so it wraps.
        if (lineHasWord && column + 1 + word.size() > kWidth) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += QLatin1Char(' ');
            ++column;
        } else if (column < indent) {
            out += QString(indent - column, QLatin1Char(' '));
            column = indent;
        }
        out += word;
        column += word.size();
        lineHasWord = true;
    }
    // An empty text still yields the prefix and one newline.
    return out + QLatin1Char('\n');
}

// A two-column list: terms on the left, their texts wrapped beside them. A term too long for the
// column gets a line of its own.
QString ItemList(const QString& heading, const QList<ManualItem>& items) {
    if (items.isEmpty()) return QString();
    qsizetype termWidth = 0;
    for (const ManualItem& item : items) termWidth = std::max(termWidth, item.term.size());
    termWidth = std::min(termWidth, kMaxTermColumn);
    // Example: terms of 7 and 30 characters give termWidth 24 and indent 28, so texts start at
    // column 28.
    const qsizetype indent = 2 + termWidth + 2;

    QString out = heading + QLatin1Char('\n');
    for (const ManualItem& item : items) {
        QString prefix = QStringLiteral("  ") + item.term;
        // A term fits when two blanks still separate it from indent. With indent 28, a
        // 25-character term gives a prefix of 27 > 26, so its text starts on the next line, padded
        // to indent.
        if (prefix.size() > indent - 2) {
            out += prefix + QLatin1Char('\n');
            prefix.clear();
        }
        out += Wrapped(WithoutBackticks(item.text), prefix, indent);
    }
    return out;
}

// Roff needs backslashes doubled, hyphens of options as \-, and no line starting with a dot or
// quote; `literals` become bold.
QString Roff(const QString& text) {
    QString out;
    bool bold = false;
    for (const QChar c : text) {
        // The dot and quote guard below looks only at the start of the whole text, which is why
        // RoffParagraphs passes text in one line at a time.
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            out += QStringLiteral("\\-");
        else if (c == QLatin1Char('`')) {
            // Backticks toggle bold; an odd count is closed at the end so the font does not leak
            // into later text.
            out += bold ? QStringLiteral("\\fR") : QStringLiteral("\\fB");
            bold = !bold;
        } else
            out += c;
    }
    if (bold) out += QStringLiteral("\\fR");
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

QString RoffParagraphs(const QString& text) {
    QString out;
    // Blank lines separate paragraphs, each opened with .PP; a single newline stays a separate
    // roff line.
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        out += QStringLiteral(".PP\n");
        for (const QString& line : paragraph.split(QLatin1Char('\n'))) out += Roff(line) + QLatin1Char('\n');
    }
    return out;
}

QString RoffItems(const QString& title, const QList<ManualItem>& items) {
    if (items.isEmpty()) return QString();
    // Each .TP is a tagged paragraph: the bold term on one line, then its text indented beneath
    // it.
    QString out = QStringLiteral(".SH ") + title + QLatin1Char('\n');
    for (const ManualItem& item : items)
        out += QStringLiteral(".TP\n.B ") + Roff(item.term) + QLatin1Char('\n') + Roff(item.text) +
               QLatin1Char('\n');
    return out;
}

}  // namespace

QString UsageText(const ProgramManual& manual) {
    // Further usage forms line up under the first one's program name.
    const QString usage = QStringLiteral("Usage: ");
    QString out;
    for (qsizetype i = 0; i < manual.synopsis.size(); ++i) {
        // For a program named prog, the first form starts with "Usage: prog " and later ones with
        // seven blanks and "prog ", so wrapped lines indent past the name.
        const QString prefix = (i == 0 ? usage : QString(usage.size(), QLatin1Char(' '))) + manual.name;
        out += Wrapped(manual.synopsis[i], prefix + QLatin1Char(' '), prefix.size() + 1);
    }
    QString summary = WithoutBackticks(manual.summary);
    // The summary is capitalised and given a full stop only here; the NAME line of the man page
    // uses it unchanged.
    if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
    out += Wrapped(summary + QLatin1Char('.'), QString(), 0);
    out += ItemList(QStringLiteral("Commands:"), manual.commands);
    out += ItemList(QStringLiteral("Options:"), manual.options);
    out += ItemList(QStringLiteral("Exit status:"), manual.exitStatus);
    return out;
}

QString VersionText(const QString& programName) {
    const ProgramIdentity identity;
    return QStringLiteral("%1 %2 (%3)\n").arg(programName, identity.MetaInfo2, identity.MetaInfo3);
}

QString ManPage(const ProgramManual& manual) {
    const ProgramIdentity identity;
    // MetaInfo3 is read as dd.MM.yyyy and printed in ISO form, yyyy-MM-dd, in the .TH header.
    const QDate released = QDate::fromString(identity.MetaInfo3, QStringLiteral("dd.MM.yyyy"));
    QString out;
    out += QStringLiteral(".TH %1 1 \"%2\" \"%3 %4\" \"User Commands\"\n")
               .arg(manual.name.toUpper(), released.toString(Qt::ISODate), identity.MetaInfo1,
                    identity.MetaInfo2);
    out += QStringLiteral(".SH NAME\n") + Roff(manual.name) + QStringLiteral(" \\- ") + Roff(manual.summary) +
           QLatin1Char('\n');
    out += QStringLiteral(".SH SYNOPSIS\n");
    for (qsizetype i = 0; i < manual.synopsis.size(); ++i) {
        // .br keeps each synopsis form on its own line.
        if (i > 0) out += QStringLiteral(".br\n");
        out += QStringLiteral(".B ") + Roff(manual.name) + QLatin1Char('\n') + Roff(manual.synopsis[i]) +
               QLatin1Char('\n');
    }
    out += QStringLiteral(".SH DESCRIPTION\n") + RoffParagraphs(manual.description);
    out += RoffItems(QStringLiteral("COMMANDS"), manual.commands);
    out += RoffItems(QStringLiteral("OPTIONS"), manual.options);
    out += RoffItems(QStringLiteral("EXIT STATUS"), manual.exitStatus);
    for (const ManualSection& section : manual.sections)
        out += QStringLiteral(".SH ") + section.title + QLatin1Char('\n') + RoffParagraphs(section.text);
    if (!manual.seeAlso.isEmpty()) {
        out += QStringLiteral(".SH SEE ALSO\n");
        for (qsizetype i = 0; i < manual.seeAlso.size(); ++i) {
            const QString& ref = manual.seeAlso[i];
            // The text before '(' is set in bold and the rest follows in roman through .BR; every
            // entry but the last ends with a comma.
            const qsizetype paren = ref.indexOf(QLatin1Char('('));
            out += QStringLiteral(".BR ") + Roff(ref.left(paren)) + QLatin1Char(' ') + ref.mid(paren) +
                   (i + 1 < manual.seeAlso.size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
        }
    }
    return out;
}

QString ReadmeRow(const ManualItem& item, bool termAsCode) {
    // The texts are inserted without escaping; termAsCode wraps the term in backticks so Markdown
    // shows it as code.
    const QString term = termAsCode ? QLatin1Char('`') + item.term + QLatin1Char('`') : item.term;
    return QStringLiteral("| %1 | %2 |").arg(term, item.text);
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// A configuration file (.scd) read into plain values, nothing applied yet. Pure: bytes in, result
// out; never fails, whatever the bytes.
struct ScdParseResult {
    // The hex-coded sections, in the order the loader stores them.
    enum Section { Interpreter, TextIndices, Texts, PictureIndices, Pictures, DisplayTable, Defaults, FreqTab,
                   kSectionCount };

    // A catalogue parameter (numbers 2..62) the file gives, in the order of its first key line.
    // `value` is the first value that is neither empty nor "?"; "?" when the file gives only the
    // marker (a later line could still have given a value).
    struct KeyValue {
        int slot = 0;
        QString value;
        bool operator==(const KeyValue&) const = default;
    };

    QStringList headerLines;  // description lines, at most six, without "*" and the blanks around them
    QList<KeyValue> values;
    bool configIdGiven = false;  // a "ConfigID" or "ComfigID" line was read (an empty value counts)
    QString configIdText;        // the value of the last such line, as written
    // Joined data lines of each section: hex text for the seven image sections; for FREQTAB the
    // lines, each followed by CR LF.
    std::array<QByteArray, kSectionCount> sectionText;
    std::array<bool, kSectionCount> sectionSeen{};      // the section's START marker was read
    std::array<bool, kSectionCount> sectionDataLines{};  // a data line of the section was read

    QString HeaderText() const;  // the description lines, each ended by CR LF
    // The value given for `slot`, or "" when none.
    QString ValueOf(int slot) const;
};

ScdParseResult ParseScd(const QByteArray& bytes);

// The file's ConfigID from the text of its "ConfigID=" line: the leading number rounded, 0 for an
// empty text or one outside -32768..32767.
int ScdConfigIdValue(const QString& text);
// The leading decimal number of a text ("12abc" is 12, "" and "abc" are 0), as the loader reads values.
double LeadingNumber(const QString& text);

// The frequency table of a FREQTAB section: entry 0 from the "B#" line, entries 1..80 from the
// following "K#" lines; count = valid channel entries after entry 0, -1 when the table is unusable.
struct FreqTableResult {
    bool usable = false;  // false: the text does not begin with "B#"/"b#", the table stays as it was
    std::array<qint32, 86> table{};
    int count = -1;
};
FreqTableResult ParseFreqTable(const QByteArray& text);

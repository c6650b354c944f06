/*
 * Reads a configuration file line by line into an ScdParseResult without judging the values.
 * ParseScd splits the bytes into lines and passes each one to Reader, whose open section and
 * header state carry over from line to line. Comment lines switch sections or add description
 * lines, lines inside an open section are kept as section data, and other "key=value" lines fill
 * the ConfigID or the catalogue values. LeadingNumber, ScdConfigIdValue and ParseFreqTable later
 * turn the collected text into numbers.
 */
#include "files/ScdParser.h"

#include <cmath>

#include "params/DecimalText.h"
#include "params/ParamCatalog.h"

namespace {

using Section = ScdParseResult::Section;
constexpr int kNoSection = -1;
constexpr int kHeaderLineLimit = 6;
// Longer keys match no catalogue name; they are never turned into text.
constexpr qsizetype kLongestKey = 64;

QByteArrayView TrimSpaces(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return text.sliced(begin, end - begin);
}

QString Latin1(QByteArrayView text) { return QString::fromLatin1(text); }

struct Marker {
    const char* word;
    int section;
    bool start;
};

// Tried in this order; the first one found in the comment text decides. The header terminators
// come between the interpreter markers and the display-data ones.
constexpr Marker kInterpreterMarkers[] = {
    {"INTERPRETER_START", Section::Interpreter, true},
    {"INTERPRETER_STOP", Section::Interpreter, false},
};
constexpr Marker kDataMarkers[] = {
    {"TEXTINDICES_START", Section::TextIndices, true},
    {"TEXTINDICES_STOP", Section::TextIndices, false},
    {"TEXTS_START", Section::Texts, true},
    {"TEXTS_STOP", Section::Texts, false},
    {"PICTUREINDICES_START", Section::PictureIndices, true},
    {"PICTUREINDICES_STOP", Section::PictureIndices, false},
    {"PICTURES_START", Section::Pictures, true},
    {"PICTURES_STOP", Section::Pictures, false},
    {"DISPLAY_TABLE_START", Section::DisplayTable, true},
    {"DISPLAY_TABLE_STOP", Section::DisplayTable, false},
    {"DEFAULTS_START", Section::Defaults, true},
    {"DEFAULTS_STOP", Section::Defaults, false},
    {"FREQTAB_START", Section::FreqTab, true},
    {"FREQTAB_STOP", Section::FreqTab, false},
};

// Returns the first marker in table order whose word appears anywhere in the comment, not only at
// its start.
const Marker* FindMarker(QByteArrayView comment, const Marker* begin, const Marker* end) {
    for (const Marker* m = begin; m != end; ++m)
        if (comment.contains(QByteArrayView(m->word))) return m;
    return nullptr;
}

bool IsHeaderTerminator(QByteArrayView comment) {
    return comment.startsWith('[') || comment.startsWith(QByteArrayView("---"));
}

// Catalogue number 2..62 whose name is `key`, or 0.
int CatalogueSlot(QByteArrayView key) {
    if (key.size() > kLongestKey) return 0;
    const QString name = Latin1(key);
    // The match against catalogue names is exact and case-sensitive, and the lowest matching
    // number wins.
    for (int slot = ParamCatalog::SystemAddress; slot <= ParamCatalog::kLast; ++slot)
        if (ParamCatalog::At(slot).Name == name) return slot;
    return 0;
}

class Reader {
  public:
    ScdParseResult result;

    // A line starting with "*" is always a comment, even inside an open section. Any other line in
    // an open section is data, even if it holds "=". Outside a section, only a line with "=" after
    // its first character is a key, and all other lines are ignored.
    void Line(QByteArrayView line) {
        if (line.startsWith('*')) {
            Comment(TrimSpaces(line.sliced(1)));
        } else if (open_ != kNoSection) {
            Data(TrimSpaces(line));
        } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
            Key(TrimSpaces(line.first(eq)), TrimSpaces(line.sliced(eq + 1)));
        }
    }

  private:
    // The order of the checks matters. An INTERPRETER marker counts even in a comment starting
    // with "[" or "---". A display-data marker in such a comment is never seen, because that
    // comment only closes the header.
    void Comment(QByteArrayView t) {
        if (const Marker* m = FindMarker(t, std::begin(kInterpreterMarkers), std::end(kInterpreterMarkers))) {
            Switch(*m);
            if (m->start) headerClosed_ = true;
            return;
        }
        if (IsHeaderTerminator(t)) {
            headerClosed_ = true;
            return;
        }
        if (const Marker* m = FindMarker(t, std::begin(kDataMarkers), std::end(kDataMarkers))) {
            Switch(*m);
            // Of the display-data starts, only TEXTINDICES_START closes the header.
            if (m->start && m->section == Section::TextIndices) headerClosed_ = true;
            return;
        }
        // Description lines are kept only before the header closes, and at most six of them.
        if (!headerClosed_ && result.headerLines.size() < kHeaderLineLimit) result.headerLines.append(Latin1(t));
    }

    // A START opens its section even while another one is open. A STOP closes only the section it
    // names, so a stray STOP leaves the open section as it is.
    void Switch(const Marker& m) {
        if (m.start) {
            open_ = m.section;
            result.sectionSeen[static_cast<std::size_t>(m.section)] = true;
        } else if (open_ == m.section) {
            open_ = kNoSection;
        }
    }

    // Every data line marks its section as having data, an empty line included. Image-section
    // lines are joined without separators, while each FREQTAB line keeps a CR LF for
    // ParseFreqTable.
    void Data(QByteArrayView t) {
        const auto section = static_cast<std::size_t>(open_);
        result.sectionDataLines[section] = true;
        QByteArray& text = result.sectionText[section];
        text.append(t);
        if (open_ == Section::FreqTab) text.append("\r\n");
    }

    void Key(QByteArrayView key, QByteArrayView value) {
        headerClosed_ = true;
        // Both spellings count, and the last such line wins with its value kept as written, even
        // when empty.
        if (key == QByteArrayView("ConfigID") || key == QByteArrayView("ComfigID")) {
            result.configIdGiven = true;
            result.configIdText = Latin1(value);
            return;
        }
        const int slot = CatalogueSlot(key);
        // Unknown keys and empty values are dropped before the duplicate check, so "A=" never
        // holds a place.
        if (slot == 0 || value.isEmpty()) return;
        const bool marker = value == QByteArrayView("?");
        // For "A=?", "A=5", "A=7", the slot keeps the position of its first line and ends with
        // "5".
        for (ScdParseResult::KeyValue& known : result.values) {
            if (known.slot != slot) continue;
            // The first real value wins; a marker only holds the place until one comes.
            if (known.value == QLatin1String("?") && !marker) known.value = Latin1(value);
            return;
        }
        result.values.append({slot, Latin1(value)});
    }

    int open_ = kNoSection;
    bool headerClosed_ = false;
};

}  // namespace

QString ScdParseResult::HeaderText() const {
    QString text;
    for (const QString& line : headerLines) text += line + QStringLiteral("\r\n");
    return text;
}

QString ScdParseResult::ValueOf(int slot) const {
    for (const KeyValue& kv : values)
        if (kv.slot == slot) return kv.value;
    return {};
}

ScdParseResult ParseScd(const QByteArray& bytes) {
    Reader reader;
    const QByteArrayView all(bytes);
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype end = at;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        reader.Line(all.sliced(at, end - at));
        // A line ends with CR LF, LF or CR.
        if (end < all.size() && all[end] == '\r') ++end;
        // Only a CR followed by an LF counts as one ending. An LF followed by a CR ends two lines,
        // with an empty line between them.
        if (end < all.size() && all[end] == '\n') ++end;
        at = end;
    }
    return std::move(reader.result);
}

double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    const qsizetype start = i;
    // Only spaces are skipped, then an optional sign, ASCII digits, and one point followed by
    // digits. A comma or an exponent ends the number, and a span DecimalText cannot read gives 0.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) ++i;
    }
    return DecimalText::Value(text.mid(start, i - start)).value_or(0.0);
}

int ScdConfigIdValue(const QString& text) {
    const double v = DecimalText::RoundHalfEven(LeadingNumber(text));
    // The range is checked after rounding: 32767.4 gives 32767, and 40000 gives 0.
    return v >= -32768.0 && v <= 32767.0 ? static_cast<int>(v) : 0;
}

FreqTableResult ParseFreqTable(const QByteArray& text) {
    FreqTableResult result;
    // Without the "B#" start the result stays unusable, so the table is left as it was.
    if (!text.startsWith("B#") && !text.startsWith("b#")) return result;
    result.usable = true;

    // Entry 0 from the "B#" line, then one slot per following line; a line without "K#" leaves its
    // slot empty, which ends the usable entries below.
    constexpr int kLastChannel = 80;
    std::array<QByteArray, kLastChannel + 1> entries;
    auto lineEnd = [&text](qsizetype from) {
        const qsizetype crlf = text.indexOf("\r\n", from);
        return crlf < 0 ? text.size() : crlf;
    };
    qsizetype end = lineEnd(2);
    entries[0] = text.mid(2, end - 2);
    for (int slot = 1; slot <= kLastChannel; ++slot) {
        const qsizetype start = end + 2;
        // The loop stops when fewer than two bytes remain, so a final CR LF adds no slot.
        if (start >= text.size() - 1) break;
        end = lineEnd(start);
        const QByteArray line = text.mid(start, end - start);
        if (line.startsWith("K#") || line.startsWith("k#")) entries[static_cast<std::size_t>(slot)] = line.mid(2);
    }

    // Entries are counted from 0 until the first empty slot or a value outside 0 to 1e9
    // (exclusive). For "B#100\r\nK#200\r\nX\r\nK#300", counting stops at slot 2, so count is 1 and
    // the 300 is not used. If entry 0 is invalid, count is -1 while usable stays true.
    constexpr double kLimit = 1e9;
    int counter = 0;
    for (int i = 0; i <= kLastChannel; ++i) {
        const QByteArray& entry = entries[static_cast<std::size_t>(i)];
        if (entry.isEmpty()) break;
        const double v = LeadingNumber(QString::fromLatin1(entry));
        if (!(v > 0.0) || v >= kLimit) break;
        result.table[static_cast<std::size_t>(i)] = static_cast<qint32>(DecimalText::RoundHalfEven(v));
        ++counter;
    }
    result.count = counter - 1;
    return result;
}

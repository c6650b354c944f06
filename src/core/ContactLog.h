#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTime>
#include <deque>

// The packet console's log: one decoded entry per packet, newest first. It keeps the newest
// kLimit entries (older ones fall off the bottom) and remembers how many entries its view has not
// shown yet, so a redraw adds only those at the top.
class ContactLog {
  public:
    static constexpr int kLimit = 1000;

    // The six lines of one entry, joined by CR LF; `time` is the time of day it is logged at. The
    // direction ("Transmit", "Receive") and the line names are shown in `ActLanguage`.
    static QString FormatEntry(const QByteArray& packet, const QString& direction, const QTime& time,
                               int ActLanguage = 0);

    // `AddContactDump`: packets shorter than 8 bytes are not logged.
    void Add(const QByteArray& packet, const QString& direction, const QTime& time, int ActLanguage = 0);
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    const QString& Entry(int i) const { return entries_[std::size_t(i)]; }  // 0 = newest
    // The whole log as the text box holds it: each entry followed by a line break, newest first.
    QString Text() const;

    // Entries not yet shown (newest first), and whether the view must start over (after Clear or
    // when more entries arrived than the log keeps).
    struct Change {
        bool restart = false;
        int added = 0;
    };
    Change TakeChange();
    bool HasChange() const { return restart_ || unseen_ > 0; }

  private:
    std::deque<QString> entries_;
    int unseen_ = 0;
    bool restart_ = false;
};

// The packet console's hexadecimal fields, read the way "&H" + text reads as a number: blanks are
// ignored, the digits up to the first other character count, no digit gives 0. Up to four digits
// read as a 16-bit number (8000 to FFFF negative), more as a 32-bit one.
qint64 ReadHexField(const QString& text);
// A byte field (type, subindex, data): its value when it is 0..255, else 0.
int HexByteField(const QString& text);
// The index field: a negative 16-bit reading counts from 65536 (8000 gives 0x8000); a value that
// is no 16-bit index gives 0.
int HexIndexField(const QString& text);

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The frames of a session log, in the order they passed the line, as a script for a device that
// answers as the one in the log did. Requests are matched in order: a request is looked for from the
// place the previous match left off, and gets the answers that followed it in the log; a request the
// rest of the log does not hold gets none and moves nothing. So a request the tool repeated in the
// logged session is answered the way it was then, repeat by repeat.
class ReplayScript {
  public:
    struct Frame {
        bool toDevice = true;
        QByteArray bytes;
    };

    // The frame lines of a session log's text; every other line is passed over.
    static ReplayScript FromLogText(const QByteArray& text);
    // Reads the log file; nothing with `error` set when it cannot be read or holds no frame sent to
    // a device.
    static std::optional<ReplayScript> FromLogFile(const QString& path, QString* error);

    QList<QByteArray> AnswersTo(const QByteArray& request);
    const QList<Frame>& Frames() const { return frames_; }

  private:
    QList<Frame> frames_;
    qsizetype next_ = 0;  // where the next request is looked for
};

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <mutex>

#include "link/FrameTap.h"

// How large a session log file and all of them together may grow.
struct SessionLogLimits {
    qint64 fileBytes = 10 * 1024 * 1024;
    qint64 totalBytes = 100 * 1024 * 1024;
};

// The log of one run of one program, always on: a header (program, versions, start), then one line per
// event and per frame, each with a millisecond time stamp. Frames are written as direction and hex
// ("to-device 40...0d"), so a session can be replayed. Lines are collected and written in batches, so
// logging never holds up a transfer. Bounded: a file that reaches its limit is continued in a new
// part; before a part is begun the oldest log files in the folder go until all of them fit the total.
// A folder that cannot be written costs nothing but the log: Problem() says why, once.
class SessionLog : public FrameTap {
  public:
    using Limits = SessionLogLimits;

    // Velmora/logs in the data folder, beside backups/.
    static QString DefaultFolder();
    // The logs beside a backup folder given instead of the default (tests, a moved data folder).
    static QString FolderBesideBackups(const QString& backupFolder);
    // The session log files in `folder`, newest first, at most `count` of them (all when negative).
    static QStringList RecentFiles(const QString& folder, int count = -1);
    // "<program>_<yyyyMMdd-HHmmss-zzz>[_<part>].log": program and start time (UTC) of the session.
    static bool IsSessionLogName(const QString& fileName);

    SessionLog(const QString& program, const QString& folder, Limits limits = Limits{});
    ~SessionLog() override;
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    using ProblemHandler = std::function<void(const QString& reason)>;
    // Called once, the first time the log cannot be written (at Open() or later); the log then stops.
    void SetProblemHandler(ProblemHandler handler);
    // The command line, for the header; passwords are scrubbed out.
    void SetArguments(const QStringList& arguments);

    // Creates the folder and the first file and writes the header; false when the folder cannot be
    // written (the session then goes unlogged and Problem() names the reason).
    bool Open();
    bool IsOpen() const { return file_.isOpen(); }
    QString Problem() const { return problem_; }
    QString CurrentFile() const { return file_.fileName(); }
    QString Folder() const { return folder_; }

    // One event line ("port /dev/ttyUSB0", "command read", ...); passwords are scrubbed out.
    void Note(const QString& category, const QString& text);
    void FrameToDevice(const QByteArray& frame) override;
    void FrameFromDevice(const QByteArray& frame) override;
    // Writes what is collected.
    void Flush();

  private:
    void AppendLine(const QByteArray& line);
    void AppendFrame(const char* direction, const QByteArray& frame);
    QByteArray TimeStamp();
    bool BeginPart();
    void MakeRoom(qint64 needed);
    void WritePending();
    void Fail(const QString& reason);

    // Qt's messages may come from any thread; a problem handler may log again.
    std::recursive_mutex mutex_;

    QString program_;
    QString folder_;
    Limits limits_;
    QString baseName_;  // program and start time
    int part_ = 1;
    QFile file_;
    qint64 fileBytes_ = 0;  // written to the current part, collected lines included
    QByteArray pending_;
    qint64 nowMs_ = 0;        // of the latest time stamp
    qint64 lastWriteMs_ = 0;  // when collected lines were last written
    qint64 day_ = -1;         // the day whose date prefix is cached
    QByteArray datePrefix_;
    QString problem_;
    ProblemHandler problemHandler_;
    QStringList arguments_;
};

#include "support/SessionLog.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>

#include "core/ProgramIdentity.h"
#include "files/WritableFolder.h"
#include "support/SecretScrubber.h"

namespace {

constexpr qint64 kMsPerDay = 24 * 60 * 60 * 1000;
// Collected lines are written when they reach this size or this age, whichever comes first.
constexpr qsizetype kBatchBytes = 64 * 1024;
constexpr qint64 kBatchAgeMs = 1000;

const QRegularExpression& NamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([A-Za-z0-9-]+)_(\d{8}-\d{6}-\d{3})(?:_(\d+))?\.log$)"));
    return pattern;
}

struct NamedFile {
    QString path;
    QString stamp;
    int part = 1;
    qint64 size = 0;
};

// Every session log in `folder`, oldest first.
QList<NamedFile> SessionFiles(const QString& folder) {
    QList<NamedFile> files;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files);
    for (const QFileInfo& info : entries) {
        const auto match = NamePattern().match(info.fileName());
        if (!match.hasMatch()) continue;
        const int part = match.hasCaptured(3) ? match.captured(3).toInt() : 1;
        files.append({info.filePath(), match.captured(2), part, info.size()});
    }
    std::sort(files.begin(), files.end(), [](const NamedFile& a, const NamedFile& b) {
        if (a.stamp != b.stamp) return a.stamp < b.stamp;
        if (a.part != b.part) return a.part < b.part;
        return a.path < b.path;
    });
    return files;
}

void AppendTwoDigits(char* out, qint64 value) {
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
}

}  // namespace

QString SessionLog::DefaultFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Velmora/logs");
}

QString SessionLog::FolderBesideBackups(const QString& backupFolder) {
    if (backupFolder.isEmpty()) return DefaultFolder();
    return QFileInfo(backupFolder).absoluteDir().filePath(QStringLiteral("logs"));
}

QStringList SessionLog::RecentFiles(const QString& folder, int count) {
    QStringList paths;
    const QList<NamedFile> files = SessionFiles(folder);
    for (auto it = files.rbegin(); it != files.rend() && (count < 0 || paths.size() < count); ++it)
        paths.append(it->path);
    return paths;
}

bool SessionLog::IsSessionLogName(const QString& fileName) {
    return NamePattern().match(fileName).hasMatch();
}

SessionLog::SessionLog(const QString& program, const QString& folder, Limits limits)
    : program_(program), folder_(folder), limits_(limits) {
    baseName_ = program_ + QLatin1Char('_') +
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

SessionLog::~SessionLog() {
    Note(QStringLiteral("log"), QStringLiteral("session ends"));
    Flush();
}

void SessionLog::SetProblemHandler(ProblemHandler handler) { problemHandler_ = std::move(handler); }

bool SessionLog::Open() {
    QString error;
    if (!PrepareWritableFolder(folder_, &error)) {
        Fail(QStringLiteral("the log folder %1 cannot be written (%2)").arg(folder_, error));
        return false;
    }
    if (!BeginPart()) return false;
    const ProgramIdentity identity;
    Note(QStringLiteral("log"),
         QStringLiteral("%1 %2 (%3) starts; Qt %4; %5; arguments: %6")
             .arg(program_, identity.MetaInfo2, identity.MetaInfo3, QString::fromLatin1(qVersion()),
                  QSysInfo::prettyProductName(), ScrubArguments(arguments_).join(QLatin1Char(' '))));
    return IsOpen();
}

void SessionLog::SetArguments(const QStringList& arguments) { arguments_ = arguments; }

void SessionLog::Note(const QString& category, const QString& text) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!file_.isOpen()) return;
    QString body = ScrubSecrets(text);
    body.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    AppendLine(TimeStamp() + ' ' + category.toUtf8() + ' ' + body.toUtf8() + '\n');
    // Events are few and tell what happened last: they go out at once.
    WritePending();
}

void SessionLog::FrameToDevice(const QByteArray& frame) { AppendFrame("to-device", frame); }

void SessionLog::FrameFromDevice(const QByteArray& frame) { AppendFrame("from-device", frame); }

void SessionLog::Flush() {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    WritePending();
}

void SessionLog::AppendFrame(const char* direction, const QByteArray& frame) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!file_.isOpen()) return;
    QByteArray line = TimeStamp();
    line.reserve(line.size() + 16 + frame.size() * 2);
    line.append(" frame ").append(direction).append(' ').append(frame.toHex()).append('\n');
    AppendLine(line);
    if (pending_.size() >= kBatchBytes || nowMs_ - lastWriteMs_ >= kBatchAgeMs) WritePending();
}

void SessionLog::AppendLine(const QByteArray& line) {
    if (fileBytes_ + line.size() > limits_.fileBytes && fileBytes_ > 0) {
        WritePending();
        file_.close();
        ++part_;
        if (!BeginPart()) return;
    }
    pending_.append(line);
    fileBytes_ += line.size();
}

QByteArray SessionLog::TimeStamp() {
    nowMs_ = QDateTime::currentMSecsSinceEpoch();
    const qint64 day = nowMs_ / kMsPerDay;
    if (day != day_) {
        day_ = day;
        datePrefix_ = QDate(1970, 1, 1).addDays(day).toString(Qt::ISODate).toLatin1() + 'T';
    }
    qint64 rest = nowMs_ % kMsPerDay;
    char clock[13] = "00:00:00.000";
    const qint64 ms = rest % 1000;
    rest /= 1000;
    AppendTwoDigits(clock, rest / 3600);
    AppendTwoDigits(clock + 3, rest / 60 % 60);
    AppendTwoDigits(clock + 6, rest % 60);
    clock[9] = char('0' + ms / 100);
    AppendTwoDigits(clock + 10, ms % 100);
    return datePrefix_ + QByteArray(clock, 12) + 'Z';
}

bool SessionLog::BeginPart() {
    const QString name = part_ == 1 ? baseName_ + QStringLiteral(".log")
                                    : QStringLiteral("%1_%2.log").arg(baseName_).arg(part_);
    // The header and the part's room are counted before the old files go, so all fit the total.
    MakeRoom(limits_.fileBytes);
    // Appended line by line for as long as the session runs: a log is never rewritten, and a line cut
    // short by a crash is the only damage a crash can do.
    file_.setFileName(QDir(folder_).filePath(name));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Fail(QStringLiteral("the log file %1 cannot be written (%2)")
                 .arg(file_.fileName(), file_.errorString()));
        return false;
    }
    fileBytes_ = file_.size();
    lastWriteMs_ = QDateTime::currentMSecsSinceEpoch();
    QByteArray header = "# Velmora session log: " + program_.toUtf8();
    if (part_ > 1) header += ", part " + QByteArray::number(part_);
    header += '\n';
    pending_.append(header);
    fileBytes_ += header.size();
    return true;
}

void SessionLog::MakeRoom(qint64 needed) {
    QList<NamedFile> files = SessionFiles(folder_);
    qint64 total = 0;
    for (const NamedFile& file : files) total += file.size;
    for (const NamedFile& file : files) {
        if (total + needed <= limits_.totalBytes) break;
        if (QFile::remove(file.path)) total -= file.size;
    }
}

void SessionLog::WritePending() {
    if (pending_.isEmpty() || !file_.isOpen()) return;
    const qint64 written = file_.write(pending_);
    const bool flushed = file_.flush();
    pending_.clear();
    lastWriteMs_ = nowMs_;
    if (written < 0 || !flushed)
        Fail(QStringLiteral("the log file %1 cannot be written (%2)")
                 .arg(file_.fileName(), file_.errorString()));
}

void SessionLog::Fail(const QString& reason) {
    file_.close();
    pending_.clear();
    if (!problem_.isEmpty()) return;
    problem_ = reason;
    if (problemHandler_) problemHandler_(problem_);
}

#pragma once

#include <QByteArray>
#include <QString>

// The tool reads configuration files whole. Only regular files are opened: a pipe waits for a writer
// that may never come, a device file such as /dev/zero never ends, and a folder holds no text. A
// configuration file is a few kilobytes; anything beyond 256 MB is refused before it is read.
namespace ReadableFile {

constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

enum class Refusal {
    None,        // a regular file within the size limit, or no file at all (opening it says why)
    NotRegular,  // a folder, a pipe, a socket or a device file
    TooLarge,    // more than kMaxBytes
};

// Decided from the file's metadata alone: nothing is opened, so a pipe cannot block.
Refusal Check(const QString& path);

// Why a refused file is not read, as the user is told, in `ActLanguage`.
QString RefusalText(Refusal refusal, int ActLanguage);

// The whole file, or false with the reason in `ActLanguage` (a refusal above or the system's words).
bool ReadAll(const QString& path, QByteArray* bytes, QString* reason, int ActLanguage);

}  // namespace ReadableFile

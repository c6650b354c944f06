#pragma once

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QString>
#include <optional>

// The trailing checksum of a configuration file: the standard CRC-32 of every byte before it, as
// four little-endian bytes directly after the text. Files are read in 4096-byte chunks.
namespace FileChecksum {

constexpr qint64 kChunkSize = 4096;
constexpr int kChecksumLength = 4;

// CRC-32 of the first `length` bytes of `device` from its current position; nullopt when fewer
// bytes can be read.
std::optional<quint32> Crc32Of(QIODevice& device, qint64 length);
quint32 Crc32Of(const QByteArray& bytes);

// The four checksum bytes of `crc`.
QByteArray ChecksumBytes(quint32 crc);
// `text` followed by its checksum: what every writer puts on disk.
QByteArray WithChecksum(const QByteArray& text);

// Whether the last four bytes of the data equal the CRC-32 of all bytes before them; false for
// fewer than four bytes.
bool Verify(const QByteArray& bytes);
bool Verify(QIODevice& device);

enum class FileVerdict { Valid, NotValid, Unreadable };
// Verifies the file at `path` without loading it whole.
FileVerdict VerifyFile(const QString& path, QString* error = nullptr);

// Outcome of appending a checksum to a file on disk.
struct AppendResult {
    bool ok = false;
    quint32 crc = 0;
    bool lengthWarning = false;  // the file did not end up exactly four bytes longer than it was read
    QString error;               // why nothing was written, for the message
};
// Appends the checksum of the whole file. The file is replaced in one step: on any failure it stays
// exactly as it was. A file that changed while it was read is left alone and reported.
AppendResult AppendToFile(const QString& path);

// Copies `path` to the same path with its last three characters replaced by "bak", replacing an
// existing backup. False with a reason on failure; an existing backup then stays as it was.
bool BackupUsedFile(const QString& path, QString* error = nullptr);
QString BackupPathFor(const QString& path);

}  // namespace FileChecksum

// The verdict shown for an opened file (CRC_Failure): 0 valid, 1 no checksum (an old file dated
// before 14 June 2007), 2 not valid. Whole days: `fileDate` is the local date of the file's last change.
int ChecksumVerdict(bool checksumValid, const QDate& fileDate);
// The local date of the file's last change; invalid when it cannot be read.
QDate FileModifiedDate(const QString& path);

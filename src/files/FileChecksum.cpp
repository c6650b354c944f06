/*
 * Computes, checks and appends the trailing CRC-32 of configuration files, and makes ".bak"
 * copies. Each CRC here starts from zlib's initial value and is fed at most kChunkSize bytes per
 * call. Verify compares the CRC with the four little-endian bytes at the end. AppendToFile and
 * BackupUsedFile stream the source into a QSaveFile and replace the target only through
 * CommitWhole. ChecksumVerdict and FileModifiedDate turn a check result and a file date into the
 * 0/1/2 verdict.
 */
#include "files/FileChecksum.h"
#include "files/SaveFileCommit.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zlib.h>

namespace FileChecksum {

namespace {

// The day checksums were introduced: files changed before it may lack one.
const QDate kChecksumIntroduced(2007, 6, 14);

quint32 Update(quint32 crc, const char* data, qint64 length) {
    // zlib takes the length as uInt, so each caller here passes at most kChunkSize bytes per call.
    return static_cast<quint32>(
        crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

quint32 ReadLittleEndian(const QByteArray& four) {
    quint32 v = 0;
    // Byte 0 is the lowest, so the bytes 78 56 34 12 read as 0x12345678. This is the reverse of
    // ChecksumBytes.
    for (int i = kChecksumLength - 1; i >= 0; --i) v = (v << 8) | static_cast<quint8>(four[i]);
    return v;
}

QString Reason(const QFileDevice& file) { return file.errorString(); }

}  // namespace

std::optional<quint32> Crc32Of(QIODevice& device, qint64 length) {
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    // crc32 given no data returns zlib's starting value.
    quint32 crc = Update(0, nullptr, 0);
    qint64 left = length;
    while (left > 0) {
        const qint64 want = std::min(left, kChunkSize);
        const qint64 got = device.read(buffer.data(), want);
        // An early end of data and a read error both give nullopt, so a device that falls short
        // cannot verify.
        if (got <= 0) return std::nullopt;
        crc = Update(crc, buffer.constData(), got);
        left -= got;
    }
    return crc;
}

quint32 Crc32Of(const QByteArray& bytes) {
    quint32 crc = Update(0, nullptr, 0);
    // zlib takes at most 4 GB per call.
    for (qsizetype at = 0; at < bytes.size(); at += kChunkSize)
        crc = Update(crc, bytes.constData() + at, std::min<qint64>(kChunkSize, bytes.size() - at));
    return crc;
}

QByteArray ChecksumBytes(quint32 crc) {
    QByteArray four(kChecksumLength, '\0');
    for (int i = 0; i < kChecksumLength; ++i) four[i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return four;
}

QByteArray WithChecksum(const QByteArray& text) { return text + ChecksumBytes(Crc32Of(text)); }

bool Verify(const QByteArray& bytes) {
    if (bytes.size() < kChecksumLength) return false;
    const qsizetype n = bytes.size() - kChecksumLength;
    // fromRawData refers to the existing bytes rather than copying the text.
    return Crc32Of(QByteArray::fromRawData(bytes.constData(), n)) == ReadLittleEndian(bytes.sliced(n));
}

bool Verify(QIODevice& device) {
    // The length comes from the device's whole size, but reading starts at its current position,
    // so the device must be at its start.
    const qint64 n = device.size() - kChecksumLength;
    if (n < 0) return false;
    const std::optional<quint32> crc = Crc32Of(device, n);
    if (!crc) return false;
    const QByteArray stored = device.read(kChecksumLength);
    // A stored checksum that reads short fails the check instead of being compared on fewer bytes.
    return stored.size() == kChecksumLength && ReadLittleEndian(stored) == *crc;
}

FileVerdict VerifyFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = Reason(file);
        return FileVerdict::Unreadable;
    }
    const bool valid = Verify(file);
    // Without this, a read error during Verify would show as NotValid. It is reported as
    // Unreadable instead.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = Reason(file);
        return FileVerdict::Unreadable;
    }
    return valid ? FileVerdict::Valid : FileVerdict::NotValid;
}

AppendResult AppendToFile(const QString& path) {
    AppendResult result;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        result.error = Reason(source);
        return result;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so each early return
    // below leaves the original untouched.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        result.error = Reason(target);
        return result;
    }
    // The size is taken before reading. Comparing it with the bytes copied shows whether the file
    // grew or shrank in the meantime.
    const qint64 length = source.size();
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    quint32 crc = Update(0, nullptr, 0);
    qint64 copied = 0;
    for (;;) {
        const qint64 got = source.read(buffer.data(), kChunkSize);
        if (got < 0) {
            result.error = Reason(source);
            return result;
        }
        if (got == 0) break;
        crc = Update(crc, buffer.constData(), got);
        if (target.write(buffer.constData(), got) != got) {
            result.error = Reason(target);
            return result;
        }
        copied += got;
    }
    if (copied != length) {
        // The file changed while it was read: its checksum would protect neither version.
        result.lengthWarning = true;
        result.error = QStringLiteral("the file changed while it was read");
        return result;
    }
    if (target.write(ChecksumBytes(crc)) != kChecksumLength) {
        result.error = Reason(target);
        return result;
    }
    if (!CommitWhole(target, &result.error)) return result;
    result.ok = true;
    result.crc = crc;
    // The commit has already succeeded here. A final size other than length + 4 (e.g. 1000 bytes
    // read but not 1004 found) still raises the warning, while ok stays true.
    result.lengthWarning = QFileInfo(path).size() != length + kChecksumLength;
    return result;
}

// The last three characters are replaced, whatever they are: "a.scd" gives "a.bak". A name shorter
// than three characters is replaced whole, so "ab" gives "bak".
QString BackupPathFor(const QString& path) { return path.chopped(std::min<qsizetype>(3, path.size())) + QStringLiteral("bak"); }

// Copies the file byte for byte; no checksum is added or checked.
bool BackupUsedFile(const QString& path, QString* error) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) *error = Reason(source);
        return false;
    }
    QSaveFile target(BackupPathFor(path));
    if (!target.open(QIODevice::WriteOnly)) {
        if (error) *error = Reason(target);
        return false;
    }
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), kChunkSize);
        if (got < 0) {
            if (error) *error = Reason(source);
            return false;
        }
        if (got == 0) break;
        if (target.write(buffer.constData(), got) != got) {
            if (error) *error = Reason(target);
            return false;
        }
    }
    return CommitWhole(target, error);
}

}  // namespace FileChecksum

int ChecksumVerdict(bool checksumValid, const QDate& fileDate) {
    if (checksumValid) return 0;
    // Only an invalid checksum on a file last changed before kChecksumIntroduced counts as old
    // (1). An unknown date counts as not valid (2).
    return fileDate.isValid() && fileDate < FileChecksum::kChecksumIntroduced ? 1 : 2;
}

QDate FileModifiedDate(const QString& path) {
    const QDateTime changed = QFileInfo(path).lastModified();
    return changed.isValid() ? changed.toLocalTime().date() : QDate();
}

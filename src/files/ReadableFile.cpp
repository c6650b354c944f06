/*
 * Reads a whole configuration file into memory only when it is a regular file of at most
 * kMaxBytes. Refusals are worded in the user's language. Check runs before the open, and ReadAll
 * checks again after the open and after the read, because the file can change in between.
 */
#include "files/ReadableFile.h"

#include <QFile>
#include <QFileInfo>

#include "lang/CaptionTable.h"

namespace ReadableFile {

Refusal Check(const QString& path) {
    const QFileInfo info(path);
    // A missing file passes here. The open in ReadAll then reports why it failed.
    if (!info.exists()) return Refusal::None;
    if (!info.isFile()) return Refusal::NotRegular;  // follows links: a link to a file is a file
    return info.size() > kMaxBytes ? Refusal::TooLarge : Refusal::None;
}

QString RefusalText(Refusal refusal, int ActLanguage) {
    switch (refusal) {
        case Refusal::NotRegular:
            return Caption(QStringLiteral("file.refused.notRegular"), ActLanguage);
        case Refusal::TooLarge:
            return Caption(QStringLiteral("file.refused.tooLarge"), ActLanguage);
        case Refusal::None:
            break;
    }
    return QString();
}

bool ReadAll(const QString& path, QByteArray* bytes, QString* reason, int ActLanguage) {
    if (const Refusal refusal = Check(path); refusal != Refusal::None) {
        if (reason) *reason = RefusalText(refusal, ActLanguage);
        return false;
    }
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        if (reason) *reason = source.errorString();
        return false;
    }
    // Replaced by a pipe or a device between the check and the open.
    if (source.isSequential()) {
        if (reason) *reason = RefusalText(Refusal::NotRegular, ActLanguage);
        return false;
    }
    QByteArray read = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        if (reason) *reason = source.errorString();
        return false;
    }
    // The size is checked again on the bytes actually read, since the file may have grown after
    // Check.
    if (read.size() > kMaxBytes) {
        if (reason) *reason = RefusalText(Refusal::TooLarge, ActLanguage);
        return false;
    }
    // With a null bytes the file is still read in full, but nothing is kept.
    if (bytes) *bytes = std::move(read);
    return true;
}

}  // namespace ReadableFile

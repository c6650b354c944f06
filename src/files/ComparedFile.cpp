#include "files/ComparedFile.h"

#include "files/FileChecksum.h"
#include "files/ReadableFile.h"
#include "files/ScdParser.h"

// An unreadable file keeps the Unreadable status and its reason. A file whose verdict is above 1
// is refused unless the level is 50 or 60. Otherwise the ConfigID (when not 0) and the parsed
// values are filled in by slot.
ComparedFile ReadComparedFile(const QString& path, int blnAuthLevel, int ActLanguage) {
    ComparedFile file;
    QByteArray bytes;
    if (!ReadableFile::ReadAll(path, &bytes, &file.reason, ActLanguage)) return file;
    file.verdict = ChecksumVerdict(FileChecksum::Verify(bytes), FileModifiedDate(path));
    if (file.verdict > 1 && blnAuthLevel != 50 && blnAuthLevel != 60) {
        file.status = ComparedFile::Status::ChecksumRefused;
        return file;
    }
    const ScdParseResult parsed = ParseScd(bytes);
    // The ConfigID as the loader reads it; 0 means the file gives none.
    if (const int configId = parsed.configIdGiven ? ScdConfigIdValue(parsed.configIdText) : 0; configId != 0)
        file.values[ParamCatalog::ConfigID] = QString::number(configId);
    // These are written after the ConfigID, so a parsed value in that slot would replace it.
    for (const ScdParseResult::KeyValue& kv : parsed.values) file.values[kv.slot] = kv.value;
    file.status = ComparedFile::Status::Ok;
    return file;
}

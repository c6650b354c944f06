// The automatic backup of the device's values before every write.
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/MainLogic.h"
#include "files/BackupFolder.h"
#include "lang/CaptionTable.h"

// Clears backupReadFailed_ first so a failure from an earlier write does not carry over. When
// BackupReadsDevice is off, nothing is read: it returns true and the backup uses whatever
// shadow.DeviceValues already hold. An incomplete read shows the received and expected counts and
// returns false.
bool MainLogic::ReadValuesForBackup() {
    backupReadFailed_ = false;
    if (!BackupReadsDevice) return true;
    const DeviceReader::ValuesRead read = reader.ReadDeviceValues();
    backupReadFailed_ = !read.complete;
    if (read.complete) return true;
    const int lang = language.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.backup.read"), lang).arg(read.received).arg(read.expected),
                    MsgButtons::Ok, MsgIcon::Critical, Caption(QStringLiteral("msg.backup.title"), lang));
    return false;
}

// Returns the backup's path with native separators, or an empty string once the error box has been
// shown. The serial is empty when SerialNumberOf finds none, and environment_.now replaces the
// system clock when set.
QString MainLogic::SaveBackup() {
    const auto made = SerialNumberOf(shadow.DeviceValues, shadow.DeviceConfigID);
    const QString serial = made ? made->text : QString();

    const BackupFolder folder(environment_.backupFolder);
    const QDateTime now = environment_.now ? environment_.now() : QDateTime::currentDateTime();
    QString reason;
    QString path;
    if (folder.Prepare(&reason)) {
        path = folder.NewFilePath(serial, shadow.DeviceConfigID, now);
        // Clearing the path sends a failed write into the same error box as a folder that could
        // not be prepared, with whichever reason was filled in.
        if (!WriteBackupFile(path, &reason, /*deviceValues=*/true)) path.clear();
    }
    if (path.isEmpty()) {
        const int lang = language.ActLanguage;
        dialogs_.MsgBox(Caption(QStringLiteral("msg.backup.folder"), lang)
                            .arg(QDir::toNativeSeparators(folder.Path()), reason),
                        MsgButtons::Ok, MsgIcon::Critical, Caption(QStringLiteral("msg.backup.title"), lang));
        return {};
    }
    // The backup just written is this write's way back, whatever the clock says about its age; so is
    // every backup an unfinished write still names.
    QSet<QString> kept{QFileInfo(path).fileName()};
    // Only bare file names go into kept, so journal entries and the new file are matched by name,
    // whatever folder their paths were recorded with.
    for (const JournalEntry& entry : WriteJournal(JournalFolder()).OpenEntries().open)
        if (!entry.backup.isEmpty()) kept.insert(QFileInfo(entry.backup).fileName());
    folder.Prune(kept);
    return QDir::toNativeSeparators(path);
}

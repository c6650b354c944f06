// The automatic backup of the device's values before every write.
#include <QDir>

#include "core/MainLogic.h"
#include "files/BackupFolder.h"
#include "files/ZrtUtils.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

QString MainLogic::BackupFolderPath() const { return BackupFolder(environment_.backupFolder).Path(); }

bool MainLogic::ReadValuesForBackup() {
    backupReadFailed_ = BackupReadsDevice && !reader.ReadDeviceValues();
    if (!backupReadFailed_) return true;
    int expected = 0, received = 0;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        if (!shadow.ParamForDevice[n]) continue;
        ++expected;
        if (shadow.ParamReceived[n]) ++received;
    }
    const int lang = language.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.backup.read"), lang).arg(received).arg(expected),
                    MsgButtons::Ok, MsgIcon::Critical, Caption(QStringLiteral("msg.backup.title"), lang));
    return false;
}

QString MainLogic::SaveBackup() {
    const auto& values = shadow.DeviceValues;
    QString serial;
    using namespace ParamCatalog;
    if (!values[SystemAddress].isEmpty() && !values[OemCode].isEmpty() && !values[ProdGrp].isEmpty())
        serial = ZrtUtils::MakeSerialNumber(static_cast<qint32>(values[SystemAddress].toLongLong()),
                                            values[OemCode].toInt(), values[ProdGrp].toInt(), values[ProdGrp],
                                            shadow.DeviceConfigID)
                     .text;

    const BackupFolder folder(environment_.backupFolder);
    const QDateTime now = environment_.now ? environment_.now() : QDateTime::currentDateTime();
    QString reason;
    QString path;
    if (folder.Prepare(&reason)) {
        path = folder.NewFilePath(serial, shadow.DeviceConfigID, now);
        if (!WriteBackupFile(path, &reason, /*deviceValues=*/true)) path.clear();
    }
    if (path.isEmpty()) {
        const int lang = language.ActLanguage;
        dialogs_.MsgBox(Caption(QStringLiteral("msg.backup.folder"), lang)
                            .arg(QDir::toNativeSeparators(folder.Path()), reason),
                        MsgButtons::Ok, MsgIcon::Critical, Caption(QStringLiteral("msg.backup.title"), lang));
        return {};
    }
    folder.Prune();
    return QDir::toNativeSeparators(path);
}

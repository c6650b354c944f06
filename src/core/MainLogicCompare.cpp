// "Compare with file...": the device's values against a configuration file, nothing loaded.
#include <QFileInfo>

#include "core/MainLogic.h"
#include "files/ComparedFile.h"
#include "lang/CaptionTable.h"

void MainLogic::cmdCompareFile() {
    RunCommand([this] {
        const int lang = language.ActLanguage;
        // The values of the last complete read; a read under way or none at all leaves nothing to compare.
        if (shadow.DataConfigID <= 0 || shadow.DeviceConfigID <= 0) {
            dialogs_.MsgBox(Caption(QStringLiteral("msg.compare.noDevice.text"), lang), MsgButtons::Ok,
                            MsgIcon::Information,
                            Caption(QStringLiteral("msg.compare.noDevice.title"), lang));
            return;
        }
        const QString path = dialogs_.OpenFileName(Caption(QStringLiteral("file.filterOpen"), lang));
        if (!AcceptScdName(path, path.size() >= 5)) return;
        const ComparedFile compared = ReadComparedFile(path, level.blnAuthLevel, lang);
        if (compared.status == ComparedFile::Status::Unreadable) {
            ShowFileError("fileRead", path, compared.reason);
            return;
        }
        if (compared.status == ComparedFile::Status::ChecksumRefused) {
            dialogs_.MsgBox(Caption(QStringLiteral("msg.crcInvalid.text"), lang), MsgButtons::Ok,
                            MsgIcon::Critical, Caption(QStringLiteral("msg.crcInvalid.title"), lang));
            return;
        }
        dialogs_.ShowComparison(CompareConfigurations(DeviceSide(shadow), compared.values),
                                QFileInfo(path).fileName(), lang);
    });
}

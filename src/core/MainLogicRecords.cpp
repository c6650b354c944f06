// The records of writes, restores and backups: where they live, what frames each record, and the
// History and Records windows' data.
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "core/MainLogic.h"
#include "files/BackupFolder.h"
#include "files/FileChecksum.h"
#include "files/SettingsFile.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"
#include "records/RecordsConfig.h"

namespace {

// The folder's path with links resolved where it exists, so that two spellings of it compare equal.
QString SameFolder(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QString MainLogic::RecordsFolder() const {
    if (!RecordsFolderOverride.isEmpty()) return RecordsFolderOverride;
    return QFileInfo(QDir::cleanPath(BackupFolder(environment_.backupFolder).Path())).dir().path();
}

QString MainLogic::SettingsFolder() const {
    return environment_.settingsFolder.isEmpty() ? GetSettingsFolder() : environment_.settingsFolder;
}

RecordKeeper* MainLogic::OpenRecords(QString* error) {
    if (!records_)
        records_ =
            std::make_unique<RecordKeeper>(RecordsFolder(), CentralRecordsUrl(recordsUrl_, SettingsFolder()));
    // Opened once a run: opening again would take another running write's pending entry for an
    // interrupted one.
    if (!recordsOpen_) recordsOpen_ = records_->Open(error);
    return recordsOpen_ ? records_.get() : nullptr;
}

void MainLogic::NoteRecords(const QString& text) {
    if (RecordsNote)
        RecordsNote(text);
    else
        view_.StatusMessage(text);
}

void MainLogic::NoteLoadedSource(const QString& path, const QByteArray& bytes) {
    loadedPath_ = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // The checksum as the file carries it; a file without one is named by the CRC of all its bytes.
    const quint32 crc = FileChecksum::Verify(bytes)
                            ? FileChecksum::Crc32Of(bytes.first(bytes.size() - FileChecksum::kChecksumLength))
                            : FileChecksum::Crc32Of(bytes);
    loadedCrc_ = QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

UnitRecord MainLogic::RecordFrame() const {
    UnitRecord r;
    r.station = StationHostName();
    r.dataFolder = QDir::toNativeSeparators(RecordsFolder());
    r.toolVersion = meta.MetaInfo2;
    r.osUser = OperatingSystemUser();
    const bool fromBackupFolder =
        !loadedPath_.isEmpty() && SameFolder(QFileInfo(loadedPath_).absolutePath()) ==
                                      SameFolder(BackupFolder(environment_.backupFolder).Path());
    const bool restore = RestoringBackup || fromBackupFolder;
    r.kind = QString::fromLatin1(restore ? UnitRecord::kRestore : UnitRecord::kWrite);
    if (loadedPath_.isEmpty()) {
        r.source = QString::fromLatin1(UnitRecord::kTyped);
        return r;
    }
    r.source = QString::fromLatin1(restore ? UnitRecord::kFromBackup : UnitRecord::kFile);
    r.sourceFile = loadedPath_;
    r.sourceCrc = loadedCrc_;
    return r;
}

void MainLogic::RecordBackup(const QString& path, bool deviceValues) {
    UnitRecord r = RecordFrame();
    r.kind = QString::fromLatin1(UnitRecord::kBackup);
    r.source.clear();
    r.sourceFile.clear();
    r.sourceCrc.clear();
    const SlotTable<QString>& values = deviceValues ? shadow.DeviceValues : shadow.ShadowValues;
    r.configId = shadow.DeviceConfigID;
    if (const auto serial = SerialNumberOf(values, r.configId)) r.serial = serial->text;
    r.systemAddress = values[ParamCatalog::SystemAddress];
    r.oemCode = values[ParamCatalog::OemCode];
    r.prodGrp = values[ParamCatalog::ProdGrp];
    r.productionNumber = ZrtUtils::ProductionNumberForField(values[ParamCatalog::ProductionNumber]);
    r.level = level.blnAuthLevel;
    r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.outcome = QString::fromLatin1(UnitRecord::kDone);
    r.backup = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    r.started = (environment_.now ? environment_.now() : QDateTime::currentDateTime()).toUTC();

    // The backup is made: a record that cannot be stored is said, not a reason to take it back.
    const int lang = language.ActLanguage;
    QString error;
    QString central;
    RecordKeeper* keeper = OpenRecords(&error);
    if (!keeper || !keeper->Append(r, &error, &central))
        NoteRecords(Caption(QStringLiteral("records.notStored"), lang).arg(error));
    else if (!central.isEmpty())
        NoteRecords(Caption(QStringLiteral("records.centralWaiting"), lang).arg(central));
}

void MainLogic::cmdHistory() {
    RunCommand([this] {
        const int lang = language.ActLanguage;
        if (shadow.DeviceConfigID == 0) return;
        // Detection knows only the device type; the serial number takes a read.
        auto serial = SerialNumberOf(shadow.DeviceValues, shadow.DeviceConfigID);
        if (!serial && reader.ReadDeviceValues().complete)
            serial = SerialNumberOf(shadow.DeviceValues, shadow.DeviceConfigID);
        if (!serial || serial->text.isEmpty()) {
            dialogs_.MsgBox(Caption(QStringLiteral("msg.records.noSerial"), lang), MsgButtons::Ok,
                            MsgIcon::Information, Caption(QStringLiteral("msg.records.file.title"), lang));
            return;
        }
        RecordsTable table;
        table.title = Caption(QStringLiteral("records.history.title"), lang).arg(serial->text);
        if (RecordKeeper* keeper = OpenRecords(&table.error))
            table.records = keeper->History(serial->text, &table.error);
        view_.ShowRecords(table);
    });
}

RecordsTable MainLogic::SearchRecords(const RecordQuery& query) {
    RecordsTable table;
    table.title = Caption(QStringLiteral("records.search.title"), language.ActLanguage);
    if (RecordKeeper* keeper = OpenRecords(&table.error)) table.records = keeper->Search(query, &table.error);
    return table;
}

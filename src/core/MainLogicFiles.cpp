// Configuration files: opening (with the checksum verdict), loading, converting, writing config
// files and backups.
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/MainLogic.h"
#include "files/ConfigFileText.h"
#include "files/DescriptionLine.h"
#include "files/FileChecksum.h"
#include "files/ReadableFile.h"
#include "files/SaveFileCommit.h"
#include "files/SavePath.h"
#include "files/ScdParser.h"
#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"
#include "params/OutOfRange.h"
#include "params/ParamCatalog.h"

namespace {

using Section = ScdParseResult::Section;

// The file name after the last folder separator of either kind.
QString FileNameOf(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so a path with neither kind yields cut + 1
    // = 0 and comes back whole. For "C:\cfg/a.scd" the cut is max(2, 6) = 6, giving "a.scd".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// These sections count as display data. They decide DisplayDataInFile and also whether the
// external-data lock is lifted.
constexpr Section kDisplaySections[] = {Section::TextIndices, Section::Texts,        Section::PictureIndices,
                                        Section::Pictures,    Section::DisplayTable, Section::Defaults};

}  // namespace

// environment_.today, when set, replaces the system date. The '?' production date and the file's
// generation date both come from here.
QDate MainLogic::Today() const { return environment_.today ? environment_.today() : QDate::currentDate(); }

// key builds the caption pair "msg.<key>.text" and "msg.<key>.title". The text gets the native
// path as %1 and the reason as %2.
void MainLogic::ShowFileError(const char* key, const QString& path, const QString& reason) {
    const int lang = language.ActLanguage;
    const QString base = QStringLiteral("msg.") + QLatin1String(key);
    dialogs_.MsgBox(Caption(base + QStringLiteral(".text"), lang).arg(QDir::toNativeSeparators(path), reason),
                    MsgButtons::Ok, MsgIcon::Critical, Caption(base + QStringLiteral(".title"), lang));
}

// An empty path is a cancelled dialog and is refused without a message. Each caller measures the
// length its own way: ">= 5" on the path, "> 4" on the path, or "> 4" on the trimmed file name.
// For example, "A.SCD" is refused because of its case.
bool MainLogic::AcceptScdName(const QString& path, bool nameLongEnough) {
    if (path.isEmpty()) return false;
    // The open dialog, the drop and the conversion take only names ending in ".scd", in exactly that case.
    if (nameLongEnough && path.endsWith(QLatin1String(".scd"))) return true;
    const int lang = language.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.notScd.text"), lang).arg(QDir::toNativeSeparators(path)),
                    MsgButtons::Ok, MsgIcon::Warning, Caption(QStringLiteral("msg.notScd.title"), lang));
    return false;
}

void MainLogic::cmdFileOpen() {
    const QString path =
        dialogs_.OpenFileName(Caption(QStringLiteral("file.filterOpen"), language.ActLanguage));
    // The name is checked before the edits question, so a wrong file never asks about discarding
    // edits.
    if (!AcceptScdName(path, path.size() >= 5) || !ConfirmEditsMayGo(EditsAt::OpeningFile)) return;
    LoadConfigFile(path);
}

// Only the first dropped path is used; any others are ignored.
void MainLogic::FilesDropped(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString& path = paths.first();
    // The length is taken from the file name alone, so "C:\dir\.scd" is refused even though the
    // full path is long.
    if (!AcceptScdName(path, FileNameOf(path).trimmed().size() > 4)) return;
    if (!ConfirmEditsMayGo(EditsAt::OpeningFile)) return;
    LoadConfigFile(path);
}

// The name label is set before reading, so it shows even when the file is unreadable. The return
// value tells only whether the bytes could be read. A checksum refusal inside LoadConfigBytes
// still returns true, and the journal restore relies on this value.
bool MainLogic::LoadConfigFile(const QString& path) {
    controls_.SetText(QStringLiteral("lblConfigFileName"), QFileInfo(path).fileName());
    const QDate fileDate = FileModifiedDate(path);
    ClearFileData();

    // The verdict and the values come from the same bytes, so a file changed in between cannot
    // pass one version's checksum off for the other's content.
    QByteArray bytes;
    QString reason;
    const bool readable = ReadableFile::ReadAll(path, &bytes, &reason, language.ActLanguage);
    if (!readable) {
        ShowFileError("fileRead", path, reason);
    } else {
        // The verdict is stored before LoadConfigBytes, which reads file.CRC_Failure to decide
        // whether to load at all.
        file.CRC_Failure = static_cast<qint16>(ChecksumVerdict(FileChecksum::Verify(bytes), fileDate));
        LoadConfigBytes(bytes, path);
    }
    controls_.SetText(QStringLiteral("lblConfigFileInfo"), file.FileHeaderText);
    RefreshViews();
    return readable;
}

void MainLogic::LoadConfigBytes(const QByteArray& bytes, const QString& path) {
    const int lang = language.ActLanguage;
    // Every earlier file's values, images and labels are reset first, so nothing from the previous
    // file survives a refusal or a partial file.
    shadow.FileValues.fill(QString());
    shadow.FileConfigID = 0;
    file.FreqTabInFile = false;
    file.FileHeaderText.clear();
    for (QByteArray* image : {&file.strInterperterImage, &file.strTextindicesImage, &file.strTextsImage,
                              &file.strPictureindicesImage, &file.strPicturesImage,
                              &file.strDisplay_tableImage, &file.strDefaultsImage})
        image->clear();
    for (const char* name :
         {"lblI", "lblD", "lblF", "lblConfigFileName", "lblConfigFileInfo", "ConfigFileIDLabel"})
        controls_.SetVisible(QString::fromLatin1(name), false);

    const int authLevel = level.blnAuthLevel;
    // A verdict above 1 refuses the file unless the level is 50 or 60. At those levels the file
    // loads and the label below shows the alarm.
    if (file.CRC_Failure > 1 && authLevel != 50 && authLevel != 60) {
        ClearFileData();
        dialogs_.MsgBox(Caption(QStringLiteral("msg.crcInvalid.text"), lang), MsgButtons::Ok,
                        MsgIcon::Critical, Caption(QStringLiteral("msg.crcInvalid.title"), lang));
        return;
    }

    const ScdParseResult parsed = ParseScd(bytes);
    // These lambdas index the parser's per-section arrays by the enum's numeric value.
    auto seen = [&parsed](Section s) { return parsed.sectionSeen[static_cast<std::size_t>(s)]; };
    auto dataRead = [&parsed](Section s) { return parsed.sectionDataLines[static_cast<std::size_t>(s)]; };
    auto text = [&parsed](Section s) -> const QByteArray& {
        return parsed.sectionText[static_cast<std::size_t>(s)];
    };

    file.FileHeaderText = parsed.HeaderText();
    file.InterpreterInFile = seen(Section::Interpreter);
    // A display section's header alone sets DisplayDataInFile. Unlocking, by contrast, needs data
    // lines.
    file.DisplayDataInFile = std::any_of(std::begin(kDisplaySections), std::end(kDisplaySections), seen);
    file.FreqTabInFile = seen(Section::FreqTab);
    controls_.SetVisible(QStringLiteral("lblI"), file.InterpreterInFile);
    controls_.SetVisible(QStringLiteral("lblD"), file.DisplayDataInFile);
    controls_.SetVisible(QStringLiteral("lblF"), file.FreqTabInFile);
    // This resets the count when the section is present, so that an unusable table further down
    // leaves it at -1.
    if (file.FreqTabInFile) file.FreqTableCount = 0;
    // Newly read display data or a frequency table may be written again; an interpreter image alone
    // does not lift the lock.
    if (std::any_of(std::begin(kDisplaySections), std::end(kDisplaySections), dataRead) ||
        dataRead(Section::FreqTab))
        file.ExtDataLocked = false;

    for (const ScdParseResult::KeyValue& kv : parsed.values) {
        // A '?' on the production date becomes today's date as dd.MM.yyyy. On any other slot, '?'
        // leaves the value emptied above. Either way the slot is marked modified.
        if (kv.value != QLatin1String("?"))
            shadow.FileValues[kv.slot] = kv.value;
        else if (kv.slot == ParamCatalog::ProductionDate)
            shadow.FileValues[kv.slot] = Today().toString(QStringLiteral("dd.MM.yyyy"));
        shadow.ParamModified[kv.slot] = true;
    }
    if (parsed.configIdGiven) {
        // A config ID that ScdConfigIdValue rates as 0 is stored as "0". Any other is stored as
        // the leading number of the given text.
        shadow.FileConfigID = ScdConfigIdValue(parsed.configIdText);
        shadow.FileValues[ParamCatalog::ConfigID] = shadow.FileConfigID == 0
                                                        ? QStringLiteral("0")
                                                        : QString::number(LeadingNumber(parsed.configIdText));
    }

    auto& values = shadow.FileValues;
    // ProdGrp gets "0" only when it is empty while both OemCode and SystemAddress are given.
    if (values[ParamCatalog::ProdGrp].isEmpty() && !values[ParamCatalog::OemCode].isEmpty() &&
        !values[ParamCatalog::SystemAddress].isEmpty())
        values[ParamCatalog::ProdGrp] = QStringLiteral("0");
    shadow.FV_Flag = true;

    // This runs after FileValues are complete, since the device flags and enabled states derive
    // from them.
    controls_.SetText(QStringLiteral("ConfigFileIDLabel"), shadow.SetParamDeviceFlags());
    shadow.UpdateParamEnabled();

    const std::pair<Section, QByteArray*> images[] = {
        {Section::Interpreter, &file.strInterperterImage},
        {Section::TextIndices, &file.strTextindicesImage},
        {Section::Texts, &file.strTextsImage},
        {Section::PictureIndices, &file.strPictureindicesImage},
        {Section::Pictures, &file.strPicturesImage},
        {Section::DisplayTable, &file.strDisplay_tableImage},
        {Section::Defaults, &file.strDefaultsImage},
    };
    // A section with no text keeps the image cleared at the top, so a stale image cannot be
    // written.
    for (const auto& [section, image] : images)
        if (!text(section).isEmpty()) *image = HexToBytes(text(section));

    if (const QByteArray& freq = text(Section::FreqTab); !freq.isEmpty()) {
        file.strFrequency_tableImage = freq;
        const FreqTableResult table = ParseFreqTable(freq);
        if (table.usable) {
            file.FreqTable = table.table;
            file.FreqTableCount = static_cast<qint16>(table.count);
        } else {
            // With the count reset to 0 above, an unusable table gives -1, which then becomes the
            // ChannelStop value.
            file.FreqTableCount = static_cast<qint16>(file.FreqTableCount - 1);
        }
        if (file.FreqTabInFile) {
            // Both slots are marked modified so they pass into the shadow with the other file
            // values.
            values[ParamCatalog::FreqBand] = QStringLiteral("254");
            values[ParamCatalog::ChannelStop] = QString::number(file.FreqTableCount);
            shadow.ParamModified[ParamCatalog::FreqBand] = true;
            shadow.ParamModified[ParamCatalog::ChannelStop] = true;
        }
    }

    static constexpr ControlHighlight kVerdictHighlight[] = {
        ControlHighlight::Normal, ControlHighlight::Warning, ControlHighlight::Alarm};
    // Out-of-range verdicts are clamped. For example, 5 gives 2, which means Alarm and caption
    // "frmMain.lblCRC.2", and a negative value gives 0. The clamp also keeps kVerdictHighlight's
    // index valid.
    const int verdict = std::clamp<int>(file.CRC_Failure, 0, 2);
    controls_.SetText(QStringLiteral("lblCRC"),
                      Caption(QStringLiteral("frmMain.lblCRC.%1").arg(verdict), lang));
    view_.SetControlHighlight(QStringLiteral("lblCRC"), kVerdictHighlight[verdict]);
    controls_.SetVisible(QStringLiteral("lblCRC"), true);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), true);

    // Checked against the ranges once the device's parameters are known: only those become pending.
    LeaveOutFileValuesOutOfRange(shadow, level.blnAuthLevel, lang, dialogs_);
    // FileToShadow runs only after the out-of-range values have been left out, so they never reach
    // the working copy.
    shadow.FileToShadow();

    controls_.SetText(QStringLiteral("lblConfigFileName"), FileNameOf(path));
    controls_.SetVisible(QStringLiteral("lblConfigFileName"), true);
    controls_.SetVisible(QStringLiteral("lblConfigFileInfo"), true);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), shadow.FileConfigID > 0);
    // NoteLoadedSource receives the same bytes the checksum and the parser saw.
    NoteLoadedSource(path, bytes);
}

// The file's readability is checked before the user is asked. The copy of the file must succeed
// before anything is appended, so a failed copy leaves the original unchanged. A length warning is
// shown in place of any write error.
void MainLogic::cmdConvertChecksum() {
    const int lang = language.ActLanguage;
    const QString path = dialogs_.OpenFileName(Caption(QStringLiteral("file.filterOpen"), lang));
    if (!AcceptScdName(path, path.size() > 4)) return;
    if (const ReadableFile::Refusal refusal = ReadableFile::Check(path);
        refusal != ReadableFile::Refusal::None) {
        ShowFileError("fileRead", path, ReadableFile::RefusalText(refusal, lang));
        return;
    }
    const MsgAnswer answer = dialogs_.MsgBox(
        Caption(QStringLiteral("msg.convertChecksum.text"), lang).arg(QDir::toNativeSeparators(path)),
        MsgButtons::OkCancel, MsgIcon::Warning, Caption(QStringLiteral("msg.convertChecksum.title"), lang));
    if (answer != MsgAnswer::Ok) return;

    QString reason;
    if (!FileChecksum::BackupUsedFile(path, &reason)) {
        ShowFileError("fileWrite", FileChecksum::BackupPathFor(path), reason);
        return;
    }
    const FileChecksum::AppendResult result = FileChecksum::AppendToFile(path);
    if (result.lengthWarning) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.convertChecksum.failed.text"), lang), MsgButtons::Ok,
                        MsgIcon::Warning, Caption(QStringLiteral("msg.convertChecksum.failed.title"), lang));
    } else if (!result.ok) {
        ShowFileError("fileWrite", path, result.error);
    }
}

void MainLogic::CmdCopyToConfig() { view_.ShowCfgFileInfo(); }

bool MainLogic::cmdWriteConfigFile(const QStringList& description) {
    const int lang = language.ActLanguage;
    // Refused before the dialog: the description window stays open with the text to mend.
    if (const DescriptionCheck check = CheckDescription(description); check.fault != DescriptionFault::None) {
        dialogs_.MsgBox(DescriptionFaultText(check, description, lang), MsgButtons::Ok, MsgIcon::Warning,
                        Caption(QStringLiteral("msg.description.title"), lang));
        return false;
    }
    const QString filter = Caption(QStringLiteral("file.filterSave"), lang);
    const QString path = SavePathFor(dialogs_.SaveFileName(filter, QString()), filter);
    // An empty path means the dialog was cancelled or an overwrite was declined; neither shows a
    // message.
    if (path.isEmpty()) return false;
    QString reason;
    if (WriteConfigFileTo(path, description, &reason)) {
        ConfirmSaved(path);
        return true;
    }
    ShowFileError("fileWrite", path, reason);
    return false;
}

bool MainLogic::cmdSicherung() {
    // An empty serial field ends the command silently, before any dialog opens.
    if (controls_.Text(QStringLiteral("txtSerialnumber")).isEmpty()) return false;
    const QString filter = Caption(QStringLiteral("file.filterSave"), language.ActLanguage);
    const QString path = SavePathFor(dialogs_.SaveFileName(filter, ProposedBackupName()), filter);
    if (path.isEmpty()) return false;
    QString reason;
    if (WriteBackupFile(path, &reason)) {
        ConfirmSaved(path);
        return true;
    }
    ShowFileError("fileWrite", path, reason);
    return false;
}

QString MainLogic::SavePathFor(const QString& chosen, const QString& filter) {
    // For example, "cfg" typed with a ".scd" filter becomes "cfg.scd". That name is asked about
    // only when the extension changed the name and such a file exists; a "No" returns an empty
    // path.
    const QString path = WithExtension(chosen, FilterExtension(filter));
    // The dialog asked about the name as typed; a file of the name actually written is asked about here.
    if (path == chosen || !QFileInfo::exists(path)) return path;
    const int lang = language.ActLanguage;
    const MsgAnswer answer = dialogs_.MsgBox(
        Caption(QStringLiteral("msg.overwrite.text"), lang).arg(QDir::toNativeSeparators(path)),
        MsgButtons::YesNo, MsgIcon::Warning, Caption(QStringLiteral("msg.overwrite.title"), lang));
    return answer == MsgAnswer::Yes ? path : QString();
}

void MainLogic::ConfirmSaved(const QString& path) {
    view_.StatusMessage(Caption(QStringLiteral("status.saved"), language.ActLanguage)
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

QString MainLogic::ProposedBackupName() const {
    // The name is the stem caption, an underscore, and the serial field's text as shown, e.g.
    // "<stem>_" followed by the serial.
    return Caption(QStringLiteral("file.backupStem"), language.ActLanguage) + QLatin1Char('_') +
           controls_.Text(QStringLiteral("txtSerialnumber"));
}

// deviceValues selects the device's last read values or the working copy. Per slot, applicable
// follows ParamForDevice in both cases.
ConfigFileContent MainLogic::FileContent(ConfigFileContent::Kind kind, bool deviceValues) const {
    ConfigFileContent c;
    c.kind = kind;
    c.generatedOn = environment_.locale.toString(Today(), QLocale::ShortFormat);
    c.computerName = ComputerName();
    c.userName = UserName();
    c.toolName = meta.MetaInfo1;
    c.toolVersion = meta.MetaInfo2;
    c.hardware = controls_.Text(QStringLiteral("lblInfo(3)"));
    c.interpreter = controls_.Text(QStringLiteral("lblInfo(6)"));
    c.DeviceConfigID = shadow.DeviceConfigID;
    for (int n = ParamCatalog::kFirst; n <= ParamCatalog::kLast; ++n) {
        c.values[static_cast<std::size_t>(n)] =
            deviceValues ? shadow.DeviceValues[n] : shadow.ShadowValues[n];
        c.applicable[static_cast<std::size_t>(n)] = shadow.ParamForDevice[n];
    }
    return c;
}

bool MainLogic::WriteConfigFileTo(const QString& path, const QStringList& description, QString* error) {
    // A line the loader would read as something else never reaches the file.
    if (const DescriptionCheck check = CheckDescription(description); check.fault != DescriptionFault::None) {
        if (error) *error = DescriptionFaultText(check, description, language.ActLanguage);
        return false;
    }
    ConfigFileContent content = FileContent(ConfigFileContent::Kind::ConfigFile);
    content.description = description;
    return WriteFileText(path, ConfigFileText(content), error);
}

bool MainLogic::WriteBackupFile(const QString& path, QString* error, bool deviceValues) {
    ConfigFileContent content = FileContent(ConfigFileContent::Kind::Backup, deviceValues);
    // keepsProductionDate follows deviceValues. RecordBackup runs only after the file was
    // committed, so a failed write leaves no record.
    content.keepsProductionDate = deviceValues;
    if (!WriteFileText(path, ConfigFileText(content), error)) return false;
    RecordBackup(path, deviceValues);
    return true;
}

bool MainLogic::WriteFileText(const QString& path, const QByteArray& text, QString* error) {
    // The file appears whole, checksum included, or not at all.
    QSaveFile target(path);
    const QByteArray bytes = FileChecksum::WithChecksum(text);
    // A short write counts as failure. Nothing is committed then, and QSaveFile discards its
    // temporary file, so the target is left as it was.
    if (target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size())
        return CommitWhole(target, error);
    if (error) *error = target.errorString();
    return false;
}

// velmora-cli's configuration-file commands: verify, show, convert, save, backup, and the file
// part of write.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRunner.h"
#include "cli/CliTexts.h"
#include "files/DescriptionLine.h"
#include "files/FileChecksum.h"
#include "files/ReadableFile.h"
#include "files/ScdParser.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

namespace {

// Pairs a parsed section with the header word `show` prints for it.
struct SectionName {
    ScdParseResult::Section section;
    const char* name;
};
// The order of this table is the order in which the text output of `show` lists the sections; the
// JSON object sorts its keys itself.
constexpr SectionName kSectionNames[] = {
    {ScdParseResult::Interpreter, "INTERPRETER"},
    {ScdParseResult::TextIndices, "TEXTINDICES"},
    {ScdParseResult::Texts, "TEXTS"},
    {ScdParseResult::PictureIndices, "PICTUREINDICES"},
    {ScdParseResult::Pictures, "PICTURES"},
    {ScdParseResult::DisplayTable, "DISPLAY_TABLE"},
    {ScdParseResult::Defaults, "DEFAULTS"},
    {ScdParseResult::FreqTab, "FREQTAB"},
};

// True only for exactly 50 or 60; any other level, higher ones included, counts as below.
bool ProductionOrAbove(int level) { return level == 50 || level == 60; }

}  // namespace

// The complaint is the localised fileUnusable text with the path, followed by the reason after a
// space when one is given; the exit code is always kExitFileUnusable.
int CliRunner::FileUnusable(const QString& path, const QString& reason) {
    Complain(CliText("fileUnusable", language_).arg(path) +
             (reason.isEmpty() ? QString() : QStringLiteral(" ") + reason));
    return kExitFileUnusable;
}

// Dispatch for the commands that work on a file alone; any other command reaching here gives
// kExitUsage.
int CliRunner::RunFileCommand() {
    switch (options_.command) {
        case CliOptions::Command::Verify:
            return Verify();
        case CliOptions::Command::Show:
            return Show();
        case CliOptions::Command::Convert:
            return Convert();
        case CliOptions::Command::Save:
            return Save();
        case CliOptions::Command::Backup:
            return Backup();
        default:
            return kExitUsage;
    }
}

// The readability check runs before the checksum so that a missing or refused file gets its own
// reason. Only verdict 0 exits with success.
int CliRunner::Verify() {
    const QString& path = options_.file;
    if (const ReadableFile::Refusal refusal = ReadableFile::Check(path);
        refusal != ReadableFile::Refusal::None)
        return FileUnusable(path, ReadableFile::RefusalText(refusal, language_));
    QString reason;
    const FileChecksum::FileVerdict read = FileChecksum::VerifyFile(path, &reason);
    if (read == FileChecksum::FileVerdict::Unreadable) return FileUnusable(path, reason);
    // The verdict combines whether the stored checksum matches with the file's modification date,
    // and it picks the caption frmMain.lblCRC.<verdict>.
    const int verdict = ChecksumVerdict(read == FileChecksum::FileVerdict::Valid, FileModifiedDate(path));
    const QString text = Caption(QStringLiteral("frmMain.lblCRC.%1").arg(verdict), language_);
    if (options_.json)
        out_ << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                                            {QStringLiteral("verdict"), verdict},
                                                            {QStringLiteral("text"), text}})
                                      .toJson());
    else
        out_ << text << Qt::endl;
    return verdict == 0 ? kExitSuccess : kExitFileUnusable;
}

// The file is read once, and the checksum is verified on the same bytes that are then parsed, so
// the verdict and the listing describe one content.
int CliRunner::Show() {
    const QString& path = options_.file;
    QByteArray bytes;
    if (QString reason; !ReadableFile::ReadAll(path, &bytes, &reason, language_))
        return FileUnusable(path, reason);
    const int verdict = ChecksumVerdict(FileChecksum::Verify(bytes), FileModifiedDate(path));
    // Verdict 1 is still shown. A higher verdict is refused unless the level is 50 or 60; for
    // example, verdict 2 at level 10 shows the message box and exits with kExitFileUnusable.
    if (verdict > 1 && !ProductionOrAbove(logic_.level.blnAuthLevel)) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.crcInvalid.text"), language_), MsgButtons::Ok,
                        MsgIcon::Critical, Caption(QStringLiteral("msg.crcInvalid.title"), language_));
        return kExitFileUnusable;
    }

    const ScdParseResult parsed = ParseScd(bytes);
    const QString verdictText = Caption(QStringLiteral("frmMain.lblCRC.%1").arg(verdict), language_);
    // A file without a ConfigID line reports 0.
    const int configId = parsed.configIdGiven ? ScdConfigIdValue(parsed.configIdText) : 0;
    if (options_.json) {
        QJsonArray values;
        for (const ScdParseResult::KeyValue& kv : parsed.values)
            values.append(QJsonObject{{QStringLiteral("number"), kv.slot},
                                      {QStringLiteral("name"), ParamCatalog::At(kv.slot).Name},
                                      {QStringLiteral("value"), kv.value}});
        QJsonObject sections;
        // Only sections that appeared in the file are listed, each with the length of its text
        // rather than the text itself.
        for (const SectionName& s : kSectionNames)
            if (parsed.sectionSeen[static_cast<std::size_t>(s.section)])
                sections.insert(QString::fromLatin1(s.name),
                                parsed.sectionText[static_cast<std::size_t>(s.section)].size());
        const QJsonObject document{
            {QStringLiteral("file"), path},
            {QStringLiteral("verdict"), verdict},
            {QStringLiteral("verdictText"), verdictText},
            {QStringLiteral("description"), QJsonArray::fromStringList(parsed.headerLines)},
            {QStringLiteral("configId"), configId},
            {QStringLiteral("parameters"), values},
            {QStringLiteral("sectionTextLengths"), sections}};
        out_ << QString::fromUtf8(QJsonDocument(document).toJson());
        return kExitSuccess;
    }
    // Text form: file name and verdict, then the description lines marked "* ", the ConfigID, one
    // tab-separated line per parameter, and the section lengths.
    out_ << QFileInfo(path).fileName() << '\t' << verdictText << Qt::endl;
    for (const QString& line : parsed.headerLines) out_ << "* " << line << Qt::endl;
    out_ << "ConfigID\t" << configId << Qt::endl;
    for (const ScdParseResult::KeyValue& kv : parsed.values)
        out_ << kv.slot << '\t' << ParamCatalog::At(kv.slot).Name << '\t' << kv.value << Qt::endl;
    for (const SectionName& s : kSectionNames)
        if (parsed.sectionSeen[static_cast<std::size_t>(s.section)])
            out_ << s.name << '\t' << parsed.sectionText[static_cast<std::size_t>(s.section)].size()
                 << Qt::endl;
    return kExitSuccess;
}

int CliRunner::Convert() {
    const QString& path = options_.file;
    // Only what the desktop's conversion would offer: a checksum appended to any other file spoils it.
    if (path.size() <= 4 || !path.endsWith(QLatin1String(".scd"))) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.notScd.text"), language_).arg(path), MsgButtons::Ok,
                        MsgIcon::Warning, Caption(QStringLiteral("msg.notScd.title"), language_));
        return kExitInputRefused;
    }
    if (const ReadableFile::Refusal refusal = ReadableFile::Check(path);
        refusal != ReadableFile::Refusal::None)
        return FileUnusable(path, ReadableFile::RefusalText(refusal, language_));
    QString reason;
    // The backup is made before the checksum is appended. When it fails, the complaint names the
    // backup path, and the file is not touched.
    if (!FileChecksum::BackupUsedFile(path, &reason))
        return FileUnusable(FileChecksum::BackupPathFor(path), reason);
    const FileChecksum::AppendResult result = FileChecksum::AppendToFile(path);
    // A length warning gets its own message box and still counts as a failure, so the exit code is
    // kExitFileUnusable even if the append went through.
    if (result.lengthWarning)
        dialogs_.MsgBox(Caption(QStringLiteral("msg.convertChecksum.failed.text"), language_), MsgButtons::Ok,
                        MsgIcon::Warning,
                        Caption(QStringLiteral("msg.convertChecksum.failed.title"), language_));
    if (!result.ok || result.lengthWarning) return FileUnusable(path, result.error);
    return kExitSuccess;
}

// Returns success when the --description texts pass CheckDescription; otherwise it shows the fault
// in a warning box and refuses the input.
int CliRunner::CheckDescriptions() {
    const DescriptionCheck check = CheckDescription(options_.descriptions);
    if (check.fault == DescriptionFault::None) return kExitSuccess;
    dialogs_.MsgBox(DescriptionFaultText(check, options_.descriptions, language_), MsgButtons::Ok,
                    MsgIcon::Warning, Caption(QStringLiteral("msg.description.title"), language_));
    return kExitInputRefused;
}

int CliRunner::Save() {
    // Save writes what the device holds, so the parameters are read first; a failed read ends the
    // command with the read's own status.
    if (const int status = ReadParameters(); status != kExitSuccess) return status;
    QStringList description = options_.descriptions;
    while (description.size() < CliOptions::kDescriptionFields) description.append(QString());
    QString reason;
    if (!logic_.WriteConfigFileTo(options_.file, description, &reason))
        return FileUnusable(options_.file, reason);
    out_ << options_.file << Qt::endl;
    return kExitSuccess;
}

int CliRunner::Backup() {
    // The information read brings the hardware and interpreter lines of the header.
    if (const int status = ReadParameters(); status != kExitSuccess) return status;
    if (const int status = ReadInformation(); status != kExitSuccess) return status;
    // The serial number is checked on the GUI controls, so the shadow values must be copied there
    // first.
    logic_.ShadowToGui();
    if (logic_.controls().Text(QStringLiteral("txtSerialnumber")).isEmpty()) {
        Complain(CliText("noSerialNumber", language_));
        return kExitInputRefused;
    }
    // Without a path the file is named from ProposedBackupName with ".scd" added, and the chosen
    // path is printed.
    const QString path =
        options_.file.isEmpty() ? logic_.ProposedBackupName() + QStringLiteral(".scd") : options_.file;
    QString reason;
    if (!logic_.WriteBackupFile(path, &reason)) return FileUnusable(path, reason);
    out_ << path << Qt::endl;
    return kExitSuccess;
}

int CliRunner::LoadFileForWrite() {
    const QString& path = options_.file;
    // Only what the open dialog would offer.
    if (!path.endsWith(QLatin1String(".scd")) || QFileInfo(path).fileName().size() < 5)
        return FileUnusable(path);
    // LoadConfigFile is expected to report its own failure; this only passes on the exit code.
    if (!logic_.LoadConfigFile(path)) return kExitFileUnusable;
    // CRC_Failure above 1 is refused below level 50 or 60 with no reason text, matching the level
    // rule of `show`.
    if (logic_.file.CRC_Failure > 1 && !ProductionOrAbove(logic_.level.blnAuthLevel))
        return FileUnusable(path);
    return kExitSuccess;
}

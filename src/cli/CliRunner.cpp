#include "cli/CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "cli/CliNames.h"
#include "cli/CliReportExport.h"
#include "cli/CliTexts.h"
#include "files/SettingsFile.h"
#include "lang/CaptionTable.h"
#include "lang/LanguageRules.h"
#include "link/LinkConstants.h"
#include "params/OutOfRange.h"
#include "params/OverviewEditing.h"
#include "params/ParamCatalog.h"
#include "params/RangeTable.h"
#include "params/RequestNames.h"
#include "params/ValueRange.h"
#include "sim/SimulatedPort.h"

namespace {

int ChosenLanguage(const CliOptions& options) {
    if (options.language) return *options.language;
    return DecideActLanguage(QString(), QString(), GetSystemLanguage(QLocale::system()));
}

// The device reports a 32-bit value above 2147483647 as a negative number; printed unsigned, it is a
// value that `write` takes back.
QString PrintedValue(int nr, const QString& value) {
    if (ParamCatalog::At(nr).DSize != 32) return value;
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    return ok && v < 0 ? QString::number(quint32(v)) : value;
}

QList<PortEntry> ExtraEntries(const CliOptions& options) {
    if (options.simulateConfigId != 0)
        return {PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()}};
    if (!options.portPath.isEmpty()) return {PortEntry{options.portPath, QString()}};
    return {};
}

}  // namespace

namespace {
// The command-line tool reads no settings file and writes none.
MainLogic::Environment CliEnvironment(const CliOptions& options) {
    MainLogic::Environment environment;
    environment.useSettingsFile = false;
    environment.backupFolder = options.backupFolder;
    return environment;
}
}  // namespace

CliRunner::CliRunner(SerialPort& port, Clock& clock, QTextStream& out, QTextStream& err, CliOptions options)
    : clock_(clock),
      out_(out),
      err_(err),
      options_(std::move(options)),
      language_(ChosenLanguage(options_)),
      dialogs_(err, language_, options_.yes),
      lister_(ExtraEntries(options_)),
      logic_(port, clock, view_, dialogs_, lister_, CliEnvironment(options_)) {
    logic_.OffersJournalEntries = false;  // no questions: CheckJournal() decides
    logic_.JournalFolderOverride = options_.journalFolder;
    logic_.RecordsFolderOverride = options_.recordsFolder;
    logic_.SetRecordsUrl(options_.recordsUrl);
    logic_.RecordsNote = [this](const QString& text) { Complain(text); };
}

int CliRunner::Run() {
    const int status = RunCommand();
    logic_.Shutdown();
    out_.flush();
    err_.flush();
    return status;
}

int CliRunner::RunCommand() {
    if (options_.command == CliOptions::Command::Ports) return Ports();
    if (options_.command == CliOptions::Command::Report)
        return RunReportExport(options_.file, language_, err_);
    if (options_.command == CliOptions::Command::Backups) return ListBackups();
    if (options_.command == CliOptions::Command::History) return History();
    if (options_.command == CliOptions::Command::Records) return Records();
    if (options_.command == CliOptions::Command::Doctor) return Doctor();
    if (options_.command == CliOptions::Command::Bundle) return Bundle();
    if (options_.command == CliOptions::Command::Journal && !options_.ResolvesAtDevice()) return Journal();

    if (const int status = Unlock(); status != kExitSuccess) return status;
    if (options_.command == CliOptions::Command::Station) return RunStation();
    logic_.language.ActLanguage = static_cast<qint16>(language_);
    // No progress window to keep up. The automatic reset after every transfer is off: only a write
    // stores data that needs a reset, and Write() resets once, after its FlashConfig.
    logic_.progress.ClosingPauseSeconds = 0;
    logic_.ReportIncompleteReads = false;  // FinishRead names what is missing, once
    logic_.options.check01 = logic_.options.DisAutoRes = true;
    logic_.InitParamTables();
    logic_.StartMainTimer();
    if (options_.command == CliOptions::Command::Diff) return Diff();
    if (options_.FileOnly()) return RunFileCommand();
    // An entry acted on at the transmitter is a restore of its backup or a write of its plan.
    if (options_.ResolvesAtDevice())
        if (const int status = PrepareResolve(); status != kExitSuccess) return status;

    if (options_.command == CliOptions::Command::Write || options_.command == CliOptions::Command::Restore) {
        // Names, levels and values are checked before the device is touched.
        if (const int status = CheckAssignments(); status != kExitSuccess) return status;
        if (options_.cloneIdentity && logic_.level.blnAuthLevel < WriteProcedure::kCloneIdentityLevel) {
            Complain(CliText("cloneIdentityLevel", language_));
            return kExitInputRefused;
        }
        dialogs_.SetCloneIdentity(options_.cloneIdentity);
        dialogs_.SetOverwriteCalibration(options_.overwriteCalibration);
        dialogs_.SetAllowOutOfRange(options_.allowOutOfRange);
        if (options_.dryRun) dialogs_.SetDryRun(&out_);
    }
    if (options_.command == CliOptions::Command::Save)
        if (const int status = CheckDescriptions(); status != kExitSuccess) return status;

    if (const int status = Connect(); status != kExitSuccess) return status;
    if (const int status = CheckJournal(); status != kExitSuccess) return status;

    switch (options_.command) {
        case CliOptions::Command::Detect: {
            const int id = logic_.shadow.DeviceConfigID;
            if (options_.json) {
                CliReport report;
                report.configId = id;
                Print(report);
            } else {
                out_ << id << Qt::endl;
            }
            return kExitSuccess;
        }
        case CliOptions::Command::Read: {
            // The parameter read brings only the hardware text of the information; the information
            // read brings the others and the interpreter's name and date.
            if (const int status = ReadParameters(); status != kExitSuccess) return status;
            if (const int status = ReadInformation(); status != kExitSuccess) return status;
            QList<int> numbers;
            for (int n = ParamCatalog::SystemAddress; n <= ParamCatalog::kLast; ++n)
                if (logic_.shadow.ParamForDevice[n]) numbers.append(n);
            CliReport report = ParameterReport(numbers);
            report.info = InfoItems();
            Print(report);
            return kExitSuccess;
        }
        case CliOptions::Command::Info: {
            if (const int status = ReadInformation(); status != kExitSuccess) return status;
            CliReport report;
            report.configId = logic_.shadow.DeviceConfigID;
            report.info = InfoItems();
            Print(report);
            return kExitSuccess;
        }
        case CliOptions::Command::Write:
        case CliOptions::Command::Restore:
            return resolving_ ? FinishResolve(Write()) : Write();
        case CliOptions::Command::Save:
        case CliOptions::Command::Backup:
            return RunFileCommand();
        case CliOptions::Command::Verify:
        case CliOptions::Command::Show:
        case CliOptions::Command::Convert:
        case CliOptions::Command::Ports:
        case CliOptions::Command::Report:
        case CliOptions::Command::Backups:
        case CliOptions::Command::Diff:
        case CliOptions::Command::Journal:
        case CliOptions::Command::History:
        case CliOptions::Command::Records:
        case CliOptions::Command::Station:
        case CliOptions::Command::Doctor:
        case CliOptions::Command::Bundle:
            break;
    }
    return kExitSuccess;
}

int CliRunner::Ports() {
    const QList<PortEntry> entries = lister_.GetComPortList();
    if (entries.isEmpty()) err_ << Caption(QStringLiteral("port.noPorts"), language_) << Qt::endl;
    if (options_.json) {
        QJsonArray list;
        for (const PortEntry& e : entries)
            list.append(QJsonObject{{QStringLiteral("name"), e.name},
                                    {QStringLiteral("description"), e.description},
                                    {QStringLiteral("caption"), e.Caption()}});
        out_ << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("ports"), list}}).toJson());
    } else {
        for (const PortEntry& e : entries) out_ << e.Caption() << Qt::endl;
    }
    return kExitSuccess;
}

int CliRunner::Unlock() {
    logic_.level.blnAuthLevel = 10;
    if (!options_.password) return kExitSuccess;
    const int level = LevelForPassword(*options_.password, logic_.passwords);
    if (level == 10) {
        dialogs_.MsgBox(Caption(QStringLiteral("msg.wrongPassword.text"), language_), MsgButtons::Ok,
                        MsgIcon::None, Caption(QStringLiteral("msg.wrongPassword.title"), language_));
        return kExitInputRefused;
    }
    logic_.level.blnAuthLevel = static_cast<qint16>(level);
    logic_.level.blnAuthLevelFileString = *options_.password;
    return kExitSuccess;
}

PortEntry CliRunner::Entry() const { return ExtraEntries(options_).value(0); }

int CliRunner::Connect() {
    const PortEntry entry = Entry();
    logic_.comEntries = {entry};
    logic_.checkedComEntry = -1;
    logic_.portState.intComPort = entry.Id();
    if (!logic_.OpenPort()) {  // shows the tool's own message; the system's reason follows
        if (const QString reason = logic_.port().errorString(); !reason.isEmpty())
            Complain(entry.name + QStringLiteral(": ") + reason);
        logic_.portState.intComPort = PortId();
        logic_.portState.ZRTPortFound = false;
        return kExitNoDevice;
    }
    logic_.portState.ZRTPortFound = true;
    logic_.checkedComEntry = 0;
    // A transmitter that is already up answers at once. One that the port's DTR line has just powered
    // up answers only once it has booted: only when nothing answered is the power-up time worth waiting.
    const qsizetype firstMessage = dialogs_.shown().size();
    dialogs_.setQuiet(true);
    logic_.detection.FullDetection();
    dialogs_.setQuiet(false);
    if (logic_.shadow.DeviceConfigID == 0 && logic_.portState.ZRTPortFound) {
        if (logic_.detection.Answered()) {
            dialogs_.PrintKept(firstMessage);  // it answered, with no device type: that is the verdict
        } else {
            clock_.WaitMs(kPowerUpMs);
            logic_.detection.FullDetection();
        }
    }
    logic_.shadow.DataConfigID = logic_.shadow.DeviceConfigID;
    return logic_.shadow.DeviceConfigID == 0 ? kExitNoDevice : kExitSuccess;
}

bool CliRunner::WaitIdle() {
    const TransferEngine& engine = logic_.engine;
    const auto idle = [&engine] { return engine.Idle() && engine.QueueEmpty(); };
    const qint64 packets = engine.QueuedBytes() / Link::kPacketLength + 1;
    const qint64 bound =
        packets * TransferEngine::kMaxTries * (Link::kTimeoutMs + 2 * Link::kTickMs) + kIdleMarginMs;
    if (clock_.WaitFor(idle, bound)) return true;
    logic_.engine.GiveUp();
    return false;
}

QString CliRunner::MissingObjects() const {
    const TransferEngine& t = logic_.engine;
    QStringList names;
    auto add = [&names](const QList<QByteArray>& requests) {
        for (const QByteArray& request : requests) {
            const QString name = RequestObjectName(request);
            if (!names.contains(name)) names.append(name);
        }
    };
    add(t.MissingRequests());
    add(t.RefusedRequests());
    // The request still open got no answer either.
    if (t.RequestOpen()) add({t.LastPacket()});
    const qint64 unlisted =
        t.MissingCount() + t.RefusedCount() - t.MissingRequests().size() - t.RefusedRequests().size();
    QString list = names.join(QStringLiteral(", "));
    if (unlisted > 0) list += QStringLiteral(" (+%1)").arg(unlisted);
    return list;
}

int CliRunner::ReadParameters() {
    logic_.engine.ClearOutcome();
    logic_.cmdRead();
    return FinishRead(true);
}

int CliRunner::ReadInformation() {
    logic_.engine.ClearOutcome();
    logic_.cmdInfoRead();
    return FinishRead(false);
}

int CliRunner::FinishRead(bool parameters) {
    // Success means every request got its answer: an empty value must never pass for a read one.
    if (!WaitIdle() || !logic_.engine.Complete()) {
        const ShadowMemory& shadow = logic_.shadow;
        const int expected = shadow.DeviceParamCount();
        if (parameters && expected > 0 && shadow.UnansweredParams().size() == expected)
            Complain(Caption(QStringLiteral("msg.read.noAnswer.text"), language_));
        else
            Complain(CliText("readFailed", language_) + QStringLiteral(" ") +
                     CliText("missing", language_).arg(MissingObjects()));
        return kExitTransferFailed;
    }
    return kExitSuccess;
}

int CliRunner::Write() {
    const qsizetype shownBeforeLoad = dialogs_.shown().size();
    const int loaded = options_.file.isEmpty() ? ReadParameters() : LoadFileForWrite();
    if (loaded != kExitSuccess) return loaded;
    if (resolving_ && options_.file.isEmpty()) ApplyPlan(*resolving_);
    // The desktop loads the rest of such a file; a script never writes a file with values left out.
    if (dialogs_.OutOfRangeRefusedSince(shownBeforeLoad)) {
        Complain(CliText("outOfRangeNotWritten", language_));
        return kExitInputRefused;
    }
    // The backup before the write takes the values just read; a loaded file needs them read first.
    logic_.BackupReadsDevice = !options_.file.isEmpty();
    // The device takes the flashed configuration into use at its next start: one reset, after the
    // FlashConfig and before the written values are read back, so the read-back proves they stayed.
    logic_.writer.ResetBeforeReadBack = true;
    logic_.RestoringBackup = options_.command == CliOptions::Command::Restore;

    ShadowMemory& shadow = logic_.shadow;
    OverviewEditing& editing = logic_.overview;
    QList<int> numbers;
    for (const CliAssignment& a : options_.assignments) {
        const int slot = ParamCatalog::ByName(a.name).Nr;
        // Only rows of the overview list can be edited: numbers 2..62 that the device has.
        const bool listed = slot >= ParamCatalog::SystemAddress && shadow.ParamForDevice[slot];
        if (!listed || !editing.BeginEdit(a.name, shadow.ShadowValues[slot])) {
            Complain(CliText("notEditable", language_).arg(a.name));
            return kExitInputRefused;
        }
        const qsizetype shownBeforeEdit = dialogs_.shown().size();
        const OverviewEditing::EditResult result = editing.EndEdit(a.name, a.value);
        if (dialogs_.OutOfRangeRefusedSince(shownBeforeEdit)) {
            Complain(CliText("outOfRangeNotWritten", language_));
            return kExitInputRefused;
        }
        // A refused OEM code has shown its message; an OEM code outside 0..255 or a production number
        // above the limit is dropped silently by the list, which must not pass for a written value.
        if (result.refused || shadow.ShadowValues[slot] != a.value) {
            Complain(CliText("notAccepted", language_).arg(a.name, a.value));
            return kExitInputRefused;
        }
        if (!numbers.contains(slot)) numbers.append(slot);
    }
    for (int slot : numbers) {
        if (!logic_.writer.WouldSend(slot)) {
            Complain(CliText("notEditable", language_).arg(ParamCatalog::At(slot).Name));
            return kExitInputRefused;
        }
    }

    const QString unencodableTitle = Caption(QStringLiteral("msg.write.unencodable.title"), language_);
    const QString failedTitle = Caption(QStringLiteral("msg.write.failed.title"), language_);
    const QString lockedTitle = Caption(QStringLiteral("msg.write.locked.title"), language_);
    const QString unchangedTitle = Caption(QStringLiteral("msg.write.nothingChanged.title"), language_);
    const qsizetype shownBefore = dialogs_.shown().size();
    const int resetsBefore = logic_.link.ResetCount();
    logic_.cmdConfigWrite();
    const bool finished = WaitIdle();
    // Unless the read-back or the write's failure handling reset the device already.
    if (logic_.writer.ParametersQueued() && logic_.link.ResetCount() == resetsBefore)
        logic_.link.ResetDevice();

    auto shownSince = [&](const QString& title, std::optional<MsgAnswer> answer = std::nullopt) {
        for (qsizetype i = shownBefore; i < dialogs_.shown().size(); ++i)
            if (dialogs_.shown()[i].title == title && (!answer || dialogs_.shown()[i].answer == *answer))
                return true;
        return false;
    };
    if (shownSince(unencodableTitle)) return kExitInputRefused;
    // The file's extended data may not be written now; the message said why. A dry run says the same.
    if (shownSince(lockedTitle)) return kExitFileUnusable;
    if (options_.dryRun) return kExitSuccess;  // the preview is printed; nothing was sent
    if (shownSince(unchangedTitle, MsgAnswer::No)) return kExitSuccess;  // nothing to write, as answered
    if (shownSince(Caption(QStringLiteral("msg.journal.folder.title"), language_)) ||
        shownSince(Caption(QStringLiteral("msg.records.file.title"), language_)))  // nothing was sent
        return kExitFileUnusable;
    if (shownSince(Caption(QStringLiteral("msg.backup.title"), language_)))  // nothing was sent
        return logic_.BackupReadFailed() ? kExitTransferFailed : kExitFileUnusable;
    // Sent and confirmed, then read back differently: the message above names each value.
    if (finished && logic_.writer.ReadBackDiffered()) {
        Complain(CliText("readBackDiffers", language_));
        return kExitTransferFailed;
    }
    if (shownSince(failedTitle) || !finished || logic_.writer.Failed() || logic_.engine.TimeoutOccurred() ||
        logic_.engine.RefusedCount() > 0) {
        Complain(CliText("writeFailed", language_));
        return kExitTransferFailed;
    }
    if (shadow.DeviceConfigID == 0) return kExitNoDevice;
    if (!logic_.progress.AllSent) {
        Complain(CliText("writeNotRun", language_));
        return kExitTransferFailed;
    }
    // A value that never went out in a confirmed Upload was not written, whatever else succeeded.
    QStringList unsent;
    for (int slot : numbers)
        if (!logic_.writer.UploadQueued(slot)) unsent.append(ParamCatalog::At(slot).Name);
    if (!unsent.isEmpty()) {
        Complain(CliText("notWritten", language_).arg(unsent.join(QStringLiteral(", "))));
        return kExitTransferFailed;
    }
    if (options_.command == CliOptions::Command::Restore)
        for (int slot = ParamCatalog::SystemAddress; slot <= ParamCatalog::kLast; ++slot)
            if (logic_.writer.UploadQueued(slot)) numbers.append(slot);
    Print(ParameterReport(numbers));
    return kExitSuccess;
}

CliReport CliRunner::ParameterReport(const QList<int>& numbers) const {
    CliReport report;
    report.configId = logic_.shadow.DeviceConfigID;
    for (int n : numbers) {
        const ParamDef& def = ParamCatalog::At(n);
        report.parameters.append(
            {n, def.Name, PrintedValue(n, logic_.shadow.ShadowValues[n]), def.Info(language_)});
    }
    return report;
}

QList<CliReport::InfoItem> CliRunner::InfoItems() {
    struct Item {
        const char* key;
        const char* caption;
        const char* control;
    };
    static constexpr Item kItems[] = {
        {"sourcecode", "frmMain.Label4", "txtSource"},
        {"version", "frmMain.Label5", "lblInfo(1)"},
        {"compilationDate", "frmMain.Label6", "lblInfo(2)"},
        {"hardware", "frmMain.Label7", "lblInfo(3)"},
        {"operatingTime", "frmMain.Label8", "lblInfo(4)"},
        {"interpreterNumber", "frmMain.LblInterNumber", "lblInfo(5)"},
        {"interpreterName", "frmMain.lblInterName", "lblInfo(6)"},
        {"interpreterDate", "frmMain.lblInterDate", "lblInfo(7)"},
    };
    QList<CliReport::InfoItem> items;
    for (const Item& item : kItems)
        items.append({QString::fromLatin1(item.key), Caption(QString::fromLatin1(item.caption), language_),
                      logic_.controls().Text(QString::fromLatin1(item.control))});
    return items;
}

void CliRunner::Print(const CliReport& report) {
    if (options_.json)
        out_ << QString::fromUtf8(report.Json());
    else
        out_ << report.Text();
}

int CliRunner::CheckAssignments() {
    for (CliAssignment& a : options_.assignments) {
        const int slot = FindParameterIgnoringCase(a.name);
        if (slot < 0) {
            QString text = CliText("unknownParameter", language_).arg(a.name);
            if (const QString near = SuggestParameterName(a.name); !near.isEmpty())
                text += CliText("didYouMean", language_).arg(near);
            Complain(text);
            return kExitInputRefused;
        }
        const ParamDef& def = ParamCatalog::At(slot);
        a.name = def.Name;
        if (def.AvaiLevel > logic_.level.blnAuthLevel) {
            Complain(CliText("aboveLevel", language_).arg(def.Name));
            return kExitInputRefused;
        }
        const std::optional<QString> value = NormaliseTyped(slot, a.value);
        if (!value || value->isEmpty()) {
            Complain(value ? CliText("notAccepted", language_).arg(def.Name, a.value)
                           : RefusalOfTyped(slot, a.value, language_));
            return kExitInputRefused;
        }
        a.value = *value;
        // Below Development level a value outside its description's range is refused here, before
        // the port is opened; at Development level the edit asks (and --allow-out-of-range answers).
        if (OutsideMeaningfulRange(slot, a.value) && logic_.level.blnAuthLevel < kOutOfRangeLevel) {
            TakeOutOfRange({{slot, a.value}}, RangeOrigin::Typed, logic_.level.blnAuthLevel, language_,
                           dialogs_);
            return kExitInputRefused;
        }
        // A calibration value is sent only when its question is answered Yes; without approval the
        // request would be dropped while the rest is written, so it is refused before anything is sent.
        const bool calibration = slot == ParamCatalog::FreqComp || slot == ParamCatalog::GainComp ||
                                 slot == ParamCatalog::PhaseComp;
        if (calibration && !options_.overwriteCalibration) {
            Complain(CliText("needsOverwrite", language_).arg(def.Name));
            return kExitInputRefused;
        }
    }
    return kExitSuccess;
}

void CliRunner::Complain(const QString& text) { err_ << QStringLiteral("velmora-cli: ") << text << Qt::endl; }

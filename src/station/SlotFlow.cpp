/*
 * Drives one station slot through units, one after another. Run builds the slot's MainLogic around
 * the slot's line, view, dialogs and a one-port lister, then loops: open the adapter, poll until a
 * unit answers, run it, publish the result and wait until the unit is gone, until a stop is
 * requested or the unit quota is met. RunUnit checks the device type, loads the profile file,
 * reads the unit, matches the scanned label to its serial, refuses units with an open journal
 * entry, writes, judges the write and records it. Every status change goes out through Publish,
 * which drops repeats, to the hooks.
 */
#include "station/SlotFlow.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "core/MainLogic.h"
#include "files/BackupFolder.h"
#include "files/FileChecksum.h"
#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "params/ParamCatalog.h"
#include "records/RecordKeeper.h"
#include "records/RecordsConfig.h"
#include "station/SharedFolders.h"
#include "station/Station.h"
#include "station/StationDialogs.h"
#include "station/StationTexts.h"
#include "station/StationView.h"
#include "support/SessionLog.h"

// The slot's own port is the only one its engine may choose.
class OneSlotLister : public PortLister {
  public:
    explicit OneSlotLister(QString port) : port_(std::move(port)) {}
    // Always a one-element list, with an empty second field, so any port search MainLogic runs can
    // only land on this slot's port.
    QList<PortEntry> GetComPortList() override { return {PortEntry{port_, QString()}}; }

  private:
    QString port_;
};

namespace {

// An empty setup folder falls back to BackupFolder::DefaultPath(), so the data folder and records
// still get a path.
QString BackupFolderOf(const StationSetup& setup) {
    return setup.backupFolder.isEmpty() ? BackupFolder::DefaultPath() : setup.backupFolder;
}

// The records live beside the backups and the journal.
QString DataFolderOf(const StationSetup& setup) {
    // The parent of the backup folder: "/data/backups/" cleans to "/data/backups", whose
    // absolutePath is "/data". Without cleanPath the trailing slash would make absolutePath give
    // "/data/backups" itself.
    return QFileInfo(QDir::cleanPath(BackupFolderOf(setup))).absolutePath();
}

// Passes the setup's backup folder as given, empty included, unlike BackupFolderOf.
MainLogic::Environment EnvironmentOf(const StationSetup& setup) {
    MainLogic::Environment environment;
    environment.useSettingsFile = false;
    environment.backupFolder = setup.backupFolder;
    return environment;
}

// Eight upper-case hex digits, zero-padded: 0x1A2B becomes "00001A2B".
QString Hex(quint32 crc) { return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper(); }

// The last message's text on one line, for a reason.
QString OneLine(const QString& text) {
    // Splits on runs of CR and LF, trims each piece and drops blank ones: "Write failed.\r\n\r\n
    // Check cable " gives "Write failed.; Check cable".
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines.join(QStringLiteral("; "));
}

}  // namespace

// slot must index profile.slotList. Only the status is set here; the line, logic and views are
// built in Run, so members that use logic_ work only after Run has started.
SlotFlow::SlotFlow(int slot, const StationProfile& profile, const StationSetup& setup, SlotControl& control,
                   SharedFolders& folders, Hooks hooks)
    : slot_(slot),
      profile_(profile),
      setup_(setup),
      spec_(profile.slotList.at(slot)),
      control_(control),
      folders_(folders),
      hooks_(std::move(hooks)) {
    status_.slot = slot;
    status_.label = spec_.label;
}

SlotFlow::~SlotFlow() = default;

// A folder that cannot be written costs only this slot's log: the program's own log names the problem.
void SlotFlow::OpenSessionLog() {
    // Without a log program name there is no session log and no frame tap.
    if (setup_.logProgram.isEmpty()) return;
    static const QRegularExpression notInName(QStringLiteral("[^A-Za-z0-9-]"));
    // Every character outside letters, digits and '-' becomes '-', so "Slot 2/A" gives "Slot-2-A".
    const QString slotName = QString(spec_.name).replace(notInName, QStringLiteral("-"));
    log_ = std::make_unique<SessionLog>(setup_.logProgram + QLatin1Char('-') + slotName,
                                        SessionLog::FolderBesideBackups(setup_.backupFolder));
    // A failed open keeps log_ but never sets the frame tap, so no frames are logged.
    if (!log_->Open()) return;
    log_->Note(QStringLiteral("station"), QStringLiteral("slot %1 on %2").arg(spec_.name, spec_.port));
    logic_->engine.SetFrameTap(log_.get());
}

// Times come from the line's clock, so a line from setup_.lineFactory sets how time passes for
// every wait, duration and progress figure here.
qint64 SlotFlow::Now() const { return line_.clock->TickCount(); }

bool SlotFlow::Wait(qint64 ms) {
    // WaitFor returns whether its condition held, so Wait is true after the full time passed and
    // false as soon as a stop is requested.
    return !line_.clock->WaitFor([this] { return control_.StopRequested(); }, ms);
}

void SlotFlow::Run() {
    // A line factory in the setup replaces the real line for the slot's port.
    line_ = setup_.lineFactory ? setup_.lineFactory(slot_, spec_) : RealSlotLine(slot_, spec_);
    view_ = std::make_unique<StationView>();
    dialogs_ = std::make_unique<StationDialogs>(setup_.language, profile_.calibration);
    lister_ = std::make_unique<OneSlotLister>(spec_.port);
    // MainLogic is handed references to the port, clock, view, dialogs and lister, all owned by
    // this flow through line_ and the unique pointers.
    logic_ = std::make_unique<MainLogic>(*line_.port, *line_.clock, *view_, *dialogs_, *lister_,
                                         EnvironmentOf(setup_));
    MainLogic& logic = *logic_;
    logic.OffersJournalEntries = false;  // the flow checks the journal itself
    logic.JournalFolderOverride = setup_.journalFolder;
    logic.level.blnAuthLevel = static_cast<qint16>(setup_.level);
    logic.level.blnAuthLevelFileString = setup_.password;
    logic.language.ActLanguage = static_cast<qint16>(setup_.language);
    // No progress window, and only the write's own reset (before its read-back).
    logic.progress.ClosingPauseSeconds = 0;
    logic.ReportIncompleteReads = false;
    logic.options.check01 = logic.options.DisAutoRes = true;
    logic.writer.ResetBeforeReadBack = true;
    // Journal entries go through folders_, so entry creation is serialised across slots and each
    // entry is marked under way until its write ends.
    journalSink_ = std::make_unique<SlotJournalSink>(logic.journalRecorder, folders_);
    logic.writer.SetJournal(journalSink_.get());
    // The second step saves through folders_.SaveBackup, so picking a free backup name and writing
    // the file happen while no other slot saves.
    logic.writer.SetBackupSteps(
        {[&logic] { return logic.ReadValuesForBackup(); },
         [this, &logic] { return folders_.SaveBackup([&logic] { return logic.SaveBackup(); }); }});
    logic.InitParamTables();
    logic.StartMainTimer();
    // Engine steps and progress reach the slot status through OnStep and OnProgress.
    view_->onStep = [this](JobPhase phase) { OnStep(phase); };
    view_->onProgress = [this] { OnProgress(); };
    // The records file is only opened in RunUnit, on the first unit that gets that far.
    records_ = std::make_unique<RecordKeeper>(DataFolderOf(setup_), setup_.recordsUrl);
    OpenSessionLog();

    int units = 0;
    // idleSince is when the slot became free: at start, then after each removal. A slot free at
    // 10000 ms with a unit detected at 14500 ms gets handlingTimeMs 4500.
    qint64 idleSince = Now();
    while (!control_.StopRequested()) {
        // OpenPort has already waited kAdapterRetryMs when it fails; WaitForUnit fails when the
        // adapter closes or a stop comes, and the loop condition then decides.
        if (!OpenPort() || !WaitForUnit()) continue;
        const qint64 detected = Now();
        std::optional<SlotResult> result = RunUnit();
        // No result only when a stop came while waiting for a label; nothing is shown, counted or
        // passed to the hook then.
        if (!result) continue;
        result->handlingTimeMs = detected - idleSince;
        status_.last = *result;
        status_.serial = result->serial;
        status_.progress = 100;
        status_.timeLeftMs = 0;
        Show(result->outcome == SlotOutcome::Pass ? SlotState::Passed : SlotState::Failed, result->phase);
        if (hooks_.finished) hooks_.finished(*result);
        // unitsPerSlot of 0 or less means no limit; with 2 the loop ends right after the second
        // unit, without waiting for its removal.
        if (setup_.unitsPerSlot > 0 && ++units >= setup_.unitsPerSlot) break;
        // Without waiting for the unit to go, the next poll would detect the same unit and run it
        // again.
        WaitForRemoval();
        idleSince = Now();
    }
    // The tap points at log_, so it is taken off before the logic shuts down.
    logic.engine.SetFrameTap(nullptr);
    logic.Shutdown();
    Show(SlotState::Stopped);
}

bool SlotFlow::OpenPort() {
    MainLogic& logic = *logic_;
    // An open port already marked as found is reused as it is.
    if (line_.port->isOpen() && logic.portState.ZRTPortFound) return true;
    const PortEntry entry{spec_.port, QString()};
    logic.comEntries = {entry};
    // checkedComEntry stays -1 until the open works, then becomes 0, the place of the only entry
    // in comEntries.
    logic.checkedComEntry = -1;
    logic.portState.intComPort = entry.Id();
    dialogs_->Clear();
    if (logic.OpenPort()) {
        logic.portState.ZRTPortFound = true;
        logic.checkedComEntry = 0;
        // A success clears the no-adapter note so it does not stay on the tile.
        status_.noteKey.clear();
        status_.noteArgs.clear();
        return true;
    }
    logic.portState.ZRTPortFound = false;
    status_.noteKey = QStringLiteral("station.note.noAdapter");
    status_.noteArgs = {spec_.port};
    Show(SlotState::NoAdapter);
    // Publish drops the unchanged NoAdapter status, so repeated retries report once.
    Wait(kAdapterRetryMs);
    return false;
}

bool SlotFlow::Detected() {
    MainLogic& logic = *logic_;
    // Zeroed first, so a unit that does not answer reads as type 0 instead of keeping the last
    // unit's type.
    logic.shadow.DeviceConfigID = 0;
    logic.detection.FullDetection();
    logic.shadow.DataConfigID = logic.shadow.DeviceConfigID;
    return logic.shadow.DeviceConfigID != 0;
}

// False when the adapter closed, sending Run back to OpenPort, or when a stop was requested.
bool SlotFlow::WaitForUnit() {
    Show(SlotState::WaitingForUnit);
    while (!control_.StopRequested()) {
        if (!line_.port->isOpen()) return false;  // the adapter went: wait for it again
        if (Detected()) return true;
        if (!Wait(kPollMs)) return false;
    }
    return false;
}

void SlotFlow::WaitForRemoval() {
    // silentSince is -1 while the unit answers. The unit counts as removed only after
    // kRemovedAfterMs of unbroken silence; any answer in between restarts the count. The wait also
    // ends when the port closes or a stop comes.
    qint64 silentSince = -1;
    while (!control_.StopRequested() && line_.port->isOpen()) {
        if (Detected()) {
            silentSince = -1;
        } else {
            if (silentSince < 0) silentSince = Now();
            if (Now() - silentSince >= kRemovedAfterMs) return;
        }
        if (!Wait(kPollMs)) return;
    }
}

// Polls every kPollMs, taking the label so each scan serves one unit; false when a stop is
// requested.
bool SlotFlow::WaitForLabel(QString* label) {
    Show(SlotState::WaitingForLabel, SlotPhase::Read);
    while (label->isEmpty()) {
        if (!Wait(kPollMs)) return false;
        *label = control_.TakeLabel();
    }
    status_.label = *label;
    Show(SlotState::Running, SlotPhase::Read);
    return true;
}

// Goes through the device's open entries newest first, skipping those another slot is still
// writing, and checks each against the journal folder again, since the listing may be out of date.
// Gives the first still open, or an empty string when none is.
QString SlotFlow::OpenJournalEntry() {
    const QList<JournalEntry> open = logic_->OpenEntriesOfDevice().open;
    const WriteJournal journal(logic_->JournalFolder());
    for (auto entry = open.rbegin(); entry != open.rend(); ++entry) {
        if (folders_.UnderWay(entry->id)) continue;
        // Ended since the listing: closed, unless the write was cut short.
        const std::optional<JournalEntry> now = journal.Find(entry->id);
        if (now && now->open) return entry->id;
    }
    return {};
}

// Works on a copy and gives it back; lineTimeMs counts from the start of this unit.
SlotResult SlotFlow::Fail(SlotResult result, SlotPhase phase, const char* reasonKey,
                          const QStringList& args) {
    result.outcome = SlotOutcome::Fail;
    result.phase = phase;
    result.reasonKey = QString::fromLatin1(reasonKey);
    result.reasonArgs = args;
    result.lineTimeMs = Now() - unitStartMs_;
    return result;
}

std::optional<SlotResult> SlotFlow::RunUnit() {
    MainLogic& logic = *logic_;
    ShadowMemory& shadow = logic.shadow;
    // Set first, so line time, progress and time left all count from here.
    unitStartMs_ = Now();
    SlotResult result;
    result.slot = slot_;
    result.slotName = spec_.name;
    result.configId = shadow.DeviceConfigID;
    // The previous unit's serial and result are cleared so the tile does not show them for this
    // one.
    status_.serial.clear();
    status_.last = SlotResult{};
    Show(SlotState::Running, SlotPhase::Detect);

    // With profile types {3, 5} and a unit of type 10, the reason arguments are "10" and "3, 5".
    if (!profile_.configIds.contains(result.configId)) {
        QStringList accepted;
        for (int id : profile_.configIds) accepted.append(QString::number(id));
        return Fail(result, SlotPhase::Detect, "station.reason.wrongType",
                    {QString::number(result.configId), accepted.join(QStringLiteral(", "))});
    }

    // The file first: loading it empties the tables that the read then fills with the unit's values.
    Show(SlotState::Running, SlotPhase::Read);
    dialogs_->Clear();
    logic.ClearFileData();
    logic.file.CRC_Failure = 0;  // checked when the profile was read
    logic.LoadConfigBytes(profile_.fileBytes, profile_.file);
    const DeviceReader::ValuesRead read = logic.reader.ReadDeviceValues();
    // The arguments show how far the read got: 12 of 20 values gives "12/20".
    if (!read.complete)
        return Fail(result, SlotPhase::Read, "station.reason.readFailed",
                    {QStringLiteral("%1/%2").arg(read.received).arg(read.expected)});
    const auto serial = MainLogic::SerialNumberOf(shadow.DeviceValues, result.configId);
    // Empty when no serial number can be made from the values read.
    result.serial = serial ? serial->text : QString();
    status_.serial = result.serial;

    // A scanned label comes first, then the slot's fixed label; only a profile identified by label
    // waits for a scan. Otherwise an empty label skips the serial check.
    QString label = control_.TakeLabel();
    if (label.isEmpty()) label = spec_.label;
    if (label.isEmpty() && profile_.identity == StationProfile::Identity::Label && !WaitForLabel(&label))
        return std::nullopt;
    status_.label = label;
    if (!label.isEmpty() && result.serial.isEmpty())
        return Fail(result, SlotPhase::Read, "station.reason.noSerial");
    if (!label.isEmpty() && label != result.serial)
        return Fail(result, SlotPhase::Read, "station.reason.labelMismatch", {label, result.serial});

    // A unit with an open entry from a write that was cut short is not written again.
    if (const QString open = OpenJournalEntry(); !open.isEmpty())
        return Fail(result, SlotPhase::Read, "station.reason.journalOpen", {open});

    UnitRecord record = StartRecord(result);
    QString error;
    // recordsOpen_ stays false after a failure, so opening is tried again with each unit until it
    // works.
    if (!recordsOpen_) recordsOpen_ = records_->Open(&error);
    if (!recordsOpen_ || !records_->Begin(record, &error))
        return Fail(result, SlotPhase::Record, "station.reason.records", {error});

    // The values just read are the backup's; the write resets the unit once, before its read-back.
    logic.BackupReadsDevice = false;
    // Copied before the write, for the before column of the change list.
    const SlotTable<QString> before = shadow.DeviceValues;
    dialogs_->Clear();
    // Compared after the write to see whether the write itself reset the unit.
    const int resetsBefore = logic.link.ResetCount();
    logic.cmdConfigWrite();
    const auto idle = [&logic] { return logic.engine.Idle() && logic.engine.QueueEmpty(); };
    // One packet more than the queued bytes fill, covering the rounding down and an empty queue:
    // three packet lengths queued give 4 packets, each allowed kMaxTries tries of kTimeoutMs plus
    // two ticks, plus kWaitMarginMs.
    const qint64 packets = logic.engine.QueuedBytes() / Link::kPacketLength + 1;
    const bool finished = line_.clock->WaitFor(
        idle, packets * TransferEngine::kMaxTries * (Link::kTimeoutMs + 2 * Link::kTickMs) +
                  WriteProcedure::kWaitMarginMs);
    // A write still running at the limit is stopped before it is judged.
    if (!finished) logic.engine.GiveUp();
    // Also taken off the under-way set here, for a write that never reached WriteEnded, so other
    // slots can see the entry as open.
    folders_.Ended(logic.journalRecorder.Current().id);
    // A write that queued parameters without resetting the unit gets its reset here; a write that
    // already reset the unit is not reset twice.
    if (logic.writer.ParametersQueued() && logic.link.ResetCount() == resetsBefore) logic.link.ResetDevice();
    result.backup = logic.writer.LastBackup();
    result.journal = logic.journalRecorder.Current().id;
    JudgeWrite(&result, finished);

    // Each catalogue slot from SystemAddress to kLast whose upload was queued adds its name, its
    // value before the write and the text sent.
    for (int slot = ParamCatalog::SystemAddress; slot <= ParamCatalog::kLast; ++slot)
        if (logic.writer.UploadQueued(slot))
            record.changes.append({ParamCatalog::At(slot).Name, before[slot], logic.writer.SentText(slot)});
    Show(SlotState::Running, SlotPhase::Record);
    FinishRecord(record, result);
    result.recordId = record.id;
    result.lineTimeMs = Now() - unitStartMs_;
    // Only a passing unit sets expectedLineMs_, the estimate behind progress and time left.
    if (result.outcome == SlotOutcome::Pass) expectedLineMs_ = result.lineTimeMs;
    return result;
}

// The first check that matches decides, so the order matters: a finished write whose read-back
// differed counts as readBackDiffers even if the port closed afterwards.
void SlotFlow::JudgeWrite(SlotResult* result, bool finished) {
    MainLogic& logic = *logic_;
    const StationDialogs& dialogs = *dialogs_;
    const QString lastMessage = dialogs.shown().isEmpty() ? QString() : OneLine(dialogs.shown().last().text);
    // A phase still at Read means the write reported no step of its own, so its failure counts as
    // a Write failure.
    const SlotPhase phase = status_.phase == SlotPhase::Read ? SlotPhase::Write : status_.phase;
    // "-" stands for a write that made no journal entry.
    const QString journal = result->journal.isEmpty() ? QStringLiteral("-") : result->journal;
    if (dialogs.ShownTitle("msg.backup.title")) {
        *result = Fail(*result, SlotPhase::Backup, "station.reason.notWritten", {lastMessage});
    } else if (dialogs.ShownTitle("msg.write.unencodable.title") ||
               dialogs.ShownTitle("msg.write.locked.title") ||
               dialogs.ShownTitle("msg.journal.folder.title")) {
        *result = Fail(*result, SlotPhase::Write, "station.reason.notWritten", {lastMessage});
    } else if (finished && logic.writer.ReadBackDiffered()) {
        *result = Fail(*result, SlotPhase::ReadBack, "station.reason.readBackDiffers", {lastMessage});
    } else if (!line_.port->isOpen()) {
        *result = Fail(*result, phase, "station.reason.portLost");
    } else if (logic.engine.TimeoutOccurred() || logic.shadow.DeviceConfigID == 0 || logic.DeviceGone()) {
        *result = Fail(*result, phase, "station.reason.lost", {journal});
    } else if (!finished || logic.writer.Failed() || logic.engine.RefusedCount() > 0 ||
               !logic.progress.AllSent || dialogs.ShownTitle("msg.write.failed.title")) {
        *result = Fail(*result, phase, "station.reason.writeFailed", {journal});
    } else {
        result->outcome = SlotOutcome::Pass;
        result->phase = SlotPhase::None;
    }
}

UnitRecord SlotFlow::StartRecord(const SlotResult& result) const {
    const MainLogic& logic = *logic_;
    const SlotTable<QString>& values = logic.shadow.DeviceValues;
    UnitRecord record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.kind = QString::fromLatin1(UnitRecord::kStation);
    record.station = StationHostName();
    record.dataFolder = DataFolderOf(setup_);
    record.toolVersion = logic.meta.MetaInfo2;
    record.level = setup_.level;
    record.osUser = OperatingSystemUser();
    record.serial = result.serial;
    record.systemAddress = values[ParamCatalog::SystemAddress];
    record.oemCode = values[ParamCatalog::OemCode];
    record.prodGrp = values[ParamCatalog::ProdGrp];
    record.productionNumber = values[ParamCatalog::ProductionNumber];
    record.configId = result.configId;
    record.source = QString::fromLatin1(UnitRecord::kFile);
    record.sourceFile = QFileInfo(profile_.file).fileName();
    // Checksum over the profile file without its trailing kChecksumLength bytes, written as eight
    // hex digits.
    record.sourceCrc = Hex(FileChecksum::Crc32Of(profile_.fileBytes.chopped(FileChecksum::kChecksumLength)));
    record.started = QDateTime::currentDateTimeUtc();
    return record;
}

void SlotFlow::FinishRecord(UnitRecord record, const SlotResult& result) {
    // A pass gives kDone, a failure in ReadBack gives kReadBackDifferences, any other failure
    // kFailed.
    record.outcome =
        QString::fromLatin1(result.outcome == SlotOutcome::Pass   ? UnitRecord::kDone
                            : result.phase == SlotPhase::ReadBack ? UnitRecord::kReadBackDifferences
                                                                  : UnitRecord::kFailed);
    record.outcomeDetail = StationTexts::Reason(result, setup_.language);
    record.backup = result.backup;
    record.journal = result.journal;
    record.durationMs = Now() - unitStartMs_;
    QString error;
    // A records failure only sets the tile note; the unit's result stays as judged.
    if (!records_->Finish(record, &error)) {
        status_.noteKey = QStringLiteral("station.note.noRecords");
        status_.noteArgs = {error};
    }
}

void SlotFlow::Show(SlotState state, SlotPhase phase) {
    status_.state = state;
    status_.phase = phase;
    // Running keeps the progress it has; Passed and Failed show 100, every other state 0.
    if (state != SlotState::Running)
        status_.progress = state == SlotState::Passed || state == SlotState::Failed ? 100 : 0;
    Publish();
}

void SlotFlow::OnStep(JobPhase phase) {
    // Only backup read, transfer and read-back move the phase; other steps return without
    // publishing.
    switch (phase) {
        case JobPhase::BackupRead:
            status_.phase = SlotPhase::Backup;
            break;
        case JobPhase::Transfer:
            status_.phase = SlotPhase::Write;
            break;
        case JobPhase::ReadBack:
            status_.phase = SlotPhase::ReadBack;
            break;
        default:
            return;
    }
    Publish();
}

void SlotFlow::OnProgress() {
    if (status_.state != SlotState::Running) return;
    const qint64 elapsed = Now() - unitStartMs_;
    // Elapsed time as a share of the last passing unit's line time, capped at 99, with the divisor
    // at least 1 ms. With 20000 ms expected and 9000 ms elapsed this gives 45.
    const int progress =
        static_cast<int>(std::min<qint64>(99, elapsed * 100 / std::max<qint64>(1, expectedLineMs_)));
    // Whole steps of five: a tile needs no more, and the station's thread gets no flood.
    if (progress / 5 == status_.progress / 5) return;
    status_.progress = progress;
    Publish();
}

void SlotFlow::Publish() {
    // Running counts time left down to 0; Passed and Failed keep the 0 that Run set; every other
    // state shows -1.
    if (status_.state == SlotState::Running)
        status_.timeLeftMs = std::max<qint64>(0, expectedLineMs_ - (Now() - unitStartMs_));
    else if (status_.state != SlotState::Passed && status_.state != SlotState::Failed)
        status_.timeLeftMs = -1;
    // A slot that keeps waiting reports once, not at every try.
    const auto same = [](const SlotStatus& a, const SlotStatus& b) {
        // timeLeftMs is left out of the comparison, so a change in time left alone publishes
        // nothing.
        return a.state == b.state && a.phase == b.phase && a.progress == b.progress && a.label == b.label &&
               a.serial == b.serial && a.noteKey == b.noteKey && a.noteArgs == b.noteArgs &&
               a.last.outcome == b.last.outcome && a.last.recordId == b.last.recordId;
    };
    // The first call always publishes, since published_ starts empty.
    if (published_ && same(*published_, status_)) return;
    published_ = status_;
    if (hooks_.status) hooks_.status(status_);
}

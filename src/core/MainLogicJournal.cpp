// The write journal: where it lives, the open entries of the unit just detected, and what the
// desktop offers for them.
#include <QDir>

#include "core/MainLogic.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

QString MainLogic::JournalFolder() const {
    // A non-empty override wins. Otherwise the folder is derived from the backup folder.
    if (!JournalFolderOverride.isEmpty()) return JournalFolderOverride;
    return WriteJournal::BesideBackups(environment_.backupFolder);
}

// Without a detected config ID it returns an empty unit, without even listing damaged files.
// Damaged names are reported even when nothing is open. The device is read only if open entries
// exist, and an incomplete read returns the damaged names with no open entries. An entry matches
// when its serial, config ID and production number all agree with the device.
MainLogic::UnitJournal MainLogic::OpenEntriesOfDevice() {
    UnitJournal unit;
    if (shadow.DeviceConfigID == 0) return unit;
    const WriteJournal::Listing listing = WriteJournal(JournalFolder()).OpenEntries();
    unit.damaged = listing.damaged;
    if (listing.open.isEmpty()) return unit;
    // Detection knows only the device type; the serial and production numbers take a read.
    if (!reader.ReadDeviceValues().complete) return unit;
    const SlotTable<QString>& values = shadow.DeviceValues;
    const QString serial =
        WriteJournalRecorder::SerialOf(values[ParamCatalog::SystemAddress], values[ParamCatalog::OemCode],
                                       values[ParamCatalog::ProdGrp], shadow.DeviceConfigID);
    const QString production = ZrtUtils::ProductionNumberForField(values[ParamCatalog::ProductionNumber]);
    for (const JournalEntry& e : listing.open)
        if (e.SameUnit(serial, shadow.DeviceConfigID, production)) unit.open.append(e);
    return unit;
}

// Each damaged file gets its own box before the open entry is offered. Answering "No" to the
// rewrite offers a restore, but only when the entry names a backup.
void MainLogic::OfferJournalEntries() {
    const UnitJournal unit = OpenEntriesOfDevice();
    const int lang = language.ActLanguage;
    const QString title = Caption(QStringLiteral("msg.journal.title"), lang);
    for (const QString& name : unit.damaged)
        dialogs_.MsgBox(Caption(QStringLiteral("msg.journal.damaged"), lang).arg(name), MsgButtons::Ok,
                        MsgIcon::Warning, title);
    if (unit.open.isEmpty()) return;
    // The newest entry is the one that left the unit as it is now.
    const JournalEntry entry = unit.open.last();
    const QString backup =
        entry.backup.isEmpty() ? Caption(QStringLiteral("msg.journal.noBackup"), lang) : entry.backup;
    const QString told = Caption(QStringLiteral("msg.journal.open"), lang)
                             .arg(entry.id, entry.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  entry.phase, backup);
    if (dialogs_.MsgBox(
            told + QStringLiteral("\r\n\r\n") + Caption(QStringLiteral("msg.journal.askRewrite"), lang),
            MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes) {
        RewriteJournalPlan(entry);
        return;
    }
    if (entry.backup.isEmpty()) return;
    if (dialogs_.MsgBox(Caption(QStringLiteral("msg.journal.askRestore"), lang), MsgButtons::YesNo,
                        MsgIcon::Question, title) == MsgAnswer::Yes)
        RestoreJournalBackup(entry);
}

namespace {
// A write counts as completed only if its parameters were queued, nothing failed, and the
// read-back matched.
bool WriteCompleted(const WriteProcedure& writer) {
    return writer.ParametersQueued() && !writer.Failed() && !writer.ReadBackDiffered();
}
}  // namespace

// Values are applied by parameter name. Unknown names, whose ParamDef has an empty Name, and
// parameters this device lacks are skipped. DataConfigID is set to the detected device's ID before
// the write. An incomplete write leaves the entry open, so it is offered again at the next
// detection.
bool MainLogic::RewriteJournalPlan(const JournalEntry& entry) {
    for (const auto& [name, value] : entry.values) {
        const ParamDef& def = ParamCatalog::ByName(name);
        if (def.Name.isEmpty() || !shadow.ParamForDevice[def.Nr]) continue;
        shadow.ShadowValues[def.Nr] = value;
        shadow.ParamModified[def.Nr] = true;
    }
    shadow.DataConfigID = shadow.DeviceConfigID;
    RefreshViews();
    writer.cmdConfigWrite();
    if (!WriteCompleted(writer)) return false;
    return CloseJournalEntry(entry, QStringLiteral("rewritten"));
}

bool MainLogic::RestoreJournalBackup(const JournalEntry& entry) {
    // The backup goes through the normal loader, so the checksum verdict and the range check apply
    // before anything is written.
    if (!LoadConfigFile(entry.backup)) return false;
    writer.cmdConfigWrite();
    if (!WriteCompleted(writer)) return false;
    return CloseJournalEntry(entry, QStringLiteral("restored"));
}

bool MainLogic::CloseJournalEntry(const JournalEntry& entry, const QString& outcome) {
    // The entry is re-read by id, and only open and outcome are changed, so other fields stored
    // since the listing are kept. The result is false when that id is no longer found.
    const WriteJournal journal(JournalFolder());
    std::optional<JournalEntry> stored = journal.Find(entry.id);
    if (!stored) return false;
    stored->open = false;
    stored->outcome = outcome;
    return journal.Store(*stored, nullptr);
}

// velmora-cli and the write journal: `journal`, the check after detection, and resolving an entry.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRunner.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

namespace {
// Start time as ISO 8601 text, used in both the listing and the complaints.
QString Started(const JournalEntry& e) { return e.started.toString(Qt::ISODate); }
}  // namespace

// One complaint per damaged journal file name; the damaged files are only reported, never repaired
// or removed.
void CliRunner::ReportDamaged(const QStringList& names) {
    for (const QString& name : names)
        Complain(Caption(QStringLiteral("msg.journal.damaged"), language_).arg(name));
}

int CliRunner::Journal() {
    const WriteJournal journal(logic_.JournalFolder());
    if (!options_.resolveId.isEmpty()) {  // dismiss: nothing to do at the transmitter
        const std::optional<JournalEntry> entry = journal.Find(options_.resolveId);
        // An unknown id and an entry that is already closed get the same refusal.
        if (!entry || !entry->open) {
            Complain(Caption(QStringLiteral("cli.journal.unknown"), language_).arg(options_.resolveId));
            return kExitInputRefused;
        }
        // Dismissing only closes the entry with the outcome "dismissed"; a failure to record that
        // is a file error.
        if (!logic_.CloseJournalEntry(*entry, QStringLiteral("dismissed"))) return kExitFileUnusable;
        return kExitSuccess;
    }
    // Damaged files are reported first as complaints; the listing itself holds only the open
    // entries.
    const WriteJournal::Listing listing = journal.OpenEntries();
    ReportDamaged(listing.damaged);
    if (options_.json) {
        QJsonArray entries;
        for (const JournalEntry& e : listing.open)
            entries.append(QJsonObject{{QStringLiteral("id"), e.id},
                                       {QStringLiteral("serial"), e.serial},
                                       {QStringLiteral("configId"), e.configId},
                                       {QStringLiteral("phase"), e.phase},
                                       {QStringLiteral("started"), Started(e)}});
        out_ << QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson());
    } else {
        for (const JournalEntry& e : listing.open)
            out_ << QStringList{e.id, e.serial, QString::number(e.configId), e.phase, Started(e)}.join(u'\t')
                 << Qt::endl;
    }
    return kExitSuccess;
}

// Runs after detection. Only write and restore are blocked, read and info only get a warning, and
// every other command passes without looking at the journal.
int CliRunner::CheckJournal() {
    const CliOptions::Command command = options_.command;
    const bool writes = command == CliOptions::Command::Write || command == CliOptions::Command::Restore;
    if (!writes && command != CliOptions::Command::Read && command != CliOptions::Command::Info)
        return kExitSuccess;
    const MainLogic::UnitJournal unit = logic_.OpenEntriesOfDevice();
    ReportDamaged(unit.damaged);
    // While an entry is being resolved, it must be one of this device's open entries; otherwise
    // the command is refused, so a plan or backup is not sent to another unit.
    if (resolving_) {
        for (const JournalEntry& e : unit.open)
            if (e.id == resolving_->id) return kExitSuccess;
        Complain(Caption(QStringLiteral("cli.journal.otherUnit"), language_).arg(resolving_->id));
        return kExitInputRefused;
    }
    if (unit.open.isEmpty()) return kExitSuccess;
    // When several entries are open, the complaint names only the last one in the list.
    const JournalEntry& entry = unit.open.last();
    // --ignore-journal turns the block for write and restore into the same warning that read and
    // info get.
    if (writes && !options_.ignoreJournal) {
        Complain(Caption(QStringLiteral("cli.journal.blocked"), language_)
                     .arg(entry.id, entry.phase, Started(entry)));
        return kExitJournalOpen;
    }
    Complain(
        Caption(QStringLiteral("cli.journal.warning"), language_).arg(entry.id, entry.phase, Started(entry)));
    return kExitSuccess;
}

// Turns `journal --resolve ID rewrite|restore` into a restore of the entry's backup file or a
// write of its plan by rewriting options_; resolving_ then tells CheckJournal and FinishResolve
// which entry this is.
int CliRunner::PrepareResolve() {
    const std::optional<JournalEntry> entry = WriteJournal(logic_.JournalFolder()).Find(options_.resolveId);
    // Restore needs a backup path in the entry; without one the id is refused as unknown.
    if (!entry || !entry->open ||
        (options_.resolveAction == QLatin1String("restore") && entry->backup.isEmpty())) {
        Complain(Caption(QStringLiteral("cli.journal.unknown"), language_).arg(options_.resolveId));
        return kExitInputRefused;
    }
    if (options_.resolveAction == QLatin1String("restore")) {
        options_.command = CliOptions::Command::Restore;
        options_.file = entry->backup;
    } else {
        // The plan goes into the working copy as it was sent (Write() puts it there once the device
        // is read): it was checked when it was made, at its own level.
        options_.command = CliOptions::Command::Write;
    }
    resolving_ = entry;
    return kExitSuccess;
}

// Must only follow a successful PrepareResolve, since resolving_ is dereferenced. A failed command
// leaves the entry open and returns its own status.
int CliRunner::FinishResolve(int status) {
    if (status != kExitSuccess) return status;
    const QString outcome = options_.command == CliOptions::Command::Restore ? QStringLiteral("restored")
                                                                             : QStringLiteral("rewritten");
    return logic_.CloseJournalEntry(*resolving_, outcome) ? kExitSuccess : kExitFileUnusable;
}

// Puts the journalled plan into the working copy by parameter name. Names the catalogue does not
// know (empty Name) and parameters the device does not take are skipped without notice, and each
// value taken is marked modified so that it is sent.
void CliRunner::ApplyPlan(const JournalEntry& entry) {
    ShadowMemory& shadow = logic_.shadow;
    for (const auto& [name, value] : entry.values) {
        const ParamDef& def = ParamCatalog::ByName(name);
        if (def.Name.isEmpty() || !shadow.ParamForDevice[def.Nr]) continue;
        shadow.ShadowValues[def.Nr] = value;
        shadow.ParamModified[def.Nr] = true;
    }
}

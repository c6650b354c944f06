/*
 * Keeps a journal entry for each write: it is built from the write plan when the write starts,
 * created in the folder that the callback names, and stored again at each phase, each completed
 * block and the end. The folder is asked for anew at every store. An empty entry id marks a write
 * that has no stored entry, and then Update stores nothing, so the later events are harmless. The
 * start time comes from the injected now, or from the current time when none is given.
 */
#include "core/WriteJournalRecorder.h"

#include <QDir>

#include "files/ScdParser.h"
#include "files/ZrtUtils.h"
#include "lang/CaptionTable.h"

WriteJournalRecorder::WriteJournalRecorder(Dialogs& dialogs, const LanguageState& language,
                                           QString toolVersion, std::function<QString()> folder,
                                           std::function<QDateTime()> now)
    : dialogs_(dialogs),
      language_(language),
      toolVersion_(std::move(toolVersion)),
      folder_(std::move(folder)),
      now_(std::move(now)) {}

QString WriteJournalRecorder::SerialOf(const QString& systemAddress, const QString& oemCode,
                                       const QString& prodGrp, int configId) {
    // For example, an empty prodGrp gives an empty serial, even when the other two texts are set.
    if (systemAddress.isEmpty() || oemCode.isEmpty() || prodGrp.isEmpty()) return {};
    // The leading numbers of the three texts go into MakeSerialNumber; prodGrp also goes in as
    // text, along with configId.
    return ZrtUtils::MakeSerialNumber(static_cast<qint32>(LeadingNumber(systemAddress)),
                                      static_cast<int>(LeadingNumber(oemCode)),
                                      static_cast<int>(LeadingNumber(prodGrp)), prodGrp, configId)
        .text;
}

bool WriteJournalRecorder::WriteStarting(const WritePlan& plan) {
    // Starting from a fresh entry keeps lastBlock, outcome and open from leaking over from the
    // write before.
    entry_ = JournalEntry{};
    entry_.serial = SerialOf(plan.systemAddress, plan.oemCode, plan.prodGrp, plan.configId);
    entry_.configId = plan.configId;
    entry_.productionNumber = ZrtUtils::ProductionNumberForField(plan.productionNumber);
    entry_.systemAddress = plan.systemAddress;
    entry_.oemCode = plan.oemCode;
    entry_.prodGrp = plan.prodGrp;
    entry_.values = plan.values;
    entry_.blocks = plan.blocks;
    entry_.backup = plan.backup;
    entry_.started = now_ ? now_() : QDateTime::currentDateTime();
    entry_.toolVersion = toolVersion_;
    entry_.level = plan.level;
    entry_.phase = QString::fromLatin1(kStarted);

    WriteJournal journal(folder_());
    QString reason;
    if (journal.Create(entry_, &reason)) return true;
    // Clearing the id makes every later Update of this write a no-op.
    entry_.id.clear();
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.journal.folder"), lang)
                        .arg(QDir::toNativeSeparators(journal.Path()), reason),
                    MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.journal.folder.title"), lang));
    // False tells the caller that the write must not begin.
    return false;
}

void WriteJournalRecorder::PhaseReached(const QString& phase) {
    entry_.phase = phase;
    Update();
}

void WriteJournalRecorder::BlockCompleted(const QString& block) {
    entry_.lastBlock = block;
    Update();
}

void WriteJournalRecorder::WriteEnded(bool complete, const QString& outcome) {
    // Any end that is not complete leaves the entry open.
    entry_.open = !complete;
    entry_.outcome = outcome;
    Update();
}

void WriteJournalRecorder::Update() {
    if (entry_.id.isEmpty()) return;
    // A write under way is not stopped for its journal: the entry keeps the phase stored last, which
    // errs on the side of an open entry.
    WriteJournal(folder_()).Store(entry_, nullptr);
}

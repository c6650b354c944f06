// The busy lock around commands and transfers, and the check that a read is complete.

#include "core/CoreLogging.h"
#include "core/MainLogic.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"

namespace {
// The message names this many missing parameters and counts the rest.
constexpr int kNamedMissing = 5;

const char* OutcomeName(TransferOutcome outcome) {
    switch (outcome) {
        case TransferOutcome::PortLost:
            return "port lost";
        case TransferOutcome::TimedOut:
            return "timed out";
        case TransferOutcome::Refused:
            return "refused";
        case TransferOutcome::Missing:
            return "answers missing";
        case TransferOutcome::Complete:
            return "complete";
    }
    return "unknown";
}
}  // namespace

bool MainLogic::Busy() const { return commandDepth_ > 0 || engine.Busy(); }

bool MainLogic::RunCommand(const std::function<void()>& command, const char* name) {
    if (Busy()) {
        qCInfo(lcCore, "%s refused: busy", name);
        return false;
    }
    qCInfo(lcCore, "%s", name);
    ++commandDepth_;
    engine.ClearOutcome();
    UpdateBusy();
    command();
    --commandDepth_;
    UpdateBusy();
    return true;
}

void MainLogic::UpdateBusy() {
    const bool busy = Busy();
    // A command that ended with a time-out leaves no answering device behind it; every command
    // starts with a clean outcome, so the next one that gets its answers clears this again.
    if (!busy) deviceGone_ = engine.TimeoutOccurred();
    if (busy != busyShown_) {
        busyShown_ = busy;
        // However the transfers ended (a lost port included), the progress window goes with them,
        // before any message about how they ended.
        if (!busy) {
            qCInfo(lcCore, "transfers over: %s, %lld missing, %lld refused, %lld stray",
                   OutcomeName(engine.Outcome()), engine.MissingCount(), engine.RefusedCount(),
                   engine.StrayCount());
            events_.TransfersOver(!engine.TimeoutOccurred());
        }
        view_.BusyChanged(busy);
        view_.UpdateStatusBar();
    }
    if (!busy) CheckReadOutcome();
}

void MainLogic::cmdRead() {
    RunCommand(
        [this] {
            if (!ConfirmEditsMayGo(EditsAt::Reading)) return;
            const bool reads = !info.DeviceNotFound && portState.intComPort.IsSet();
            reader.cmdRead();
            readWatched_ = reads;
        },
        "read");
}

bool MainLogic::CheckReadOutcome() {
    if (!readWatched_ || Busy()) return true;
    readWatched_ = false;

    const QStringList missing = shadow.UnansweredParams();
    const int expected = shadow.DeviceParamCount();
    if (missing.isEmpty() && !engine.TimeoutOccurred()) return true;
    deviceGone_ = engine.TimeoutOccurred();
    view_.UpdateStatusBar();
    if (!ReportIncompleteReads) return false;

    const int lang = language.ActLanguage;
    if (expected > 0 && missing.size() == expected) {
        // Not one parameter came: a list of every name would only hide that.
        dialogs_.MsgBox(Caption(QStringLiteral("msg.read.noAnswer.text"), lang), MsgButtons::Ok,
                        MsgIcon::Critical, Caption(QStringLiteral("msg.read.noAnswer.title"), lang));
        return false;
    }
    QString names = missing.mid(0, kNamedMissing).join(QStringLiteral(", "));
    if (missing.size() > kNamedMissing) names += QStringLiteral(" (+%1)").arg(missing.size() - kNamedMissing);
    if (missing.isEmpty()) names = QStringLiteral("-");  // only the information after them was lost
    dialogs_.MsgBox(Caption(QStringLiteral("msg.readIncomplete.text"), lang)
                        .arg(expected - missing.size())
                        .arg(expected)
                        .arg(names),
                    MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.readIncomplete.title"), lang));
    return false;
}

bool MainLogic::ConfirmDiscardEdits() {
    const int edits = overview.UnsavedEdits();
    if (edits == 0) return true;
    const int lang = language.ActLanguage;
    return dialogs_.MsgBox(Caption(QStringLiteral("msg.discardEdits.text"), lang).arg(edits),
                           MsgButtons::YesNo, MsgIcon::Question,
                           Caption(QStringLiteral("msg.discardEdits.title"), lang)) == MsgAnswer::Yes;
}

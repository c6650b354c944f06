// Edits are never lost without a question: before a command empties the working copy.
#include "core/MainLogic.h"
#include "lang/CaptionTable.h"

namespace {

QString CommandKey(MainLogic::EditsAt command) {
    switch (command) {
        case MainLogic::EditsAt::Closing:
            return QStringLiteral("edits.closing");
        case MainLogic::EditsAt::ChoosingPort:
            return QStringLiteral("edits.choosingPort");
        case MainLogic::EditsAt::Redetecting:
            return QStringLiteral("edits.redetecting");
        case MainLogic::EditsAt::OpeningFile:
            return QStringLiteral("edits.openingFile");
        case MainLogic::EditsAt::Reading:
            return QStringLiteral("edits.reading");
    }
    return {};
}

}  // namespace

bool MainLogic::ConfirmEditsMayGo(EditsAt command) {
    const int edits = overview.UnsavedEdits();
    if (edits == 0) return true;
    const int lang = language.ActLanguage;
    const bool save = SaveFits();
    const QString key =
        save ? QStringLiteral("msg.unsavedEdits.save") : QStringLiteral("msg.unsavedEdits.noSave");
    const MsgAnswer answer =
        dialogs_.MsgBox(Caption(key, lang).arg(edits).arg(Caption(CommandKey(command), lang)),
                        save ? MsgButtons::SaveDiscardCancel : MsgButtons::DiscardCancel, MsgIcon::Warning,
                        Caption(QStringLiteral("msg.discardEdits.title"), lang));
    if (answer == MsgAnswer::Discard) return true;
    if (answer == MsgAnswer::Save && save) return WriteEditsFirst();
    return false;
}

// A write can reach the device: the port is usable, the device was detected and still answers,
// and no transfer is under way.
bool MainLogic::SaveFits() const {
    return !engine.Busy() && portState.intComPort.IsSet() && portState.ZRTPortFound && !info.DeviceNotFound &&
           !deviceGone_ && shadow.DeviceConfigID > 0;
}

// The write the "write" button starts, preview and backup included; the command asked for goes on
// only when it left no edit unwritten (a cancelled preview, a failure or a value the device did not
// keep leaves it marked, and the write has said why).
bool MainLogic::WriteEditsFirst() {
    ++commandDepth_;
    engine.ClearOutcome();
    UpdateBusy();
    writer.cmdConfigWrite();
    --commandDepth_;
    UpdateBusy();
    return overview.UnsavedEdits() == 0;
}

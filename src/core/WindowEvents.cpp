#include "core/WindowEvents.h"

#include "lang/CaptionTable.h"
#include "link/FrameCodec.h"

WindowEvents::WindowEvents(MainView& view, ControlTexts& controls, Dialogs& dialogs,
                           const LanguageState& language, const UserLevelState& level,
                           DeviceResponses& responses)
    : view_(view),
      controls_(controls),
      dialogs_(dialogs),
      language_(language),
      level_(level),
      responses_(responses) {}

// --- The engine -----------------------------------------------------------------------------------

void WindowEvents::PacketSending(const QByteArray& packet, int attempt) {
    // In hex: the raw packet bytes are mostly control characters that a text box cannot show.
    const QString prefix =
        attempt <= 1 ? QStringLiteral("TxSend: ") : QStringLiteral("TxRetry %1: ").arg(attempt - 1);
    view_.SetDebugText(prefix + QString::fromLatin1(BytesToHex(packet)));
}

void WindowEvents::FrameWritten(const QByteArray& frame) { view_.AddToTerminal(frame); }

void WindowEvents::PacketSent(const QByteArray& packet) {
    view_.AddContactDump(packet, QStringLiteral("Transmit"));
}

void WindowEvents::ResponseArrived(const QByteArray& packet) {
    responses_.ProcessResponse(packet);
    view_.ShadowToGui();
    view_.ShadowToDip();
    view_.ShadowToTable();
}

void WindowEvents::PacketReceived(const QByteArray& packet, ReceivedKind kind) {
    if (kind == ReceivedKind::BadCheck)
        view_.SetDebugText(QStringLiteral("RxBadCheck: ") + QString::fromLatin1(BytesToHex(packet)));
    if (kind == ReceivedKind::Stray)
        view_.SetDebugText(QStringLiteral("RxStray: ") + QString::fromLatin1(BytesToHex(packet)));
    if (level_.blnAuthLevel >= 50) view_.AddContactDump(packet, QStringLiteral("Receive"));
}

void WindowEvents::TransferEnding(ProgressState& progress) {
    progress.lblText = Caption(QStringLiteral("progress.ready"), language_.ActLanguage);
}

void WindowEvents::ManualResetNote(bool shown) {
    view_.SetControlVisible(QStringLiteral("frmContact.Label1"), shown);
}

void WindowEvents::TimedOut() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.timeout.text"), lang), MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.timeout.title"), lang));
}

// --- The device procedures ------------------------------------------------------------------------

QString WindowEvents::ControlOf(DeviceField field) {
    switch (field) {
        case DeviceField::Source:
            return QStringLiteral("txtSource");
        case DeviceField::VersionNumber:
            return QStringLiteral("lblInfo(1)");
        case DeviceField::CompilationDate:
            return QStringLiteral("lblInfo(2)");
        case DeviceField::HardwarePlatform:
            return QStringLiteral("lblInfo(3)");
        case DeviceField::OperatingTime:
            return QStringLiteral("lblInfo(4)");
        case DeviceField::OperatingHours:
            return QStringLiteral("lblOpHours");
        case DeviceField::InterpreterNumber:
            return QStringLiteral("lblInfo(5)");
        case DeviceField::InterpreterName:
            return QStringLiteral("lblInfo(6)");
        case DeviceField::InterpreterDate:
            return QStringLiteral("lblInfo(7)");
        case DeviceField::ConfigId:
            return QStringLiteral("lblcfid");
        case DeviceField::DeviceFlags:
            return QStringLiteral("ConfigFileIDLabel");
    }
    return {};
}

void WindowEvents::DeviceFieldChanged(DeviceField field, const QString& text) {
    controls_.SetText(ControlOf(field), text);
}

void WindowEvents::DeviceCommandsEnabled(bool enabled) {
    for (const char* name :
         {"cmdRead", "cmdConfigWrite", "CmdClearFileData", "cmdFileOpen", "cmdSicherung", "cmdResetMe"})
        view_.SetControlEnabled(QString::fromLatin1(name), enabled);
}

void WindowEvents::DeviceNotDetected() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.deviceNotDetected.text"), lang), MsgButtons::Ok,
                    MsgIcon::None, Caption(QStringLiteral("msg.deviceNotDetected.title"), lang));
}

void WindowEvents::NoPortSelected() {
    const int lang = language_.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.read.noPort.text"), lang), MsgButtons::Ok,
                    MsgIcon::Information, Caption(QStringLiteral("msg.read.noPort.title"), lang));
}

void WindowEvents::FileVerdictHidden() {
    controls_.SetVisible(QStringLiteral("lblCRC"), false);
    controls_.SetVisible(QStringLiteral("ConfigFileIDLabel"), false);
}

void WindowEvents::LoadedFileLocked() {
    for (const char* name :
         {"lblI", "lblD", "lblF", "lblConfigFileName", "lblConfigFileInfo", "ConfigFileIDLabel", "lblCRC"})
        controls_.SetVisible(QString::fromLatin1(name), false);
}

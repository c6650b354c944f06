#include "core/CoreLogging.h"
#include "core/MainLogic.h"
#include "lang/CaptionTable.h"

namespace {
// Between opening the port and detection: a transmitter powered up by the port's DTR line boots.
constexpr qint64 kPowerUpMs = 1000;
}  // namespace

// Where the port was refused for lack of rights, "in use" would send the user looking for another
// program: say who may open the device and how to become one of them.
bool MainLogic::OpenPort() {
    if (link.OpenPort()) {
        qCInfo(lcCore, "port %s opened", qUtf8Printable(portState.intComPort.Display()));
        return true;
    }
    qCInfo(lcCore, "port %s cannot be opened: %s%s", qUtf8Printable(portState.intComPort.Display()),
           qUtf8Printable(port_.errorString()), port_.accessDenied() ? " (access denied)" : "");
    const int lang = language.ActLanguage;
    QString text = Caption(QStringLiteral("msg.openPort.text"), lang).arg(portState.intComPort.Display());
    if (portState.intComPort.IsSet() && port_.accessDenied()) {
        const QString group = port_.deviceGroup();
        const QString hint =
            group.isEmpty()
                ? Caption(QStringLiteral("msg.openPort.permissionNoGroup"), lang).arg(port_.devicePath())
                : Caption(QStringLiteral("msg.openPort.permission"), lang).arg(port_.devicePath(), group);
        text += QStringLiteral("\r\n\r\n") + hint;
    }
    dialogs_.MsgBox(text, MsgButtons::Ok, MsgIcon::Critical,
                    Caption(QStringLiteral("msg.openPort.title"), lang));
    return false;
}

void MainLogic::BuildComMenu() {
    comEntries = lister_.GetComPortList();
    checkedComEntry = -1;
    view_.ComMenuChanged();
}

void MainLogic::ReselectLastPort() {
    if (!portState.LastComPort.IsSet()) return;
    for (int i = 0; i < comEntries.size(); ++i) {
        const PortId candidate = comEntries[i].Id();
        const bool sameCom = candidate.IsComName() && portState.LastComPort.IsComName() &&
                             candidate.ComNumber() == portState.LastComPort.ComNumber();
        if (sameCom || candidate == portState.LastComPort) {
            ChooseComEntryNow(i);
            return;
        }
    }
}

void MainLogic::DisconnectEntry(int index) {
    Q_UNUSED(index);
    checkedComEntry = -1;
    controls_.SetText(QStringLiteral("lblComPort"),
                      Caption(QStringLiteral("port.noPort"), language.ActLanguage));
    portState.intComPort = PortId();
    portState.ZRTPortFound = false;
    link.ClosePort();
    view_.UpdateStatusBar();
    view_.ComMenuChanged();
    WriteSettingsFile();
}

void MainLogic::ChooseComEntry(int index) {
    RunCommand([this, index] { ChooseComEntryNow(index); }, "choose port");
}

void MainLogic::ChooseComEntryNow(int index) {
    if (index < 0 || index >= comEntries.size()) return;
    if (index == checkedComEntry) {
        DisconnectEntry(index);
        return;
    }
    const PortEntry entry = comEntries[index];
    if (!entry.Selectable()) return;
    if (entry.name.isEmpty()) {
        dialogs_.MsgBox(Caption(QStringLiteral("port.invalid"), language.ActLanguage) + entry.Caption(),
                        MsgButtons::Ok, MsgIcon::Warning, QString());
        return;
    }
    // A new connection starts from an empty working copy.
    if (!ConfirmEditsMayGo(EditsAt::ChoosingPort)) return;
    link.ClosePort();
    // Not usable until it is open: the status bar must not say "Connected" while an open failure is shown.
    portState.ZRTPortFound = false;
    deviceGone_ = false;
    engine.ClearOutcome();
    portState.intComPort = entry.Id();
    clock_.WaitMs(50);
    if (!OpenPort()) {
        controls_.SetText(QStringLiteral("lblComPort"),
                          Caption(QStringLiteral("port.noPort"), language.ActLanguage));
        portState.intComPort = PortId();
        portState.ZRTPortFound = false;
        checkedComEntry = -1;
        view_.UpdateStatusBar();
        view_.ComMenuChanged();
        return;
    }
    // A note in the status bar instead of a box to close; the transmitter, powered up by the port's
    // DTR line, gets the time to boot that the box used to give it.
    view_.StatusMessage(
        Caption(QStringLiteral("status.connectedTo"), language.ActLanguage).arg(entry.Caption()));
    controls_.SetText(QStringLiteral("lblComPort"), entry.Caption());
    portState.ZRTPortFound = true;
    WriteSettingsFile();
    clock_.WaitMs(kPowerUpMs);
    ConnectFollowUp();
    checkedComEntry = index;
    view_.ComMenuChanged();
    if (OffersJournalEntries) OfferJournalEntries();
}

void MainLogic::ConnectFollowUp() {
    ClearFileData();
    controls_.SetText(QStringLiteral("ConfigFileIDLabel"), shadow.SetParamDeviceFlags());
    ApplyUserLevel();
    shadow.UpdateParamEnabled();
    shadow.LoadParamTexts(language.ActLanguage);
    detection.DetectDevice();
    view_.ShadowToGui();
    view_.ShadowToDip();
    view_.UpdateStatusBar();
}

void MainLogic::PortFailed() {
    const bool wasUsable = portState.ZRTPortFound || portState.intComPort.IsSet();
    const QString portName = portState.intComPort.Display();
    engine.PortLost();
    portState.intComPort = PortId();
    portState.ZRTPortFound = false;
    checkedComEntry = -1;
    link.ClosePort();
    controls_.SetText(QStringLiteral("lblComPort"),
                      Caption(QStringLiteral("port.noPort"), language.ActLanguage));
    view_.UpdateStatusBar();
    view_.ComMenuChanged();
    if (!wasUsable) return;
    const int lang = language.ActLanguage;
    dialogs_.MsgBox(Caption(QStringLiteral("msg.portLost.text"), lang).arg(portName), MsgButtons::Ok,
                    MsgIcon::Critical, Caption(QStringLiteral("msg.portLost.title"), lang));
}

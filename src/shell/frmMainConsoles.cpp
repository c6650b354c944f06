// The main window's DIP view, report export, About box and its two diagnostic windows.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QPushButton>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "core/AboutText.h"
#include "core/ContactLog.h"
#include "core/MainLogic.h"
#include "files/DipSwitch.h"
#include "files/ReportExport.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"
#include "shell/DipView.h"
#include "shell/QtDialogs.h"
#include "shell/frmMain.h"

namespace {

// Category for this file's log output; here only a report export that fails writes to it.
Q_LOGGING_CATEGORY(lcConsoles, "velmora.shell.consoles")

}  // namespace

// Wires the terminal's keys, the packet console's two buttons and the default report prompt; it
// dereferences terminal_ and contact_, so both windows must exist before it runs.
void frmMain::ConnectConsoles() {
    terminal_->SetKeyHandler([this](char typed) {
        // Each typed character goes out as one byte, but only while a logic is attached and its
        // port is open; otherwise the key is dropped.
        if (logic_ && logic_->port().isOpen()) logic_->port().write(QByteArray(1, typed));
    });
    connect(contact_->cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    // The reset button is ignored until Attach has supplied a logic.
    connect(contact_->ResetButton, &QPushButton::clicked, this, [this] {
        if (logic_) logic_->link.ResetDevice();
    });
    // The default prompt; a test can replace askReportPath, and cmdGenReport_Click does nothing
    // while it is empty.
    askReportPath = [this](const QString& filter) {
        // The dialog asks before an existing file is overwritten.
        return AskSavePath(this, filter, QString());
    };
}

// --- DIP switches -------------------------------------------------------------------------------

void frmMain::ShadowToDip() {
    if (!logic_) return;
    // The system address is kept as text in the shadow values, so it is turned into a number
    // before the switches are drawn.
    DrawDip(pbxDip, DipValueFromText(logic_->shadow.ShadowValues[ParamCatalog::SystemAddress]));
}

void frmMain::DrawDip(DipView* box, qint64 v) {
    const DipPlan plan = box->Draw(v);
    // The byte labels change only when the drawing yields low bits, a logic is attached and the
    // level shows them; in every other case ValueLow and ValueHigh keep their old text.
    if (plan.lowBits.isEmpty() || !logic_ || !DipLabelsShown(logic_->level.blnAuthLevel)) return;
    // The labels are set by name through the core's controls rather than directly, so the core
    // records what they show.
    logic_->controls().SetText(QStringLiteral("ValueLow"), DipByteLabel(plan.lowBits));
    logic_->controls().SetText(QStringLiteral("ValueHigh"), DipByteLabel(plan.highBits));
}

// --- Report and About box -----------------------------------------------------------------------

void frmMain::cmdGenReport_Click() {
    if (!logic_ || !askReportPath) return;
    const QString filter = Caption(QStringLiteral("file.filterReport"), logic_->language.ActLanguage);
    // The name asked for goes through SavePathFor with the same filter; an empty result, as from a
    // cancelled dialog, ends the click without writing.
    const QString path = logic_->SavePathFor(askReportPath(filter), filter);
    if (path.isEmpty()) return;
    // A failed export ends without a message; it never leaves a half-written file.
    QString error;
    // ConfirmSaved runs only after a successful write.
    if (WriteReportFile(path, logic_->language.ActLanguage, &error))
        logic_->ConfirmSaved(path);
    else
        qCWarning(lcConsoles) << "report not written:" << path << error;
}

// Gathers what the About text needs; with no logic attached the text is empty.
QString frmMain::AboutBoxText() const {
    if (!logic_) return QString();
    AboutInfo info;
    info.MetaInfo2 = logic_->meta.MetaInfo2;
    info.MetaInfo3 = logic_->meta.MetaInfo3;
    info.WinVer = WinVer;
    // The processor width is worked out from the process environment as a list of strings.
    info.processorBits = GetProcessorBits(QProcessEnvironment::systemEnvironment().toStringList());
    // The language line is copied from the Tools tab label as it shows at this moment.
    info.lblSprache = lblSprache->text();
    info.systemLocale = logic_->systemLocale().name();
    info.intComPort = logic_->portState.intComPort.Display();
    info.DataConfigID = logic_->shadow.DataConfigID;
    return AboutText(info, logic_->language.ActLanguage);
}

void frmMain::mnuHelp_Click() {
    if (!logic_) return;
    // An OK-only box with no icon, titled in the current language.
    logic_->dialogs().MsgBox(AboutBoxText(), MsgButtons::Ok, MsgIcon::None,
                             AboutTitle(logic_->language.ActLanguage));
}

// --- Terminal and packet console ----------------------------------------------------------------

void frmMain::AddToTerminal(const QByteArray& text) { terminal_->AddToTerminal(text); }
// Clearing reuses each window's double-click handler, so a clear from the core does the same as a
// user's double-click.
void frmMain::ClearTerminal() { terminal_->txtTerminal_DblClick(); }
void frmMain::AddContactDump(const QByteArray& packet, const QString& direction) {
    contact_->AddContactDump(packet, direction);
}
void frmMain::ClearContactLog() { contact_->txtLog_DblClick(); }

void frmMain::cmdSend_Click() {
    if (!logic_) return;
    // A field that is no hexadecimal number would go out as 0: nothing is sent then.
    if (!contact_->FieldsAreHex(logic_->dialogs(), logic_->language.ActLanguage)) return;
    QByteArray payload;
    // Each data field becomes one byte in field order; the check above has already refused any
    // field that is not hexadecimal.
    for (QLineEdit* field : contact_->txtData) payload.append(static_cast<char>(HexByteField(field->text())));
    // Type and subindex are parsed as bytes, while the index goes through its own parser.
    logic_->engine.SendPacket(HexByteField(contact_->txtType->text()),
                              HexIndexField(contact_->txtIndex->text()),
                              HexByteField(contact_->txtSubindex->text()), payload);
    // The packet is handed to the engine first, and the engine is started only afterwards.
    logic_->engine.Start();
}

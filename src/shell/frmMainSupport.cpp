// Help menu: the port doctor's findings and the support bundle, beside the About box.

#include <QDir>
#include <QFileInfo>

#include "consoles/CaptionApplier.h"
#include "core/MainLogic.h"
#include "files/BackupFolder.h"
#include "files/SettingsFile.h"
#include "lang/CaptionTable.h"
#include "ports/QtSerialPortAdapter.h"
#include "records/RecordsConfig.h"
#include "shell/DiagnosticsDialog.h"
#include "shell/QtDialogs.h"
#include "shell/frmMain.h"
#include "support/BundleParts.h"
#include "support/Doctor.h"
#include "support/SessionLog.h"
#include "support/SupportBundle.h"

namespace {

// The ports the system lists (device paths, COM names); the simulated transmitter is no port.
bool SystemPort(const PortEntry& entry) {
    // An absolute path such as a device file, or a name starting with COM, counts as a system
    // port; any other entry is left out of the examination.
    return QFileInfo(entry.name).isAbsolute() || entry.name.startsWith(QLatin1String("COM"));
}

}  // namespace

void frmMain::ConnectSupport() {
    diagnostics_ = new DiagnosticsDialog(this);
    connect(mnuDiagnostics, &QAction::triggered, this, [this] { mnuDiagnostics_Click(); });
    connect(mnuSupportBundle, &QAction::triggered, this, [this] { mnuSupportBundle_Click(); });
    // Each run builds its own serial adapter and Doctor on the core's clock. logic_ is used
    // without a check here, so callers must make sure it exists.
    runDoctor = [this](const QStringList& names) {
        QtSerialPortAdapter port;
        Doctor doctor(port, logic_->clock());
        return doctor.Examine(names);
    };
    // The proposed file name is made from the current date and time; a cancelled dialog gives an
    // empty path.
    askBundlePath = [this](const QString& filter) {
        return AskSavePath(this, filter, DefaultBundleName(QDateTime::currentDateTime()));
    };
}

QList<PortDiagnosis> frmMain::ExaminePorts() {
    QStringList names;
    for (const PortEntry& entry : logic_->comEntries)
        if (SystemPort(entry)) names.append(entry.name);
    // The port in use is examined too: it is let go for the time of the check and connected again.
    const int connected = logic_->checkedComEntry;
    // A negative index means no entry is checked. value() returns a default entry for an index
    // outside the list, which SystemPort can then test.
    const bool release = connected >= 0 && SystemPort(logic_->comEntries.value(connected));
    if (release) logic_->ChooseComEntry(connected);
    // Without a runDoctor the list is empty, and the diagnostics window then shows the no-ports
    // caption instead of a report.
    const QList<PortDiagnosis> diagnoses = runDoctor ? runDoctor(names) : QList<PortDiagnosis>{};
    // The port is connected again only after the doctor has finished, so the check never competes
    // with the open connection.
    if (release) logic_->ChooseComEntry(connected);
    return diagnoses;
}

void frmMain::mnuDiagnostics_Click() {
    if (!logic_ || logic_->Busy()) return;
    const int lang = logic_->language.ActLanguage;
    StatusMessage(Caption(QStringLiteral("doctor.checking"), lang));
    const QList<PortDiagnosis> diagnoses = ExaminePorts();
    StatusMessage(QString());
    // Captions are applied on every opening, so a language chosen since the last time is shown.
    ApplyCaptions(diagnostics_, QStringLiteral("frmDiagnostics"), lang);
    diagnostics_->SetReport(diagnoses.isEmpty() ? Caption(QStringLiteral("port.noPorts"), lang)
                                                : DoctorText(diagnoses, lang));
    diagnostics_->show();
    diagnostics_->raise();
}

void frmMain::mnuSupportBundle_Click() {
    // Nothing is written when the core is busy, when there is no path prompt, or when the user
    // cancels the dialog.
    if (!logic_ || logic_->Busy() || !askBundlePath) return;
    const int lang = logic_->language.ActLanguage;
    const QString path = askBundlePath(Caption(QStringLiteral("bundle.filter"), lang));
    if (path.isEmpty()) return;

    // The data folder holds journal/, backups/ and logs/ side by side.
    const QString dataFolder = QFileInfo(logic_->JournalFolder()).absolutePath();
    BundleSources sources;
    sources.logFolder = QDir(dataFolder).filePath(QStringLiteral("logs"));
    sources.versions = VersionsText(QStringLiteral("velmora"));
    sources.settings = ReadSettingsBytes(logic_->SettingsPath());
    // The ports are examined again here, including the short release of the connected port, so the
    // bundle always holds a fresh finding.
    sources.doctorJson = DoctorJson(ExaminePorts(), lang).toJson();
    // The unit last detected, as the backups name it, when it has been read.
    if (logic_->shadow.DeviceConfigID != 0) {
        // The serial is looked up only for a device that has been read; a lookup that finds
        // nothing leaves sources.serial empty.
        const auto serial =
            MainLogic::SerialNumberOf(logic_->shadow.DeviceValues, logic_->shadow.DeviceConfigID);
        if (serial) sources.serial = BackupFolder::UnitOf(serial->text, logic_->shadow.DeviceConfigID);
    }
    sources.backupFolder = QDir(dataFolder).filePath(QStringLiteral("backups"));
    sources.journalFolder = logic_->JournalFolder();
    // Records are added only when a unit name was found, because they are looked up per unit.
    if (!sources.serial.isEmpty())
        sources.recordsJson =
            UnitRecordsJson(dataFolder, CentralRecordsUrl(QString(), GetSettingsFolder()), sources.serial);
    sources.passwords = logic_->passwords;

    QString error;
    // A failed write reports the path together with the error text filled in by WriteBundle.
    if (WriteBundle(path, CollectBundle(sources), &error)) {
        logic_->dialogs().MsgBox(Caption(QStringLiteral("bundle.written"), lang).arg(path), MsgButtons::Ok,
                                 MsgIcon::Information, Caption(QStringLiteral("bundle.title"), lang));
    } else {
        logic_->dialogs().MsgBox(Caption(QStringLiteral("bundle.failed"), lang).arg(path, error),
                                 MsgButtons::Ok, MsgIcon::Critical,
                                 Caption(QStringLiteral("bundle.title"), lang));
    }
}

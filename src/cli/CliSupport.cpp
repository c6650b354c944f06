// doctor: what the system and the line say about each serial port, with advice; bundle: one zip file
// with what a bug report needs.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRunner.h"
#include "files/BackupFolder.h"
#include "files/SettingsFile.h"
#include "files/WriteJournal.h"
#include "lang/CaptionTable.h"
#include "records/RecordsConfig.h"
#include "support/BundleParts.h"
#include "support/Doctor.h"
#include "support/SessionLog.h"
#include "support/SupportBundle.h"

// Uses the port named in the options, or else every port the lister reports; with neither, Examine
// gets an empty list. The sysfs root from the options replaces the setup's default only when it is
// not empty.
QList<PortDiagnosis> CliRunner::ExaminePorts() {
    QStringList names;
    if (options_.HasPort()) {
        names.append(Entry().name);
    } else {
        for (const PortEntry& entry : lister_.GetComPortList()) names.append(entry.name);
    }
    DoctorSetup setup;
    if (!options_.sysfsRoot.isEmpty()) setup.sysfsRoot = options_.sysfsRoot;
    // The `class` keyword is needed because the member function CliRunner::Doctor hides the type
    // name inside this class.
    class Doctor doctor(logic_.port(), clock_, setup);
    return doctor.Examine(names);
}

int CliRunner::Doctor() {
    const QList<PortDiagnosis> diagnoses = ExaminePorts();
    // The complaint does not stop the run: the empty report is still printed, and the exit code
    // below becomes kExitNoDevice.
    if (diagnoses.isEmpty()) Complain(Caption(QStringLiteral("port.noPorts"), language_));
    if (options_.json)
        out_ << QString::fromUtf8(DoctorJson(diagnoses, language_).toJson());
    else
        out_ << DoctorText(diagnoses, language_);
    // Success needs at least one port and every port opened; two ports with one that failed to
    // open give kExitNoDevice.
    return !diagnoses.isEmpty() && EveryPortOpened(diagnoses) ? kExitSuccess : kExitNoDevice;
}

int CliRunner::Bundle() {
    const QString backupFolder = BackupFolder(options_.backupFolder).Path();
    BundleSources sources;
    sources.logFolder = SessionLog::FolderBesideBackups(backupFolder);
    sources.versions = VersionsText(QStringLiteral("velmora-cli"));
    const QString settingsFile =
        options_.settingsFile.isEmpty() ? GetSettingsPath(GetSettingsFolder()) : options_.settingsFile;
    sources.settings = ReadSettingsBytes(settingsFile);
    // The bundle runs the same port examination as doctor, so its JSON is included even when no
    // port is found.
    sources.doctorJson = DoctorJson(ExaminePorts(), language_).toJson();
    sources.serial = options_.serial;
    sources.backupFolder = backupFolder;
    sources.journalFolder =
        options_.journalFolder.isEmpty() ? WriteJournal::BesideBackups(backupFolder) : options_.journalFolder;
    sources.passwords = logic_.passwords;
    // Unit records are fetched only when a serial is given. They are looked up in the folder that
    // holds the backup folder, because absolutePath drops the last path component.
    if (!sources.serial.isEmpty())
        sources.recordsJson =
            UnitRecordsJson(QFileInfo(backupFolder).absolutePath(),
                            CentralRecordsUrl(options_.recordsUrl, GetSettingsFolder()), sources.serial);

    const QList<ZipMember> members = CollectBundle(sources);
    // Without a file option, the name comes from the current time; a relative name is resolved
    // against the working directory, and the absolute path is what gets reported.
    const QString path =
        QFileInfo(options_.file.isEmpty() ? DefaultBundleName(QDateTime::currentDateTime()) : options_.file)
            .absoluteFilePath();
    QString error;
    // When the write fails, nothing is listed and the path and error go to the complaint instead.
    if (!WriteBundle(path, members, &error)) {
        Complain(Caption(QStringLiteral("bundle.failed"), language_).arg(path, error));
        return kExitFileUnusable;
    }
    if (options_.json) {
        QJsonArray list;
        for (const ZipMember& m : members)
            list.append(
                QJsonObject{{QStringLiteral("name"), m.name}, {QStringLiteral("size"), m.data.size()}});
        out_ << QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("members"), list}})
                .toJson());
    } else {
        for (const ZipMember& m : members) out_ << m.name << QLatin1Char('\t') << m.data.size() << Qt::endl;
    }
    // The confirmation goes to err_, so out_ carries only the member list or the JSON.
    err_ << QStringLiteral("velmora-cli: ") << Caption(QStringLiteral("bundle.written"), language_).arg(path)
         << Qt::endl;
    return kExitSuccess;
}

/*
 * Diagnoses serial ports one after another through a single shared port object. For each name it
 * closes and renames the port, reads the system's facts about the device, finds the group that
 * owns it and whether the user belongs to it, and tries to open it. Only a port that opens has its
 * round trip measured, and it is closed again afterwards. The free functions turn a list of
 * diagnoses into JSON or text and tell whether every port opened.
 */
#include "support/Doctor.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "ports/DeviceFileGroup.h"
#include "support/UserGroups.h"

Doctor::Doctor(SerialPort& port, Clock& clock, DoctorSetup setup)
    : port_(port), clock_(clock), setup_(std::move(setup)) {
    // With no membership check supplied, the real user's groups are asked through UserInGroup.
    if (!setup_.userInGroup) setup_.userInGroup = UserInGroup;
}

PortDiagnosis Doctor::Examine(const QString& name) {
    PortDiagnosis d;
    d.name = name;
    // The same port object serves each name in turn, so whatever the previous name left open is
    // closed before the port is renamed.
    port_.close();
    port_.setPortName(name);
    // A path as given is the device file; a bare name is the port's to resolve.
    const QString path = QFileInfo(name).isAbsolute() ? name : port_.devicePath();
    d.system = ReadSysfsPort(path, setup_.sysfsRoot);
    d.access.group = port_.deviceGroup();
    // When the port reports no group, the device file's own group is looked up instead, but only
    // for an absolute path.
    if (d.access.group.isEmpty() && QFileInfo(path).isAbsolute()) d.access.group = DeviceFileGroup(path);
    // Membership is asked only for a known group; otherwise userInGroup stays empty.
    if (!d.access.group.isEmpty()) d.access.userInGroup = setup_.userInGroup(d.access.group);

    d.access.opened = port_.open();
    // A port that does not open is not measured; the diagnosis returns with the refusal and the
    // system's reason.
    if (!d.access.opened) {
        d.access.denied = port_.accessDenied();
        d.access.error = port_.errorString();
        return d;
    }
    d.roundTrip = MeasureRoundTrip(port_, clock_, setup_.requests);
    port_.close();
    return d;
}

QList<PortDiagnosis> Doctor::Examine(const QStringList& names) {
    QList<PortDiagnosis> diagnoses;
    // An empty list gives an empty result.
    for (const QString& name : names) diagnoses.append(Examine(name));
    return diagnoses;
}

QJsonDocument DoctorJson(const QList<PortDiagnosis>& diagnoses, int language) {
    QJsonArray ports;
    for (const PortDiagnosis& d : diagnoses) ports.append(DiagnosisJson(d, language));
    return QJsonDocument(QJsonObject{{QStringLiteral("ports"), ports}});
}

QString DoctorText(const QList<PortDiagnosis>& diagnoses, int language) {
    QStringList parts;
    for (const PortDiagnosis& d : diagnoses) parts.append(DiagnosisText(d, language));
    return parts.join(QLatin1Char('\n'));
}

// all_of is true for an empty list, so examining no ports counts as every port having opened.
bool EveryPortOpened(const QList<PortDiagnosis>& diagnoses) {
    return std::all_of(diagnoses.cbegin(), diagnoses.cend(),
                       [](const PortDiagnosis& d) { return d.access.opened; });
}

#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "support/RoundTripProbe.h"
#include "support/SysfsPort.h"

// Whether the port could be opened, and who may open it.
struct PortAccess {
    QString group;                    // the group that owns the device file; empty where none
    std::optional<bool> userInGroup;  // nothing where it cannot be told
    bool opened = false;
    bool denied = false;  // the system refused access (no permission, or held by another program)
    QString error;        // the system's reason when it did not open
};

// What the doctor found about one port.
struct PortDiagnosis {
    QString name;  // as given or listed: a device path, or the simulated transmitter
    SysfsPort system;
    PortAccess access;
    std::optional<RoundTrip> roundTrip;  // when a transmitter answered
};

// The problems found, each with its fix, in the language `ActLanguage` (1 German, else English).
QStringList AdviceFor(const PortDiagnosis& diagnosis, int language);

// One port as the JSON document lists it: name, usb, driver, latencyTimerMs, access, roundTrip, advice.
QJsonObject DiagnosisJson(const PortDiagnosis& diagnosis, int language);
// The same as lines for a person, ending in a line break.
QString DiagnosisText(const PortDiagnosis& diagnosis, int language);

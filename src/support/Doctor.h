#pragma once

#include <QJsonDocument>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "link/Clock.h"
#include "link/SerialPort.h"
#include "support/PortDiagnosis.h"

// Where the doctor looks. The defaults are the system's own; a test gives a device tree of its own
// and decides the user's groups.
struct DoctorSetup {
    QString sysfsRoot = QStringLiteral("/sys");
    std::function<std::optional<bool>(const QString& group)> userInGroup;  // empty: the real user's
    int requests = 20;
};

// Examines serial ports one after the other through `port` (which it opens, measures and closes
// again): the system's facts, who may open it, and, when a transmitter answers, the round trip.
class Doctor {
  public:
    Doctor(SerialPort& port, Clock& clock, DoctorSetup setup = {});

    PortDiagnosis Examine(const QString& name);
    QList<PortDiagnosis> Examine(const QStringList& names);

  private:
    SerialPort& port_;
    Clock& clock_;
    DoctorSetup setup_;
};

// {"ports": [...]}: every diagnosis as DiagnosisJson gives it.
QJsonDocument DoctorJson(const QList<PortDiagnosis>& diagnoses, int language);
// Every diagnosis as DiagnosisText gives it, a blank line between two.
QString DoctorText(const QList<PortDiagnosis>& diagnoses, int language);
// Whether every port examined opened.
bool EveryPortOpened(const QList<PortDiagnosis>& diagnoses);

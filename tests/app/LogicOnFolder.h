#pragma once

#include <QFile>
#include <QLocale>
#include <QString>

#include "support/SimRig.h"

// A core on a settings folder and a system locale of the test's choosing, with an unconnected
// simulated transmitter in virtual time: what a fresh start of the tool sees.
struct LogicOnFolder {
    LogicOnFolder(const QString& folder, const QLocale& locale)
        : port(clock),
          logic(port, clock, view, dialogs, lister,
                MainLogic::Environment{folder, locale, true, {}, {}, {}}) {}

    QString SettingsPath() const { return logic.SettingsPath(); }

    QByteArray SettingsBytes() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteSettings(const QByteArray& bytes) const {
        QFile file(SettingsPath());
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    VirtualClock clock;
    SimulatedPort port;
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic;
};

#pragma once

#include <QAction>
#include <QLocale>
#include <QTemporaryDir>

#include "core/MainLogic.h"
#include "link/VirtualClock.h"
#include "shell/frmMain.h"
#include "sim/SimulatedPort.h"
#include "support/ScriptedDialogs.h"
#include "support/SimRig.h"

// The main window on its core, against an in-process simulated transmitter, in virtual time. The
// port list offers the simulated transmitter; nothing is connected until a test chooses its entry.
struct WindowRig {
    explicit WindowRig(int configId = 3, bool useSettingsFile = false,
                       QLocale locale = QLocale(QLocale::English))
        : port(clock, configId),
          logic(port, clock, window, dialogs, lister,
                MainLogic::Environment{settingsDir.path(), std::move(locale), useSettingsFile,
                                       [] { return kToday; }, settingsDir.filePath(QStringLiteral("backups")),
                                       [] { return kNow; }}) {
        lister.entries = {PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()}};
        // A person takes a moment to read and close a message box; events keep running meanwhile.
        dialogs.onShow = [this](const ScriptedDialogs::Shown&) { clock.WaitMs(kReadingTimeMs); };
        window.Attach(logic);
    }

    template <typename T = QWidget>
    T* Find(const QString& name) const {
        return window.findChild<T*>(name);
    }
    QAction* Action(const QString& name) const { return window.findChild<QAction*>(name); }

    // Start-up, then the simulated transmitter's menu entry chosen.
    void StartConnected() {
        logic.Start();
        Action(QStringLiteral("mnuCOM(1)"))->trigger();
    }

    // Runs until the pump is idle and no answer is awaited, then past the end-of-transfer second.
    void RunUntilIdle(qint64 ms = 120000) {
        clock.WaitFor([this] { return logic.engine.Idle(); }, ms);
        clock.WaitMs(2100);
    }

    static constexpr qint64 kReadingTimeMs = 500;
    // The date the core takes for today.
    static inline const QDate kToday{2026, 5, 17};
    static inline const QDateTime kNow{kToday, QTime(9, 30, 0)};

    QTemporaryDir settingsDir;
    VirtualClock clock;
    SimulatedPort port;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    frmMain window;
    MainLogic logic;
};

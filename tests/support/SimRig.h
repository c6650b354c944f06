#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/MainLogic.h"
#include "lang/CaptionTable.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"

// A fixed list of ports for tests.
class FixedPortLister : public PortLister {
  public:
    QList<PortEntry> GetComPortList() override { return entries; }
    QList<PortEntry> entries;
};

// The tool's core against an in-process simulated transmitter, in virtual time, with a settings
// folder of its own. Connect() makes the simulated port the port in use, as the menu would.
struct SimRig {
    explicit SimRig(int configId = 3, bool useSettingsFile = false)
        : port(clock, configId),
          logic(port, clock, view, dialogs, lister,
                MainLogic::Environment{settingsDir.path(), QLocale(QLocale::English), useSettingsFile,
                                       [] { return kToday; }, settingsDir.filePath(QStringLiteral("backups")),
                                       [] { return kNow; }}) {
        lister.entries = {PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()}};
        logic.level.blnAuthLevel = 10;
        // A person takes a moment to read and close a message box; events keep running meanwhile.
        dialogs.onShow = [this](const ScriptedDialogs::Shown&) { clock.WaitMs(kReadingTimeMs); };
        logic.InitParamTables();
        logic.StartMainTimer();
    }

    TransmitterModel& device() { return port.model(); }

    // Opens the simulated port and detects the device the way choosing its menu entry does.
    void Connect() {
        logic.BuildComMenu();
        logic.ChooseComEntry(0);
    }

    // Lets the pump and the answers run for `ms` of virtual time.
    void Run(qint64 ms) { clock.WaitMs(ms); }
    // Runs until the pump is idle and no answer is awaited (at most `ms`).
    void RunUntilIdle(qint64 ms = 3600 * 1000) {
        clock.WaitFor([this] { return logic.engine.Idle(); }, ms);
        clock.WaitMs(1100);  // the end of a transfer waits a second
    }

    static constexpr qint64 kReadingTimeMs = 500;
    // The date the core takes for today.
    static inline const QDate kToday{2026, 5, 17};
    // The time the core takes for now (names of backups).
    static inline const QDateTime kNow{kToday, QTime(9, 30, 0)};

    QTemporaryDir settingsDir;
    VirtualClock clock;
    SimulatedPort port;
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic;
};

// A write's final message: `key`'s text, then the backup taken before that write.
inline QString FinalMessage(const MainLogic& logic, const char* key = "msg.write.done", int lang = 0) {
    return Caption(QString::fromLatin1(key), lang) + QStringLiteral("\r\n\r\n") +
           Caption(QStringLiteral("msg.write.backupTaken"), lang).arg(logic.writer.LastBackup());
}

// velmora-screenshots: renders the main window offscreen after a read of the simulated transmitter
// (ConfigID 3, Development level, English) and saves the pictures the README shows:
//   overview.png, configuration.png, progress.png, packet-console.png
// into the folder given (default: docs). Runs in virtual time, so every run gives the same pictures.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "consoles/frmContact.h"
#include "core/MainLogic.h"
#include "link/VirtualClock.h"
#include "shell/frmMain.h"
#include "shell/frmWriteInfo.h"
#include "sim/SimulatedPort.h"

namespace {

// Confirms every message as a user clicking the default button would, after the moment a person
// takes to read it (the transmitter boots meanwhile), and echoes it for whoever runs the program.
class ConfirmingDialogs : public Dialogs {
  public:
    explicit ConfirmingDialogs(Clock& clock) : clock_(clock) {}

    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&) override {
        std::fprintf(stderr, "velmora-screenshots: message: %s\n", qPrintable(text.simplified()));
        clock_.WaitMs(kReadingTimeMs);
        switch (buttons) {
            case MsgButtons::Ok:
                return MsgAnswer::Ok;
            case MsgButtons::YesNo:
                return MsgAnswer::No;
            case MsgButtons::YesNoCancel:
            case MsgButtons::OkCancel:
            case MsgButtons::SaveDiscardCancel:
            case MsgButtons::DiscardCancel:
                return MsgAnswer::Cancel;
        }
        return MsgAnswer::Ok;
    }

  private:
    static constexpr qint64 kReadingTimeMs = 500;
    Clock& clock_;
};

class SimulatedOnlyLister : public PortLister {
  public:
    QList<PortEntry> GetComPortList() override {
        return {PortEntry{QString::fromLatin1(SimulatedPort::kPortName), QString()}};
    }
};

bool Save(QWidget* widget, const QDir& folder, const QString& name) {
    // Windows that redraw on a real-time timer (the consoles) get the chance to.
    QEventLoop settle;
    QTimer::singleShot(120, &settle, &QEventLoop::quit);
    settle.exec();
    const QString path = folder.filePath(name);
    if (widget->grab().save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "velmora-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QDir folder(arguments.value(1, QStringLiteral("docs")));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmora-screenshots: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    QTemporaryDir settings;  // the user's own settings stay untouched
    VirtualClock clock;
    SimulatedPort port(clock, 3);
    ConfirmingDialogs dialogs(clock);
    SimulatedOnlyLister lister;
    frmMain window;
    MainLogic::Environment environment;
    environment.settingsFolder = settings.path();
    environment.locale = QLocale(QLocale::English);
    environment.useSettingsFile = false;
    MainLogic logic(port, clock, window, dialogs, lister, environment);
    window.Attach(logic);
    window.show();

    logic.Start();
    window.findChild<QAction*>(QStringLiteral("mnuCOM(1)"))->trigger();
    // Development level, unlocked as the password dialog would: every tab shows, and the packet
    // console appears and logs the read.
    if (logic.RequestLevel(60)) {
        logic.PasswordOk(logic.passwords.Passwd_LevelEW);
        logic.AfterLevelRequest(60);
    }
    clock.WaitMs(100);

    // The progress window is taken about half-way through the read, while it is on screen.
    bool ok = true;
    bool progressTaken = false;
    clock.StartRepeating("screenshot", 10, [&] {
        frmWriteInfo* progress = window.WriteInfoWindow();
        // A short first block runs from 0 to 100 at once; the parameters' block fills the bar step by step.
        const int bar = logic.progress.ProgressBar1;
        if (progressTaken || !progress->isVisible() || bar < 40 || bar > 90) return;
        progressTaken = true;
        ok = Save(progress, folder, QStringLiteral("progress.png")) && ok;
    });
    window.findChild<QPushButton*>(QStringLiteral("cmdRead"))->click();
    clock.WaitFor([&] { return !logic.engine.Running() && logic.engine.TimeoutCounter() == 0; }, 120000);
    clock.WaitMs(3000);  // past the end of the transfer, so the window shows the finished state
    if (!progressTaken) {
        std::fprintf(stderr, "velmora-screenshots: the progress window never showed\n");
        ok = false;
    }

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab"));
    tabs->setCurrentIndex(1);
    ok = Save(&window, folder, QStringLiteral("overview.png")) && ok;
    tabs->setCurrentIndex(0);
    ok = Save(&window, folder, QStringLiteral("configuration.png")) && ok;
    ok = Save(window.ContactWindow(), folder, QStringLiteral("packet-console.png")) && ok;
    return ok ? 0 : 1;
}

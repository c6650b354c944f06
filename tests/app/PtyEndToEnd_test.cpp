// The tool's real serial path (QSerialPort on a pseudo-terminal) against velmora-sim, in real time.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTimer>

#include "core/MainLogic.h"
#include "link/QtClock.h"
#include "params/ParamCatalog.h"
#include "ports/QtSerialPortAdapter.h"
#include "sim/TransmitterModel.h"
#include "support/RecordingView.h"
#include "support/ScriptedDialogs.h"
#include "support/SimRig.h"

namespace {

// velmora-sim on a pseudo-terminal; stopped when the test ends.
class SimProcess {
  public:
    explicit SimProcess(int configId) {
        process_.start(QStringLiteral(VELMORA_BINARY_DIR "/src/velmora-sim"),
                       {QStringLiteral("--config-id"), QString::number(configId)});
        if (!process_.waitForStarted(5000)) return;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~SimProcess() {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }
    const QString& path() const { return path_; }

  private:
    QProcess process_;
    QString path_;
};

// The tool's core on QSerialPort, connected to velmora-sim as choosing its menu entry would.
struct PtyRig {
    PtyRig(int configId, int level)
        : sim(configId),
          logic(port, clock, view, dialogs, lister,
                MainLogic::Environment{settings.path(),
                                       QLocale(QLocale::English),
                                       false,
                                       {},
                                       settings.filePath(QStringLiteral("backups")),
                                       {}}) {
        lister.entries = {PortEntry{sim.path(), QString()}};
        logic.level.blnAuthLevel = static_cast<qint16>(level);
        logic.InitParamTables();
        logic.StartMainTimer();
    }
    ~PtyRig() { logic.link.ClosePort(); }

    void Connect() {
        logic.BuildComMenu();
        logic.ChooseComEntry(0);
    }
    std::string Messages() const { return dialogs.Texts().join(" | ").toStdString(); }

    SimProcess sim;
    QTemporaryDir settings;
    QtClock clock;
    QtSerialPortAdapter port;
    RecordingView view;
    ScriptedDialogs dialogs;
    FixedPortLister lister;
    MainLogic logic;
};

TEST(PtyEndToEnd, DetectsAndReadsVelmoraSimThroughQSerialPort) {
    PtyRig rig(52, 10);
    ASSERT_FALSE(rig.sim.path().isEmpty());
    rig.Connect();
    MainLogic& logic = rig.logic;
    ASSERT_TRUE(logic.portState.ZRTPortFound) << rig.Messages();
    ASSERT_EQ(logic.shadow.DeviceConfigID, 52) << rig.Messages();

    logic.cmdRead();
    rig.clock.WaitFor([&] { return logic.engine.Idle(); }, 20000);
    for (int n = 2; n <= 62; ++n) {
        if (!ParamCatalog::AppliesTo(ParamCatalog::At(n), 52)) continue;
        EXPECT_FALSE(logic.shadow.ShadowValues[n].isEmpty()) << ParamCatalog::At(n).Name.toStdString();
    }
    EXPECT_EQ(logic.shadow.ShadowValues[ParamCatalog::SystemAddress].toLongLong(),
              TransmitterDictionary::DefaultValue(ParamCatalog::SystemAddress, 52));
    EXPECT_EQ(logic.controls().Text("lblInfo(4)"), "1234:05:09");
    EXPECT_TRUE(rig.dialogs.Texts().filter("T I M E O U T").isEmpty());
}

// The automatic reset after a read waits three seconds inside the handling of the read's last answer,
// on the real serial path, and the window takes clicks meanwhile. A write clicked then once ran
// there with the pump locked and its answers unread ("no backup ... 0 of 36"): now the click starts
// nothing, and the next one, after the reset, writes with every answer handled.
TEST(PtyEndToEnd, AWriteClickedDuringTheResetAfterAReadWaitsForTheNextClick) {
    PtyRig rig(3, 60);
    ASSERT_FALSE(rig.sim.path().isEmpty());
    rig.Connect();
    MainLogic& logic = rig.logic;
    ASSERT_EQ(logic.shadow.DeviceConfigID, 3) << rig.Messages();

    const int resetsBefore = logic.link.ResetCount();
    bool clicked = false;
    bool refused = false;
    QTimer click;
    click.setInterval(10);
    QObject::connect(&click, &QTimer::timeout, [&] {
        if (clicked || logic.link.ResetCount() == resetsBefore) return;
        clicked = true;  // the read's reset is under way
        refused = !logic.RunCommand([&] { logic.writer.cmdConfigWrite(); });
    });
    click.start();
    logic.cmdRead();
    rig.clock.WaitFor([&] { return clicked && !logic.Busy(); }, 20000);
    click.stop();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty()) << rig.Messages();

    logic.cmdConfigWrite();
    ASSERT_FALSE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.dialogs.shown.last().text, FinalMessage(logic)) << rig.Messages();
}

}  // namespace

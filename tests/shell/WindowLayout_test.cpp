// The windows stay usable at common screen sizes: the diagnostic windows beside the main window,
// never over its controls, and a long port name cut in the middle of its status-bar panel.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "shell/ElidedLabel.h"
#include "support/WindowRig.h"

namespace {

void EnterLevel(WindowRig& rig, int level) {
    rig.logic.level.blnAuthLevel = qint16(level);
    rig.logic.ApplyUserLevel();
    rig.logic.level.blnUpdateKey = true;
    rig.logic.MainTick();  // shows the diagnostic windows of the level
}

QRect GlobalRect(const QWidget* control) {
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

TEST(WindowLayout, DiagnosticWindowsNeverCoverTheMainWindowsControls) {
    struct Screen {
        QRect geometry;
        QRect available;  // a task bar at the bottom
    };
    const Screen screens[] = {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 760)},
                              {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    const char* const controls[] = {"cmdRead",      "cmdConfigWrite", "cmdFileOpen",       "CmdClearFileData",
                                    "cmdSicherung", "cmdResetMe",     "cmdRedetectDevice", "Picture1",
                                    "Picture2",     "cmdCompareFile"};
    for (const Screen& screen : screens) {
        for (int level : {50, 60}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 level %3")
                             .arg(screen.geometry.width())
                             .arg(screen.geometry.height())
                             .arg(level)
                             .toStdString());
            WindowRig rig;
            rig.logic.Start();
            rig.window.show();
            EnterLevel(rig, level);
            ArrangeInput input = rig.window.ArrangementInput();
            input.screen = screen.geometry;
            input.available = screen.available;
            rig.window.PlaceWindows(input);
            QCoreApplication::processEvents();

            const QRect main = rig.window.frameGeometry();
            EXPECT_TRUE(screen.available.contains(main));
            // The real window, not the plan: its controls keep their room.
            EXPECT_GE(main.width(), rig.window.minimumSizeHint().width());
            QList<QWidget*> docked{rig.window.TerminalWindow()};
            if (level == 60) docked.append(rig.window.ContactWindow());
            for (QWidget* window : docked) {
                SCOPED_TRACE(window->objectName().toStdString());
                ASSERT_TRUE(window->isVisible());
                const QRect outer = window->frameGeometry();
                EXPECT_TRUE(screen.available.contains(outer));
                EXPECT_GE(outer.width(), Arrange::kMinDockedWidthPx);
                EXPECT_FALSE(outer.intersects(main))
                    << outer.x() << "+" << outer.width() << " beside " << main.x() << "+" << main.width();
                for (const char* name : controls)
                    EXPECT_FALSE(outer.intersects(GlobalRect(rig.Find<QWidget>(QString::fromLatin1(name)))))
                        << name;
            }
        }
    }
}

TEST(WindowArrangement, AWideMainWindowMovesAsideOrLeavesAWindowUndocked) {
    ArrangeInput input;
    input.screen = QRect(0, 0, 1280, 800);
    input.available = input.screen;
    input.blnAuthLevel = 50;
    input.mainFrame = QSize(728, 600);
    input.consoleShown = true;  // the console opened at Production by the settings
    // At a third of the width the console would have 67 pixels: the main window moves right.
    const WindowArrangement a = ArrangeWindowsGeometry(input);
    EXPECT_EQ(a.main.size(), QSize(728, 600));
    EXPECT_TRUE(a.consoleDocked && a.terminalDocked);
    EXPECT_GE(a.console.width(), Arrange::kMinDockedWidthPx);
    EXPECT_FALSE(a.console.intersects(a.main));
    EXPECT_FALSE(a.terminal.intersects(a.main));
    // Without the console the main window keeps its place at a third.
    input.consoleShown = false;
    EXPECT_NEAR(ArrangeWindowsGeometry(input).main.center().x(), 1280 / 3, 2);
    // No room on either side: the windows are not docked and keep their own width.
    input.screen = input.available = QRect(0, 0, 1024, 768);
    input.blnAuthLevel = 60;
    input.consoleShown = true;
    const WindowArrangement b = ArrangeWindowsGeometry(input);
    EXPECT_FALSE(b.terminalDocked && b.consoleDocked);
}

TEST(WindowLayout, ALongPortNameIsCutInItsMiddleWithTheWholeNameAsToolTip) {
    const QString port = QStringLiteral("COM=/dev/serial/by-id/usb-Adapter_Serial_Cable_A50285BI-if00-port0");
    ElidedLabel panel;
    panel.SetFullText(port, 4);
    panel.show();
    panel.resize(90, 20);
    QCoreApplication::processEvents();
    const QString shown = panel.text();
    EXPECT_NE(shown, port);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("COM=/d"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QLatin1Char('0'))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_EQ(panel.toolTip(), port);
    EXPECT_GE(panel.minimumSizeHint().width(), panel.fontMetrics().horizontalAdvance(QStringLiteral("COM=")));
    panel.resize(panel.sizeHint().width() + 10, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.text(), port);

    WindowRig rig;
    rig.StartConnected();
    EXPECT_EQ(rig.window.StatusPanelText(2),
              QStringLiteral("COM=") + rig.logic.portState.intComPort.Display());
    EXPECT_EQ(rig.Find<QWidget>(QStringLiteral("Panels(2)"))->toolTip(), rig.window.StatusPanelText(2));
}

}  // namespace

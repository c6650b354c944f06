/*
 * Drives start-up and the port menu through SimRig, with the settings file kept in the rig's
 * directory. Start reads the COM= line, reopens that port and detects the device. Choosing entries
 * from the menu connects, disconnects or is refused. Settings lines end in CR LF, and a stored COM
 * value is matched against the whole port name.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "files/SettingsFile.h"
#include "support/SimRig.h"

namespace {

// ASSERT_TRUE inside this helper only returns from the helper, so the calling test goes on even if
// the file was not written.
void WriteSettings(const SimRig& rig, const QByteArray& lines) {
    ASSERT_TRUE(WriteSettingsBytes(GetSettingsPath(rig.settingsDir.path()), lines));
}

// The COM value is matched against the port name, here the simulated port, which is entry 0 of the
// menu.
TEST(StartUp, ReselectsTheLastPortAndDetectsTheDevice) {
    SimRig rig(5, true);
    WriteSettings(rig, "COM=Simulated transmitter\r\nLNG=0\r\n");
    rig.logic.Start();
    EXPECT_TRUE(rig.logic.portState.ZRTPortFound);
    EXPECT_EQ(rig.logic.checkedComEntry, 0);
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 5);
    EXPECT_EQ(rig.logic.controls().Text("lblComPort"), "Simulated transmitter");
    EXPECT_EQ(rig.logic.controls().Text("lblcfid"), "ConfigID = 5");
    EXPECT_EQ(rig.dialogs.Texts(), QStringList());  // a note in the status bar, no box to close
    EXPECT_EQ(rig.view.statusMessages, QStringList{"Connected to Simulated transmitter"});
}

// Without a settings file no port is opened and the device gets no request, so DeviceConfigID
// stays 0; the parameter names are loaded all the same.
TEST(StartUp, WithoutAPortTheToolIsIdleAndSilent) {
    SimRig rig(3, true);
    rig.logic.Start();
    rig.Run(2000);
    EXPECT_FALSE(rig.logic.portState.intComPort.IsSet());
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 0);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
    EXPECT_EQ(rig.device().RequestCount(), 0u);
    EXPECT_EQ(rig.logic.level.blnAuthLevel, 10);
    // Names and descriptions are there before any device is known.
    EXPECT_EQ(rig.logic.shadow.ParamName[2], "SystemAddress");
}

// COM=1 must pick COM1 at index 1 and not COM10, whose name begins with the same characters.
TEST(StartUp, ComOneIsFoundBehindComTen) {
    SimRig rig(3, true);
    rig.lister.entries = {PortEntry{"COM10", "USB"}, PortEntry{"COM1", "Built-in"}};
    WriteSettings(rig, "COM=1\r\n");
    rig.logic.Start();
    EXPECT_EQ(rig.logic.checkedComEntry, 1);
    EXPECT_EQ(rig.logic.portState.intComPort.Name(), "COM1");
}

// Choosing the checked entry again closes the port and saves COM=0 as the first settings line.
TEST(PortMenu, ChoosingTheConnectedPortDisconnectsAndStoresNoPort) {
    SimRig rig(3, true);
    rig.Connect();
    ASSERT_EQ(rig.logic.checkedComEntry, 0);
    rig.logic.ChooseComEntry(0);
    EXPECT_EQ(rig.logic.checkedComEntry, -1);
    EXPECT_FALSE(rig.logic.portState.ZRTPortFound);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.logic.controls().Text("lblComPort"), "No port");
    const auto bytes = ReadSettingsBytes(GetSettingsPath(rig.settingsDir.path()));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith("COM=0\r\n"));
}

// A port that fails to open shows exactly one error box, and the settings file is never created.
TEST(PortMenu, APortThatCannotBeOpenedLeavesTheToolDisconnected) {
    SimRig rig(3, true);
    rig.port.faults().failOpen = true;
    rig.Connect();
    EXPECT_EQ(rig.logic.checkedComEntry, -1);
    EXPECT_FALSE(rig.logic.portState.intComPort.IsSet());
    EXPECT_EQ(rig.logic.controls().Text("lblComPort"), "No port");
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, "Error opening COM-Port");
    EXPECT_FALSE(QFile::exists(GetSettingsPath(rig.settingsDir.path())));
}

// COM17 lies outside COM1 to COM16 and cannot be chosen. A device path without a COM number stays
// selectable, and its caption joins name and description with a space.
TEST(PortMenu, PortsAboveSixteenCannotBeChosen) {
    SimRig rig(3);
    rig.lister.entries = {PortEntry{"COM17", ""}, PortEntry{"/dev/ttyUSB0", "Adapter"}};
    rig.logic.BuildComMenu();
    EXPECT_FALSE(rig.logic.comEntries[0].Selectable());
    EXPECT_TRUE(rig.logic.comEntries[1].Selectable());
    rig.logic.ChooseComEntry(0);
    EXPECT_FALSE(rig.logic.portState.intComPort.IsSet());
    EXPECT_EQ(rig.logic.comEntries[1].Caption(), "/dev/ttyUSB0 Adapter");
}

// After a read in which every request times out, redetection on a port that answers again still
// finds ConfigID 3.
TEST(MainTick, AnsweringDevicesAndTimeoutsLeaveTheToolUsable) {
    SimRig rig(3);
    rig.Connect();
    rig.port.faults().noAnswers = true;
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    // The read's time-outs are silent; detection later finds nothing and says so once.
    rig.port.faults().noAnswers = false;
    rig.logic.cmdRedetectDevice();
    EXPECT_EQ(rig.logic.shadow.DeviceConfigID, 3);
}

}  // namespace

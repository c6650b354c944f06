/*
 * Checks how the lister turns the ports the system reports, plus entries the caller gives, into
 * the list a port chooser shows: their order, the name each entry uses and its caption. The first
 * two tests feed Entries() fixed port descriptions, so they do not depend on the machine. Only the
 * last test asks the real system, through GetComPortList().
 */
#include "ports/SerialPortInfoLister.h"

#include <gtest/gtest.h>

namespace {

// The expected captions show the rule: the name, then the description if there is one, else the
// hardware id, else the name alone. The fourth field is in none of them. With useSystemLocation
// false, the short name such as COM7 is the entry's name.
TEST(SerialPortInfoLister, EntriesNameEachPortAndItsDeviceInTheReportedOrder) {
    const QList<SystemSerialPort> ports = {
        {"COM7", "\\\\.\\COM7", "USB Serial Port (COM7)", "FTDI", "USB VID:PID=0403:6001"},
        {"COM1", "\\\\.\\COM1", "Communications Port (COM1)", "(Standard port types)", ""},
        {"COM4", "\\\\.\\COM4", "", "Prolific", "USB VID:PID=067B:2303"},
        {"COM5", "\\\\.\\COM5", "", "", "USB VID:PID=10C4:EA60"},
        {"COM6", "\\\\.\\COM6", "", "", ""},
    };
    const QList<PortEntry> entries = SerialPortInfoLister::Entries(ports, {}, /*useSystemLocation=*/false);
    QStringList captions;
    for (const PortEntry& entry : entries) captions.append(entry.Caption());
    EXPECT_EQ(captions, (QStringList{"COM7 USB Serial Port (COM7)", "COM1 Communications Port (COM1)",
                                     "COM4 USB VID:PID=067B:2303", "COM5 USB VID:PID=10C4:EA60", "COM6"}));
}

// With useSystemLocation true, the device path names each entry. The given entries follow the
// system ports in the order given, and /dev/ttyUSB0, which is already present, is listed once,
// with the system port's caption.
TEST(SerialPortInfoLister, DevicePathsNameThePortsAndGivenPortsFollowOnce) {
    const QList<SystemSerialPort> ports = {
        {"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", ""},
        {"ttyS0", "/dev/ttyS0", "", "", ""},
    };
    const QList<PortEntry> extra = {{"/dev/pts/4", ""}, {"/dev/ttyUSB0", ""}, {"Simulated transmitter", ""}};
    const QList<PortEntry> entries = SerialPortInfoLister::Entries(ports, extra, /*useSystemLocation=*/true);
    QStringList names;
    for (const PortEntry& entry : entries) names.append(entry.name);
    EXPECT_EQ(names, (QStringList{"/dev/ttyUSB0", "/dev/ttyS0", "/dev/pts/4", "Simulated transmitter"}));
    EXPECT_EQ(entries[0].Caption(), QStringLiteral("/dev/ttyUSB0 FT232R USB UART"));
}

// Asserts only that the given entry comes last, because whatever ports the test machine has come
// before it.
TEST(SerialPortInfoLister, WithNothingPresentOnlyTheGivenPortsAreListed) {
    SerialPortInfoLister lister(QList<PortEntry>{{"Simulated transmitter", ""}});
    const QList<PortEntry> entries = lister.GetComPortList();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.last().name, QStringLiteral("Simulated transmitter"));
}

}  // namespace

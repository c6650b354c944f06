#include "ports/RoutingSerialPort.h"

#include <gtest/gtest.h>

#include "link/FrameCodec.h"
#include "link/VirtualClock.h"
#include "sim/SimulatedPort.h"

namespace {

// Two simulated transmitters stand in for the hardware port and the in-process simulation, so
// each can be asked which one the router used.
struct Router {
    Router() : hardware(clock, 1), simulated(clock, 3), port(hardware) {
        port.RegisterSimulation(QString::fromLatin1(SimulatedPort::kPortName), simulated);
        hardware.setServedPortNames({QStringLiteral("/dev/ttyUSB0")});
        port.setEventHandler([this](CommEvent event) {
            if (event == CommEvent::Receive) received += port.readAll();
        });
    }

    // Asks the connected device for its ConfigID and returns the answer frame.
    QByteArray AskConfigId() {
        received.clear();
        const QByteArray request("\x10\x00\x20\x00\x00\x00\x00\x00", 8);
        EXPECT_TRUE(port.write(EncodeFrame(request)));
        clock.WaitMs(50);
        return received;
    }

    VirtualClock clock;
    SimulatedPort hardware;
    SimulatedPort simulated;
    RoutingSerialPort port;
    QByteArray received;
};

// The value byte of a DownloadResponse frame, -1 for anything else.
int ConfigIdIn(const QByteArray& frame) {
    const QByteArray packet = DecodeFrame(frame);
    return packet.size() == 8 && packet.at(0) == 0x11 ? static_cast<quint8>(packet.at(4)) : -1;
}

TEST(RoutingSerialPort, TheSimulatedNameGoesToTheSimulationEveryOtherToTheHardware) {
    Router r;
    r.port.setPortName(QString::fromLatin1(SimulatedPort::kPortName));
    ASSERT_TRUE(r.port.open());
    EXPECT_TRUE(r.port.RoutesToSimulation());
    EXPECT_TRUE(r.simulated.isOpen());
    EXPECT_FALSE(r.hardware.isOpen());
    EXPECT_EQ(ConfigIdIn(r.AskConfigId()), 3);

    // An open port keeps its route, whatever it is renamed to.
    r.port.setPortName(QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(r.port.RoutesToSimulation());

    r.port.close();
    r.port.setPortName(QStringLiteral("/dev/ttyUSB0"));
    ASSERT_TRUE(r.port.open());
    EXPECT_FALSE(r.port.RoutesToSimulation());
    EXPECT_TRUE(r.hardware.isOpen());
    EXPECT_FALSE(r.simulated.isOpen());
    EXPECT_EQ(r.port.portName(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(ConfigIdIn(r.AskConfigId()), 1);
}

TEST(RoutingSerialPort, WithoutASimulationEveryNameGoesToTheHardware) {
    VirtualClock clock;
    SimulatedPort hardware(clock, 2);
    RoutingSerialPort port(hardware);
    port.setPortName(QString::fromLatin1(SimulatedPort::kPortName));
    ASSERT_TRUE(port.open());
    EXPECT_TRUE(hardware.isOpen());
    EXPECT_FALSE(port.RoutesToSimulation());
}

TEST(RoutingSerialPort, LineSettingsReachBothPorts) {
    Router r;
    r.port.setSettings(QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(r.hardware.settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(r.simulated.settings(), QStringLiteral("9600,N,8,1"));
}

}  // namespace

/*
 * Tests SimulatedPort, a serial port whose far end is a simulated transmitter timed by a
 * VirtualClock. A write returns at once; the request is answered only as the test advances the
 * clock, and each answer reaches the handler given to setEventHandler as a Receive event, which
 * the fixture records as an Arrival with its tick and nanosecond time. The faults struct bends
 * this path with dropped, late, split or corrupted answers and failed writes or opens, while
 * model() exposes the transmitter's state so tests can tell what reached the device from what came
 * back.
 */
#include <gtest/gtest.h>

#include "link/LinkConstants.h"
#include "link/VirtualClock.h"
#include "sim/SimFrameCodec.h"
#include "sim/SimulatedPort.h"

namespace {

using Data = SimPacket::Data;

// One Receive event: the tick count in whole ms, the bytes read, and the exact time in ns for
// checks that need sub-ms precision.
struct Arrival {
    qint64 at;
    QByteArray bytes;
    qint64 atNs = 0;
};

class SimulatedPortTest : public ::testing::Test {
  protected:
    // The port is named and given the link's line settings before open; the handler reads
    // everything available on each Receive, so each chunk is recorded as its own arrival.
    SimulatedPortTest() {
        port.setPortName(SimulatedPort::kPortName);
        port.setSettings(Link::kLineSettings);
        port.setEventHandler([this](CommEvent event) {
            if (event == CommEvent::Receive)
                arrivals.push_back({clock.TickCount(), port.readAll(), clock.NowNs()});
        });
        EXPECT_TRUE(port.open());
    }

    // Encodes a packet of the given type, index, sub-index and data into a complete frame, ready
    // to write.
    static QByteArray Frame(quint8 type, int index = 0, int sub = 0, Data data = {}) {
        return SimFrameCodec::Encode(
            SimPacket{type, static_cast<quint16>(index), static_cast<quint8>(sub), data}.ToBytes());
    }
    static QByteArray ReadFrame(int index, int sub = 0) {
        return Frame(PacketType::DownloadRequest, index, sub);
    }
    // Decodes an answer back to a packet; a frame that does not decode yields a default packet, so
    // checks on its fields see default values.
    static SimPacket Answer(const QByteArray& frame) {
        const auto decoded = SimFrameCodec::Decode(frame);
        return decoded ? SimPacket::FromBytes(decoded->packet) : SimPacket{};
    }
    QByteArray Received() const {
        QByteArray all;
        for (const auto& a : arrivals) all += a.bytes;
        return all;
    }

    VirtualClock clock;
    // The 3 comes back as the first data byte when index 0x2000 is read, as in the answer expected
    // below and in the check-byte fault test.
    SimulatedPort port{clock, 3};
    std::vector<Arrival> arrivals;
};

TEST_F(SimulatedPortTest, AnswersLaterThroughTheClockAtWirePace) {
    ASSERT_TRUE(port.write(ReadFrame(0x2000)));
    EXPECT_TRUE(arrivals.empty());          // never inside write()
    EXPECT_EQ(port.model().LogSize(), 0u);  // still on the wire

    clock.Advance(11);  // 2 x 5.2 ms of wire plus 1 ms of processing is not over yet
    EXPECT_TRUE(arrivals.empty());
    clock.Advance(20);
    ASSERT_EQ(arrivals.size(), 1u);
    // 40 characters of 260.417 us and 1 ms of processing, to the nanosecond: no rounding to whole ms.
    EXPECT_EQ(arrivals[0].atNs, 40 * 260'417 + 1'000'000);
    // Index 0x2000 is sent low byte first as 00 20, and the 03 after the sub-index is the value
    // given to the port's constructor.
    EXPECT_EQ(arrivals[0].bytes, "@1100200003000000CB\r");
    // The handler already took the bytes, so nothing is left to read.
    EXPECT_EQ(port.readAll(), QByteArray());
}

TEST_F(SimulatedPortTest, ProcessingTimeAndQueuedFramesDelayAnswers) {
    port.setProcessingTimeMs(30);
    // Two frames in one write: the second is on the wire only after the first.
    ASSERT_TRUE(port.write(ReadFrame(0x2000) + ReadFrame(0x2401)));
    clock.Advance(100);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_GE(arrivals[0].at, 40);  // 5.2 + 30 + 5.2
    EXPECT_LE(arrivals[0].at, 41);
    // The second request follows the first on the wire, so its answer comes at least one frame
    // time, about 5 ms, later.
    EXPECT_GE(arrivals[1].at - arrivals[0].at, 5);
    EXPECT_EQ(Answer(arrivals[1].bytes).index, 0x2401);
}

TEST_F(SimulatedPortTest, RequestWrittenInPiecesIsAnsweredOnceWhenComplete) {
    const QByteArray frame = ReadFrame(0x1101);
    // Line noise before '@' and a frame split over three writes with clock steps between: the port
    // assembles across writes and answers only the complete frame.
    port.write("\r\n" + frame.left(2));
    clock.Advance(50);
    port.write(frame.mid(2, 15));
    clock.Advance(50);
    EXPECT_TRUE(arrivals.empty());
    port.write(frame.mid(17));
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 1u);
    // These data bytes match the operating-time case of the codec test.
    EXPECT_EQ(Answer(arrivals[0].bytes).data, (Data{0x09, 0x05, 0xD2, 0x04}));

    // A frame spoilt on the way still gets its one answer.
    port.write("@10012\r");
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 2u);
    // A short frame still ends at its carriage return and is answered with a check error rather
    // than ignored.
    EXPECT_EQ(Answer(arrivals[1].bytes).type, PacketType::ChkError);
}

TEST_F(SimulatedPortTest, DtrLowResetsTheDeviceWhichThenBootsSilently) {
    // Enabling configuration and uploading a value leaves one pending change in the model.
    port.write(Frame(PacketType::ConfigEnable) + Frame(PacketType::Upload, 0x2203, 0, {20}));
    clock.Advance(50);
    ASSERT_EQ(port.model().Pending().size(), 1u);

    port.write(ReadFrame(0x2000));
    clock.Advance(3);
    port.setDtr(false);  // the answer on its way is lost with the reset
    EXPECT_TRUE(port.model().Pending().empty());
    clock.Advance(50);
    // Only the two configuration answers arrived; the read got none.
    EXPECT_EQ(arrivals.size(), 2u);

    port.write(ReadFrame(0x2000));  // held in reset: nothing
    clock.Advance(200);
    EXPECT_EQ(arrivals.size(), 2u);

    port.setDtr(true);
    EXPECT_FALSE(port.deviceReady());
    port.write(ReadFrame(0x2000));  // still booting (100 ms)
    clock.Advance(90);
    EXPECT_EQ(arrivals.size(), 2u);
    // Past the 100 ms boot the device is ready, but the request written during boot stays
    // unanswered.
    clock.Advance(20);
    EXPECT_TRUE(port.deviceReady());
    port.write(ReadFrame(0x2000));
    clock.Advance(20);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(Answer(arrivals[2].bytes).type, PacketType::DownloadResponse);
    EXPECT_EQ(port.model().Param(7), 27);
}

// A unit taken off the adapter while the port stays open: deaf, its unflashed values gone; put back,
// it boots silently first and answers again on the same open port.
TEST_F(SimulatedPortTest, RemovedUnitIsDeafUntilPutBackAndBooted) {
    port.write(Frame(PacketType::ConfigEnable) + Frame(PacketType::Upload, 0x2203, 0, {20}));
    clock.Advance(50);
    ASSERT_EQ(port.model().Pending().size(), 1u);
    port.write(ReadFrame(0x2000));
    clock.Advance(3);
    port.SetUnitPresent(false);  // the request on its way is never answered
    EXPECT_TRUE(port.model().Pending().empty());
    port.write(ReadFrame(0x2000));
    clock.Advance(200);
    // Only the two configuration answers, and the port stays open while the unit is absent.
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_TRUE(port.isOpen());

    port.SetUnitPresent(true);
    EXPECT_FALSE(port.deviceReady());
    // Putting the unit back starts the same boot delay, so the test waits past it before writing.
    clock.Advance(110);
    port.write(ReadFrame(0x2000));
    clock.Advance(20);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(Answer(arrivals[2].bytes).type, PacketType::DownloadResponse);
}

TEST_F(SimulatedPortTest, ClosedPortNeitherWritesNorReceives) {
    port.write(ReadFrame(0x2000));
    // 6 ms is past the 5.2 ms a request takes on the wire but short of its answer, so the request
    // reaches the model while the answer never arrives after close.
    clock.Advance(6);
    port.close();
    clock.Advance(50);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(port.model().LogSize(), 1u);  // it reached the device all the same
    // Writing to a closed port fails and sets an error string.
    EXPECT_FALSE(port.write(ReadFrame(0x2000)));
    EXPECT_FALSE(port.errorString().isEmpty());
}

TEST_F(SimulatedPortTest, WrongLineSettingsLeaveTheDeviceDeaf) {
    // Settings other than the link's make the device ignore the bytes, so not even a request is
    // counted.
    port.setSettings("9600,N,8,1");
    port.write(ReadFrame(0x2000));
    clock.Advance(100);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(port.requestsReceived(), 0u);
}

TEST_F(SimulatedPortTest, OpenFailsForPortsItDoesNotServe) {
    SimulatedPort other(clock);
    // Once served names are set, open succeeds only for a name in that list.
    other.setServedPortNames({SimulatedPort::kPortName});
    other.setPortName("/dev/ttyUSB7");
    EXPECT_FALSE(other.open());
    EXPECT_FALSE(other.errorString().isEmpty());
    other.setPortName(SimulatedPort::kPortName);
    EXPECT_TRUE(other.open());
    other.close();
    // failOpen makes open fail even for a served name.
    other.faults().failOpen = true;
    EXPECT_FALSE(other.open());
    EXPECT_FALSE(other.isOpen());
}

TEST_F(SimulatedPortTest, SilentDeviceAndLostAnswers) {
    SimFaults faults;
    // Requests are counted from 1: the second loses its answer, and from the fourth on the device
    // hears nothing.
    faults.dropAnswerTo = {2};
    faults.stopAnsweringAfter = 3;
    port.setFaults(faults);
    for (int i = 0; i < 5; ++i) {
        port.write(ReadFrame(0x2000));
        clock.Advance(30);
    }
    EXPECT_EQ(arrivals.size(), 2u);  // requests 1 and 3
    // requestsReceived counts what the port got, faults aside; the model's log counts what reached
    // the device.
    EXPECT_EQ(port.requestsReceived(), 5u);
    EXPECT_EQ(port.model().LogSize(), 3u);  // after the break nothing reaches the device

    arrivals.clear();
    port.faults() = SimFaults{};
    // noAnswers keeps the device silent even over a long wait.
    port.faults().noAnswers = true;
    port.write(ReadFrame(0x2000));
    clock.Advance(1000);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(SimulatedPortTest, LateAnswers) {
    // extraDelayMs adds 100 ms to each answer: the first lands between 111 and 121 ms, after the
    // 11.4 ms of wire and processing.
    port.faults().extraDelayMs = 100;
    // The second request's answer is held back further, so it is still missing 500 ms later and
    // arrives within 550 ms.
    port.faults().lateAnswerTo = {{2, 400}};
    port.write(ReadFrame(0x2000));
    clock.Advance(111);
    EXPECT_TRUE(arrivals.empty());
    clock.Advance(10);
    ASSERT_EQ(arrivals.size(), 1u);
    port.write(ReadFrame(0x2000));
    clock.Advance(500);
    EXPECT_EQ(arrivals.size(), 1u);
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_GE(arrivals[1].at - arrivals[0].at, 500);
}

TEST_F(SimulatedPortTest, AnswerShapeFaults) {
    // Noise and a split as the receive side meets it: "@0", 15 characters, the last 3.
    port.faults().noiseBeforeFrame = "\x7F?";
    // Split points count from the start of what is sent, noise included: bytes 0 to 4, 4 to 19 and
    // 19 to the end of the 22.
    port.faults().splitAnswerAt = {4, 19};
    port.write(Frame(PacketType::EchoRequest));
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].bytes, "\x7F?@0");
    EXPECT_EQ(arrivals[1].bytes.size(), 15);
    EXPECT_EQ(arrivals[2].bytes.size(), 3);
    // The pieces arrive at different ticks, not in one event.
    EXPECT_LT(arrivals[0].at, arrivals[2].at);
    EXPECT_EQ(Received(), "\x7F?@0100000000000000FE\r");

    arrivals.clear();
    port.faults() = SimFaults{};
    // The answer is sent twice back to back in one 40-byte chunk, and its first data byte reads 0
    // instead of 3.
    port.faults().twoFramesInOneChunk = true;
    port.faults().reportConfigIdZero = true;
    port.write(ReadFrame(0x2000));
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 1u);
    ASSERT_EQ(arrivals[0].bytes.size(), 40);
    EXPECT_EQ(arrivals[0].bytes.left(20), arrivals[0].bytes.mid(20));
    EXPECT_EQ(Answer(arrivals[0].bytes.left(20)).data[0], 0);

    arrivals.clear();
    port.faults() = SimFaults{};
    // Only the check byte is spoilt: the frame still decodes, with checkOk false and the data
    // intact.
    port.faults().corruptCheckByte = true;
    port.write(ReadFrame(0x2000));
    clock.Advance(50);
    ASSERT_EQ(arrivals.size(), 1u);
    const auto decoded = SimFrameCodec::Decode(arrivals[0].bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->checkOk);
    EXPECT_EQ(SimPacket::FromBytes(decoded->packet).data[0], 3);
}

TEST_F(SimulatedPortTest, ForcedAnswersAreNotActedOn) {
    // Request 2, the first upload, is answered OperationFailed and request 3 ChkError; the model
    // then holds no pending change though all three requests reached it.
    port.faults().answerTypeFor = {{2, PacketType::OperationFailed}, {3, PacketType::ChkError}};
    port.write(Frame(PacketType::ConfigEnable));
    clock.Advance(20);
    port.write(Frame(PacketType::Upload, 0x2203, 0, {20}));
    clock.Advance(20);
    port.write(Frame(PacketType::Upload, 0x2204, 0, {3}));
    clock.Advance(20);
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(Answer(arrivals[1].bytes).type, PacketType::OperationFailed);
    EXPECT_EQ(Answer(arrivals[1].bytes).index, 0x2203);
    EXPECT_EQ(Answer(arrivals[2].bytes).type, PacketType::ChkError);
    EXPECT_TRUE(port.model().Pending().empty());
    EXPECT_EQ(port.model().LogSize(), 3u);
}

TEST_F(SimulatedPortTest, FailingWritesSendNothing) {
    // A failing write returns false and sends nothing, so the model counts no request.
    port.faults().failWrites = true;
    EXPECT_FALSE(port.write(ReadFrame(0x2000)));
    clock.Advance(100);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(port.model().RequestCount(), 0u);
}

TEST_F(SimulatedPortTest, DestroyedPortLeavesQueuedAnswersHarmless) {
    // The answer queued on the clock must not reach the handler once the port is destroyed.
    auto shortLived = std::make_unique<SimulatedPort>(clock);
    shortLived->open();
    bool called = false;
    shortLived->setEventHandler([&called](CommEvent) { called = true; });
    shortLived->write(ReadFrame(0x2000));
    shortLived.reset();
    clock.Advance(100);
    EXPECT_FALSE(called);
}

TEST_F(SimulatedPortTest, SharedModelSurvivesThePort) {
    // A model handed to the port outlives it here, keeping the logged request and the config id
    // given at construction.
    TransmitterModel model(51);
    {
        SimulatedPort shared(clock, model);
        shared.open();
        shared.write(ReadFrame(0x2000));
        clock.Advance(20);
    }
    EXPECT_EQ(model.LogSize(), 1u);
    EXPECT_EQ(model.ConfigId(), 51);
}

}  // namespace

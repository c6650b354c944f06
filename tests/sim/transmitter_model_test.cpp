/*
 * Drives a TransmitterModel of ConfigID 3 through its packet and frame interfaces to pin down how
 * it answers. The fixture's Send wraps HandlePacket, so most cases build a SimPacket and check the
 * answer's type, address and data; one case goes through HandleFrame with frames built by
 * SimFrameCodec. Several tests follow state across calls: ConfigEnable gates parameter Uploads,
 * accepted writes wait in Pending until FlashConfig applies them, and Reset or EraseIL2 clears
 * parts of that state. Other tests cover the extended write areas, information texts, operating
 * time, interpreter information and the packet log.
 */
#include <gtest/gtest.h>

#include "link/LinkConstants.h"
#include "sim/SimFrameCodec.h"
#include "sim/TransmitterModel.h"

namespace {

using Data = SimPacket::Data;

class TransmitterModelTest : public ::testing::Test {
  protected:
    // Builds the request from plain ints. Data defaults to empty, which suits request types that
    // carry no payload.
    SimPacket Send(quint8 type, int index = 0, int sub = 0, Data data = {}) {
        return model.HandlePacket(
            SimPacket{type, static_cast<quint16>(index), static_cast<quint8>(sub), data});
    }
    SimPacket Read(int index, int sub = 0) { return Send(PacketType::DownloadRequest, index, sub); }

    // gtest builds a new fixture for each test, so state such as ConfigEnable or Pending never
    // carries from one test to the next.
    TransmitterModel model{3};
};

struct AnswerCase {
    const char* name;
    SimPacket request;
    quint8 answerType;
};

TEST_F(TransmitterModelTest, AnswersEveryRequestTypeAddressedLikeTheRequest) {
    const AnswerCase cases[] = {
        {"echo", {PacketType::EchoRequest, 0x1234, 7, {1, 2, 3, 4}}, PacketType::EchoResponse},
        {"read ConfigID", {PacketType::DownloadRequest, 0x2000, 0}, PacketType::DownloadResponse},
        {"read unknown object", {PacketType::DownloadRequest, 0x2999, 0}, PacketType::OperationFailed},
        {"read parameter with wrong subindex",
         {PacketType::DownloadRequest, 0x2203, 1},
         PacketType::OperationFailed},
        {"read display area (write-only)",
         {PacketType::DownloadRequest, 0x4000, 0},
         PacketType::OperationFailed},
        {"parameter write without ConfigEnable",
         {PacketType::Upload, 0x2203, 0, {20}},
         PacketType::OperationFailed},
        {"write to an information text", {PacketType::Upload, 0x1002, 0, {'x'}}, PacketType::OperationFailed},
        {"flash", {PacketType::FlashConfig}, PacketType::FlashConfigComplete},
        {"erase", {PacketType::EraseIL2}, PacketType::EraseIL2Complete},
        {"config enable", {PacketType::ConfigEnable}, PacketType::UploadComplete},
        {"calibration", {PacketType::Calibration}, PacketType::CalibrationComplete},
        {"reinit", {PacketType::ReInit}, PacketType::ReInitComplete},
        {"init default", {PacketType::InitDefault}, PacketType::InitDefaultComplete},
        {"unknown type", {0x55, 0x2000, 0}, PacketType::UnknownResponse},
        {"a response type sent as request",
         {PacketType::DownloadResponse, 0x2000, 0},
         PacketType::UnknownResponse},
    };
    // Each case gets a fresh model, so the ConfigEnable case cannot turn the earlier parameter
    // write into a success. Every answer must keep the request's index and subindex, whatever its
    // type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransmitterModel fresh(3);
        const SimPacket answer = fresh.HandlePacket(c.request);
        EXPECT_EQ(answer.type, c.answerType);
        EXPECT_EQ(answer.index, c.request.index);
        EXPECT_EQ(answer.sub, c.request.sub);
    }
    // Data is checked apart from the table: the echo returns its four bytes, and the ConfigID read
    // returns 3.
    const SimPacket echo = Send(PacketType::EchoRequest, 0x1234, 7, {1, 2, 3, 4});
    EXPECT_EQ(echo.data, (Data{1, 2, 3, 4}));
    EXPECT_EQ(Read(0x2000).data, (Data{3, 0, 0, 0}));
}

TEST_F(TransmitterModelTest, FrameWithWrongCheckByteGetsChkErrorAndIsNotActedOn) {
    // Enabling first means a good frame would be accepted, so an empty Pending afterwards shows
    // that the damaged write was dropped, not refused for lack of ConfigEnable.
    Send(PacketType::ConfigEnable);
    QByteArray frame = SimFrameCodec::Encode(SimPacket{PacketType::Upload, 0x2203, 0, {20}}.ToBytes());
    // Flips one character of the encoded frame between '0' and '1', so the check no longer matches
    // the content.
    frame[18] = frame[18] == '0' ? '1' : '0';

    const auto answer = SimFrameCodec::Decode(model.HandleFrame(frame));
    ASSERT_TRUE(answer.has_value());
    // The answer frame itself is intact; only its packet type reports the error.
    EXPECT_TRUE(answer->checkOk);
    EXPECT_EQ(SimPacket::FromBytes(answer->packet).type, PacketType::ChkError);
    EXPECT_TRUE(model.Pending().empty());
    EXPECT_EQ(model.LogSize(), 2u);  // received all the same

    // Garbage between "@" and CR is answered too: the tool waits for one answer per frame.
    const auto garbled = SimFrameCodec::Decode(model.HandleFrame("@12\r"));
    ASSERT_TRUE(garbled.has_value());
    EXPECT_EQ(SimPacket::FromBytes(garbled->packet).type, PacketType::ChkError);
}

TEST_F(TransmitterModelTest, ParameterWritesWaitForEnableAndFlash) {
    // Without ConfigEnable the write is refused, and the refusal does not open a session.
    EXPECT_EQ(Send(PacketType::Upload, 0x2203, 0, {20}).type, PacketType::OperationFailed);
    EXPECT_FALSE(model.ConfigEnabled());

    Send(PacketType::ConfigEnable);
    EXPECT_EQ(Send(PacketType::Upload, 0x2203, 0, {20}).type, PacketType::UploadComplete);
    // These four bytes for object 0x2101 land after the flash as entry 2 = 0x5678 (little-endian
    // 0x78, 0x56), entry 3 = 9 and entry 4 = 4.
    EXPECT_EQ(Send(PacketType::Upload, 0x2101, 0, {0x78, 0x56, 9, 4}).type, PacketType::UploadComplete);
    // Deviation exists on type 10 only: this device has no such object to write.
    EXPECT_EQ(Send(PacketType::Upload, 0x2502, 0, {30}).type, PacketType::OperationFailed);

    // Until flashed, the device keeps answering with its stored values.
    EXPECT_EQ(model.Pending().size(), 2u);
    // 27 is the stored value, not the pending 20.
    EXPECT_EQ(Read(0x2203).data, (Data{27, 0, 0, 0}));

    EXPECT_EQ(Send(PacketType::FlashConfig).type, PacketType::FlashConfigComplete);
    EXPECT_TRUE(model.Pending().empty());
    EXPECT_EQ(Read(0x2203).data, (Data{20, 0, 0, 0}));
    EXPECT_EQ(model.Param(2), 0x5678);
    EXPECT_EQ(model.Param(3), 9);
    EXPECT_EQ(model.Param(4), 4);

    // Flashing ends the configuration session.
    EXPECT_FALSE(model.ConfigEnabled());
    // Any new Upload fails until another ConfigEnable.
    EXPECT_EQ(Send(PacketType::Upload, 0x2203, 0, {5}).type, PacketType::OperationFailed);
}

TEST_F(TransmitterModelTest, ResetDropsUnflashedValues) {
    Send(PacketType::ConfigEnable);
    Send(PacketType::Upload, 0x2203, 0, {20});
    model.Reset();
    EXPECT_TRUE(model.Pending().empty());
    EXPECT_FALSE(model.ConfigEnabled());
    // Reset has discarded the pending write, so the flash has nothing to apply and entry 7 keeps
    // 27 instead of the uploaded 20.
    Send(PacketType::FlashConfig);
    EXPECT_EQ(model.Param(7), 27);
}

TEST_F(TransmitterModelTest, ExtendedDataGoesToItsAreasWithoutConfigEnable) {
    // Display table, one byte per packet, ten packets per index.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Send(PacketType::Upload, 0x4200 + i / 10, i % 10, {static_cast<quint8>('a' + i)}).type,
                  PacketType::UploadComplete);
    // i / 10 picks the index and i % 10 the subindex, so i = 11 goes to 0x4201 sub 1. The twelve
    // bytes come back joined in order.
    EXPECT_EQ(model.DisplayArea().Collect(0x4200, 1, 10), "abcdefghijkl");
    EXPECT_EQ(model.DisplayArea().WrittenCount(), 12u);

    // Frequency table: entries from subindex 0, closed by the end mark.
    Send(PacketType::Upload, 0x5000, 0, {0x00, 0xF0, 0x39, 0x00});
    Send(PacketType::Upload, 0x5000, 1, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(model.FrequencyTableEnded());
    // Subindex 255 is the end mark and carries no data.
    Send(PacketType::Upload, 0x5000, 255);
    EXPECT_TRUE(model.FrequencyTableEnded());
    // Each entry reads as a little-endian signed 32-bit value: 0x00, 0xF0, 0x39, 0x00 gives
    // 0x0039F000 = 3796992, and four 0xFF bytes give -1.
    EXPECT_EQ(model.FrequencyTable(), (std::vector<qint32>{3796992, -1}));
    // Once the table has ended, further entries are refused.
    EXPECT_EQ(Send(PacketType::Upload, 0x5000, 86).type, PacketType::OperationFailed);

    // Interpreter image across an index boundary; EraseIL2 clears it.
    for (int n = 0; n < 257; ++n)
        Send(PacketType::Upload, 0x6000 + n / 256, n % 256,
             {static_cast<quint8>(n), 0, 0, static_cast<quint8>(n >> 8)});
    // n / 256 and n % 256 spread 257 entries over 0x6000 and 0x6001. Entry 256 is therefore 0x6001
    // sub 0 with data 0, 0, 0, 1, which must form the last four bytes of the image.
    const QByteArray image = model.InterpreterArea().Collect(0x6000, 4);
    ASSERT_EQ(image.size(), 257 * 4);
    EXPECT_EQ(image.mid(256 * 4, 4), QByteArray("\x00\x00\x00\x01", 4));
    EXPECT_EQ(Send(PacketType::EraseIL2).type, PacketType::EraseIL2Complete);
    EXPECT_TRUE(model.InterpreterArea().IsEmpty());
    // EraseIL2 clears only the interpreter area; the display bytes written earlier remain.
    EXPECT_FALSE(model.DisplayArea().IsEmpty());
    EXPECT_TRUE(model.Pending().empty());
}

TEST_F(TransmitterModelTest, InformationTextsAreFourZeroPaddedCharactersPerSubindex) {
    for (int sub = 0; sub < TransmitterModel::kLongTextSlices; ++sub)
        EXPECT_EQ(Read(0x1001, sub).type, PacketType::DownloadResponse) << sub;
    // Subindex 65 lies beyond the slices and fails.
    EXPECT_EQ(Read(0x1001, 65).type, PacketType::OperationFailed);

    model.SetInfoText(0x1002, "V1.23");
    // "V1.23" is five characters: four go in subindex 0, then '3' padded with zeros in subindex 1,
    // and subindex 2 does not exist.
    EXPECT_EQ(Read(0x1002, 0).data, (Data{'V', '1', '.', '2'}));
    EXPECT_EQ(Read(0x1002, 1).data, (Data{'3', 0, 0, 0}));
    EXPECT_EQ(Read(0x1002, 2).type, PacketType::OperationFailed);
    EXPECT_EQ(Read(0x1003, 4).type, PacketType::DownloadResponse);
    EXPECT_EQ(Read(0x1004, 3).type, PacketType::DownloadResponse);

    // A longer text makes room for itself.
    model.SetInfoText(0x1004, QByteArray(20, 'x'));
    // Twenty characters need five slices, so subindex 4 now exists and holds the last four.
    EXPECT_EQ(Read(0x1004, 4).data, (Data{'x', 'x', 'x', 'x'}));
}

TEST_F(TransmitterModelTest, OperatingTimeIsSecondsMinutesAndLittleEndianHours) {
    // 1234 hours is 0x04D2, sent low byte first after the seconds and the minutes.
    EXPECT_EQ(Read(0x1101).data, (Data{0x09, 0x05, 0xD2, 0x04}));  // 1234:05:09
    model.SetOperatingTime(65535, 59, 58);
    EXPECT_EQ(Read(0x1101).data, (Data{58, 59, 0xFF, 0xFF}));
    // Only subindex 0 exists.
    EXPECT_EQ(Read(0x1101, 1).type, PacketType::OperationFailed);
}

TEST_F(TransmitterModelTest, InterpreterInformationByImageNumber) {
    // Image 1 maps to 0x6000 and later images to 0x7100 upward; image 0 has no index and yields 0.
    EXPECT_EQ(TransmitterModel::InterpreterInfoIndex(1), 0x6000);
    EXPECT_EQ(TransmitterModel::InterpreterInfoIndex(2), 0x7100);
    EXPECT_EQ(TransmitterModel::InterpreterInfoIndex(3), 0x7101);
    EXPECT_EQ(TransmitterModel::InterpreterInfoIndex(0), 0);

    model.SetInterpreterInfo(3, SimInterpreterInfo{36, 25, 14, 7, 3, 2021, "Crane Ctl"});
    // Subindex 0 holds two zero bytes and then the first two numbers. Subindex 1 holds the next
    // three numbers and the year minus 2000, so 2021 gives 21.
    EXPECT_EQ(Read(0x7101, 0).data, (Data{0, 0, 36, 25}));
    EXPECT_EQ(Read(0x7101, 1).data, (Data{14, 7, 3, 21}));
    // The name fills subindex 2 onward, four characters at a time. "Crane Ctl" has nine
    // characters, so subindex 4 holds 'l' and three blanks, and subindices up to 7 exist.
    EXPECT_EQ(Read(0x7101, 2).data, (Data{'C', 'r', 'a', 'n'}));
    EXPECT_EQ(Read(0x7101, 4).data, (Data{'l', ' ', ' ', ' '}));  // blank-padded: the tool trims blanks
    EXPECT_EQ(Read(0x7101, 7).data, (Data{' ', ' ', ' ', ' '}));
    EXPECT_EQ(Read(0x7101, 8).type, PacketType::OperationFailed);

    // Images 1 and 2 have their information from the start, while 0x7102 has none.
    EXPECT_EQ(Read(0x6000, 7).type, PacketType::DownloadResponse);
    EXPECT_EQ(Read(0x7100, 0).type, PacketType::DownloadResponse);
    EXPECT_EQ(Read(0x7102, 0).type, PacketType::OperationFailed);
    // RemoveInterpreterInfo takes the image number, not the object index.
    model.RemoveInterpreterInfo(1);
    EXPECT_EQ(Read(0x6000, 0).type, PacketType::OperationFailed);
}

TEST_F(TransmitterModelTest, ObjectsCanBeSetAndRemoved) {
    // SetObject creates an object the dictionary lacked, and RemoveObject also removes built-in
    // ones such as the ConfigID object.
    model.SetObject(0x2999, 2, {1, 2, 3, 4});
    EXPECT_EQ(Read(0x2999, 2).data, (Data{1, 2, 3, 4}));
    model.RemoveObject(0x1101, 0);
    model.RemoveObject(0x2000, 0);
    EXPECT_EQ(Read(0x1101).type, PacketType::OperationFailed);
    EXPECT_EQ(Read(0x2000).type, PacketType::OperationFailed);
    EXPECT_FALSE(model.HasObject(0x2000, 0));

    // Objects also lists information and interpreter objects, such as text slice 64 of 0x1001 and
    // subindex 7 of 0x7100.
    const auto objects = model.Objects();
    auto has = [&objects](int index, int sub) {
        return std::find(objects.begin(), objects.end(), std::make_pair(index, sub)) != objects.end();
    };
    EXPECT_TRUE(has(0x2999, 2));
    EXPECT_TRUE(has(0x1001, 64));
    EXPECT_TRUE(has(0x7100, 7));
    EXPECT_FALSE(has(0x1101, 0));
    EXPECT_FALSE(has(0x2000, 0));
}

TEST_F(TransmitterModelTest, PacketLogKeepsEveryRequestInOrderOrJustCounts) {
    Send(PacketType::DownloadRequest, 0x2401);
    Send(PacketType::EchoRequest, 0x0102, 3, {9, 8, 7, 6});
    const auto log = model.PacketLog();
    ASSERT_EQ(log.size(), 2u);
    // Each log entry holds the request's eight packet bytes: type, index low byte then high byte,
    // subindex, then four data bytes.
    EXPECT_EQ(log[0], QByteArray("\x10\x01\x24\x00\x00\x00\x00\x00", 8));
    EXPECT_EQ(log[1], QByteArray("\x00\x02\x01\x03\x09\x08\x07\x06", 8));
    EXPECT_EQ(model.LoggedPacket(1), log[1]);

    // With logging off, packets are no longer stored, yet RequestCount still counts every request,
    // both in total and by type.
    model.setLogEnabled(false);
    Send(PacketType::DownloadRequest, 0x2401);
    EXPECT_EQ(model.LogSize(), 2u);
    EXPECT_EQ(model.RequestCount(), 3u);
    EXPECT_EQ(model.RequestCount(PacketType::DownloadRequest), 2u);
}

}  // namespace

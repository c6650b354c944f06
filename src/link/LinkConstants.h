#pragma once

// Protocol constants shared by the tool, the simulated transmitter's tests and the benchmarks.
namespace Link {
constexpr int kTickMs = 10;       // tmrMain interval: one pump step
constexpr int kTimeoutMs = 400;   // answer budget; the 40th step without answer times out
constexpr int kFrameLength = 20;  // "@" + 18 hex digits + CR
constexpr int kPacketLength = 8;  // type, index low, index high, subindex, 4 data bytes
constexpr int kBaudRate = 38400;
constexpr const char* kLineSettings = "38400,N,8,1";
}  // namespace Link

namespace PacketType {
enum : int {
    EchoRequest = 0x00,
    EchoResponse = 0x01,
    DownloadRequest = 0x10,
    DownloadResponse = 0x11,
    Upload = 0x12,
    UploadComplete = 0x13,
    FlashConfig = 0x14,
    FlashConfigComplete = 0x15,
    EraseIL2 = 0x16,
    EraseIL2Complete = 0x17,
    Calibration = 0x18,
    CalibrationComplete = 0x19,
    ReInit = 0x1A,
    ReInitComplete = 0x1B,
    RadioCalibrate = 0x1C,
    InitDefault = 0x1D,
    InitDefaultComplete = 0x1E,
    Reset = 0x1F,
    LockFreq = 0x20,
    ConfigEnable = 0x21,
    RTeleSim = 0x40,
    TeleSim = 0x41,
    OperationFailed = 0xFD,
    ChkError = 0xFE,
    UnknownResponse = 0xFF,
};
}  // namespace PacketType

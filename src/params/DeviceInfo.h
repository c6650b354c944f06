#pragma once

#include <QString>
#include <array>

// What the device told about itself besides its parameters: information texts, the interpreter in
// use, and whether a device is known at all.
struct DeviceInfo {
    std::array<QString, 4> InfoText;  // 0x1001 .. 0x1004
    bool DeviceNotFound = true;
    bool ReadingInfoFlag = false;

    int InterpreterNumber = 0;
    int InfoIndex = 0;
    bool InfoExpected = false;
    std::array<int, 4> InterpreterStamp0{};       // sub 0: byte 2 second, byte 3 minute
    std::array<int, 4> InterpreterStamp1{};       // sub 1: hour, day, month, year - 2000
    std::array<QString, 6> InterpreterNameParts;  // sub 2 .. 7
    QString InterpreterName;
    QString InterpreterDateText;
    QString InterpreterTimeText;
    QString ActualInterpreterName;
    QString ActualInterpreterDate;

    static int InfoIndexFor(int interpreterNumber) {
        return interpreterNumber == 1 ? 0x6000 : 0x7100 + interpreterNumber - 2;
    }
};

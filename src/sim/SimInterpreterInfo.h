#pragma once

#include <QByteArray>

// What a transmitter tells about an interpreter image it holds: when it was built and its name.
struct SimInterpreterInfo {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 1;
    int month = 1;
    int year = 2000;  // full year; travels as year - 2000
    QByteArray name;  // up to 24 characters; travels padded with blanks
};

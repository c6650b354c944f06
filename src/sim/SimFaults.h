#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <map>
#include <set>
#include <vector>

// Ways the simulated line and transmitter can misbehave. Requests are counted from 1 in the order
// their frames reach the device: every complete frame, answered or not, but none written while the
// device is held in reset (DTR low) or listens at another line speed.
struct SimFaults {
    // The device never answers (nothing connected behind the adapter); requests are not acted on.
    bool noAnswers = false;
    // After request n the line back is dead for good: a time-out in the middle of a transfer.
    // Later requests are not acted on. 0 = never.
    quint64 stopAnsweringAfter = 0;
    // The device acts on these requests, but their answers are lost on the way back.
    std::set<quint64> dropAnswerTo;
    // These requests are answered with the given type (OperationFailed, ChkError, ...) addressed
    // like the request, and not acted on.
    std::map<quint64, quint8> answerTypeFor;

    // "Upload" requests to these indices are confirmed as usual but not stored: a device that
    // keeps its old value.
    std::set<int> ignoreUploadsTo;

    // Extra delay for every answer, and for single answers on top of it.
    qint64 extraDelayMs = 0;
    std::map<quint64, qint64> lateAnswerTo;

    // Characters sent in front of every answer frame.
    QByteArray noiseBeforeFrame;
    // Every answer (noise included) arrives in chunks cut at these offsets, each chunk when its
    // last character is through the wire; e.g. {2, 17} gives "@0", 15 characters, the last 3.
    std::vector<int> splitAnswerAt;
    // Every answer frame arrives twice in one chunk (40 characters).
    bool twoFramesInOneChunk = false;
    // Every answer frame is sent again right after itself, as a chunk of its own.
    bool repeatEveryAnswer = false;
    // Answers carry a wrong check byte: all of them, or those to these requests.
    bool corruptCheckByte = false;
    std::set<quint64> corruptAnswerTo;
    // These requests are answered as if they had asked for the object at the given index (same
    // subindex): that object's DownloadResponse, or the completion addressed to that index.
    std::map<quint64, int> answerIndexFor;
    // The answer to a read of the ConfigID (0x2000) carries 0.
    bool reportConfigIdZero = false;

    // write() fails and nothing goes out: an unplugged adapter.
    bool failWrites = false;
    // When request n reaches the device, the adapter is pulled out: the port reports the failure and
    // is closed (once; plugged back it opens again). 0 = never.
    quint64 portLostAt = 0;
    // open() fails whatever the port name.
    bool failOpen = false;
};

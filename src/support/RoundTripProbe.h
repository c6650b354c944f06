#pragma once

#include <QList>
#include <optional>

#include "link/Clock.h"
#include "link/SerialPort.h"

// The round trips of a run of detection requests (the ConfigID read), each from the request handed
// to the port to the last character of its answer.
struct RoundTrip {
    int requests = 0;       // how many were measured
    int answered = 0;       // how many got an answer in the end
    int retries = 0;        // requests sent again: no answer in time, or a damaged one
    int checkErrors = 0;    // answers whose check byte or length was wrong
    QList<double> timesMs;  // of every answered request, in order
    double medianMs = 0;
    double p99Ms = 0;  // the 99th percentile (nearest rank)

    // Two 20-character frames at 38400 baud, 10 bits a character: the least any answer can take.
    static constexpr double kWireMs = 2 * 20 * 10 * 1000.0 / 38400;
};

// Sends detection requests over an open port, one at a time, each asked up to three times as the
// link does. Nothing when no transmitter answers, even after the time one powered up by the port
// needs to boot. The port's event handler is taken for the time of the run and cleared after it.
std::optional<RoundTrip> MeasureRoundTrip(SerialPort& port, Clock& clock, int requests = 20);

// The median and the nearest-rank 99th percentile of `timesMs` (0 for none).
void SummariseRoundTrip(RoundTrip& trip);

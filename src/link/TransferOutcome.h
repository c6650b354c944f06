#pragma once

// How the requests since the last ClearOutcome() ended, the gravest first.
enum class TransferOutcome {
    PortLost,  // the operating system gave up on the port
    TimedOut,  // the device stopped answering
    Refused,   // a request was answered with a refusal
    Missing,   // a request was given up or is still awaited
    Complete,  // every request got its answer, none refused
};

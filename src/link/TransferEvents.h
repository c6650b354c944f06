#pragma once

#include <QByteArray>

#include "link/ProgressState.h"

// What a received frame turned out to be.
enum class ReceivedKind {
    Answer,    // the answer to the request in flight (a refusal included)
    Repeated,  // the device got a damaged request: it goes again, the answer is only logged
    Stray,     // answers nothing in flight: never stored
    BadCheck,  // damaged on the line: nothing in it is trusted
};

// What the transfer engine tells the program about a transfer. Every call has a harmless default, so
// a test or a benchmark implements only what it looks at. The calls come in the order things happen
// on the line; a listener may wait (a message box) inside any of them.
class TransferEvents {
  public:
    virtual ~TransferEvents() = default;

    // A packet is about to go out: `attempt` 1 for its first send, 2 and 3 for the repeats.
    virtual void PacketSending(const QByteArray& /*packet*/, int /*attempt*/) {}
    // A frame was handed to the port (every frame, the device reset's none).
    virtual void FrameWritten(const QByteArray& /*frame*/) {}
    // The packet whose frame was just written is now awaited.
    virtual void PacketSent(const QByteArray& /*packet*/) {}
    // A data answer ("DownloadResponse") to the request in flight: the caller stores what it carries.
    // Comes before PacketReceived of the same packet.
    virtual void ResponseArrived(const QByteArray& /*packet*/) {}
    virtual void PacketReceived(const QByteArray& /*packet*/, ReceivedKind /*kind*/) {}
    // The pump took a step: what the status bar shows (queue length, time-out count) may have changed.
    virtual void StatusChanged() {}
    // The progress state (ProgressState) changed.
    virtual void ProgressChanged() {}
    // The last packet of a transfer went out or the transfer ended: the listener puts its "ready"
    // text into the progress state, which is shown next.
    virtual void TransferEnding(ProgressState& /*progress*/) {}
    // After the last packet of a transfer: whether the device waits for a reset by hand (the packet
    // console's note), because the automatic one is switched off.
    virtual void ManualResetNote(bool /*shown*/) {}
    // The device is being reset (true) or its reset is over (false).
    virtual void DeviceResetting(bool /*resetting*/) {}
    // A request went unanswered after every try and the transfer was given up. Not called while the
    // time-out message is suppressed or the port is known dead.
    virtual void TimedOut() {}
};

#pragma once

#include "link/Clock.h"
#include "link/FrameTap.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/SerialPort.h"
#include "link/TransferEvents.h"

// The one serial port to the programming adapter: open, close, probe, write frames, reset the device.
class SerialLink {
  public:
    SerialLink(SerialPort& port, Clock& clock, PortState& ports, const Options& options,
               TransferEvents& events);

    // Opens the port chosen in PortState; false when it cannot be used (the caller says why: the
    // port tells whether access was denied).
    bool OpenPort();
    void ClosePort();
    bool PortAvailable(const PortId& port);
    void SendFrame(const QByteArray& frame);
    void ResetDevice();

    // Every frame written goes to `tap` too (none: nullptr).
    void SetFrameTap(FrameTap* tap) { tap_ = tap; }

    SerialPort& Port() { return port_; }
    // Device resets so far in this run.
    int ResetCount() const { return resets_; }

  private:
    qint64 LongDelayMs(qint64 fallbackMs) const;

    SerialPort& port_;
    Clock& clock_;
    PortState& ports_;
    const Options& options_;
    TransferEvents& events_;
    int resets_ = 0;
    FrameTap* tap_ = nullptr;
};

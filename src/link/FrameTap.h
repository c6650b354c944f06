#pragma once

#include <QByteArray>

// Sees every frame that passes the line, as it passes: the session log listens here. Called in the
// transfer's own path, so a tap must be quick and must not wait.
class FrameTap {
  public:
    virtual ~FrameTap() = default;
    // A frame handed to the port, towards the transmitter.
    virtual void FrameToDevice(const QByteArray& frame) = 0;
    // A complete frame received from the transmitter, before it is checked.
    virtual void FrameFromDevice(const QByteArray& frame) = 0;
};

#pragma once

#include <QByteArray>
#include <optional>

// Collects the transmitter's incoming characters into request frames, one character at a time so
// that the caller knows when each frame's last character arrived. Characters outside a frame are
// dropped; a new "@" restarts the frame; a fragment that grows past a frame's length without its
// carriage return is dropped, so the buffer stays bounded whatever the line carries.
class SimFrameAssembler {
  public:
    // The completed frame ("@" ... CR, any length up to 20) when `c` ends one.
    std::optional<QByteArray> Push(char c);
    void Clear() { buffer_.clear(); }
    bool InFrame() const { return !buffer_.isEmpty(); }

  private:
    QByteArray buffer_;
};

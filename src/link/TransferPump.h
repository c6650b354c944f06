#pragma once

#include "link/LinkContext.h"

// Sends the queued packets one at a time, each as soon as the answer to the one before ended the wait
// (the 10 ms tick is the fallback); supervises the answer time, sends a packet whose answer was lost
// again, and closes the transfer after the last packet.
class TransferPump {
  public:
    explicit TransferPump(LinkContext& ctx);

    // One step of the 10 ms tick: time-out count, retry or next packet.
    void TransmitStep();
    // An answer ended the wait: the next packet goes out now instead of at the next tick.
    void AnswerArrived();

  private:
    void Step(bool tick);
    void ResendPacket();
    void Transmit();
    void AccountTime();
    void HandleTimeout();
    void SendNextPacket();
    void UpdatePartialProgress();
    void UpdateOverallProgress();
    void EndOfTransfer(bool lastPacketSent);

    LinkContext& ctx_;
    bool stepping_ = false;
};

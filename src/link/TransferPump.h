#pragma once

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/Dialogs.h"
#include "link/MainView.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/ProgressState.h"
#include "link/SerialLink.h"
#include "link/TransferState.h"

// Sends the queued packets one at a time, each as soon as the answer to the one before ended the wait
// (the 10 ms tick is the fallback); supervises the answer time, sends a packet whose answer was lost
// again, and closes the transfer after the last packet.
class TransferPump {
public:
    TransferPump(TransferState& transfer, ProgressState& progress, PortState& ports, const Options& options,
                 SerialLink& link, Clock& clock, MainView& view, Dialogs& dialogs, const LanguageState& language);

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

    TransferState& transfer_;
    ProgressState& progress_;
    PortState& ports_;
    const Options& options_;
    SerialLink& link_;
    Clock& clock_;
    MainView& view_;
    Dialogs& dialogs_;
    const LanguageState& language_;
    bool stepping_ = false;
};

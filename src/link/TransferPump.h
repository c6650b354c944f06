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

// Sends the queued packets one at a time, one per 10 ms step, each after the answer to the one before;
// supervises the answer time and closes the transfer after the last packet.
class TransferPump {
public:
    TransferPump(TransferState& transfer, ProgressState& progress, PortState& ports, const Options& options,
                 SerialLink& link, Clock& clock, MainView& view, Dialogs& dialogs, const LanguageState& language);

    void TransmitStep();

private:
    void AccountTime();
    void HandleTimeout();
    void SendNextPacket();
    void UpdatePartialProgress();
    void UpdateOverallProgress();
    void EndOfTransfer(bool armAutoReset);

    TransferState& transfer_;
    ProgressState& progress_;
    PortState& ports_;
    const Options& options_;
    SerialLink& link_;
    Clock& clock_;
    MainView& view_;
    Dialogs& dialogs_;
    const LanguageState& language_;
};

#pragma once

#include "lang/LanguageState.h"
#include "link/Clock.h"
#include "link/Dialogs.h"
#include "link/MainView.h"
#include "link/Options.h"
#include "link/PortState.h"
#include "link/SerialPort.h"

// The one serial port to the programming adapter: open, close, probe, write frames, reset the device.
class SerialLink {
  public:
    SerialLink(SerialPort& port, Clock& clock, PortState& ports, const Options& options, MainView& view,
               Dialogs& dialogs, const LanguageState& language);

    bool OpenPort();
    void ClosePort();
    bool PortAvailable(const PortId& port);
    void SendFrame(const QByteArray& frame);
    void ResetDevice();

    SerialPort& Port() { return port_; }
    // Device resets so far in this run.
    int ResetCount() const { return resets_; }

  private:
    qint64 LongDelayMs(qint64 fallbackMs) const;
    QString AccessHint(int lang) const;

    SerialPort& port_;
    Clock& clock_;
    PortState& ports_;
    const Options& options_;
    MainView& view_;
    Dialogs& dialogs_;
    const LanguageState& language_;
    int resets_ = 0;
};

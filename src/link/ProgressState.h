#pragma once

#include <QString>
#include <array>

// What the progress window frmWriteInfo shows, and the counters that drive it.
struct ProgressState {
    bool visible = false;
    // How long "ready" stays up before the window hides; a face without the window sets 0.
    int ClosingPauseSeconds = 1;
    QString lblText;
    QString lblText2;
    int ProgressBar1 = 0;  // 0..100
    int ProgressBar2 = 0;
    int ProgressBar2Max = 100;

    // A job of several transfers (a write with its reads, a read): the window stays from its first step to
    // its end whatever each transfer does, names the step, and steps aside while the user is asked.
    bool jobOpen = false;
    bool jobPaused = false;
    QString lblPhase;
    bool Shown() const { return jobOpen ? !jobPaused : visible; }

    bool blnInitProgressBar = false;
    qint32 intProgDiv1 = 0;
    qint32 SendLength = 0;
    bool writeconfigs = false;
    bool writeconfigsonly = false;
    qint32 TotalSendLength = 0;
    bool AllSent = false;
    qint32 ConfigSendLength = 0;
    qint32 InterpreterSendLength = 0;
    std::array<qint32, 6> DisplayLength{};  // DisplayLength0 .. DisplayLength5
    qint32 DisplaySendLength = 0;
    qint32 FrequencySendLength = 0;
    qint32 OverallSentLength = 0;
    int packetlength = 0;

    void ResetCounters() {
        SendLength = TotalSendLength = ConfigSendLength = InterpreterSendLength = 0;
        DisplayLength.fill(0);
        DisplaySendLength = FrequencySendLength = OverallSentLength = 0;
        AllSent = false;
    }
};

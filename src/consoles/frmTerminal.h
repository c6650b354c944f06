#pragma once

#include <QWidget>
#include <functional>

#include "core/TerminalBuffer.h"

class Clock;
class QPlainTextEdit;

// The terminal window of the diagnostic levels: the raw traffic on the serial line in a read-only
// text box filling the window. Additions are collected and drawn by `tmrUpdate` 50 ms later, so a
// burst of frames costs one redraw; typed keys go to the port.
class frmTerminal : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kUpdateIntervalMs = 50;

    explicit frmTerminal(QWidget* parent = nullptr);

    // The clock that runs `tmrUpdate`; without one every addition is drawn at once.
    void SetClock(Clock* clock) { clock_ = clock; }
    // Receives every typed character.
    void SetKeyHandler(std::function<void(char)> handler) { keyHandler_ = std::move(handler); }

    void AddToTerminal(const QByteArray& text);
    void txtTerminal_DblClick();

    const TerminalBuffer& Buffer() const { return buffer_; }
    int Redraws() const { return redraws_; }

    QPlainTextEdit* txtTerminal;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ArmUpdate();
    void tmrUpdate_Timer();

    TerminalBuffer buffer_;
    Clock* clock_ = nullptr;
    std::function<void(char)> keyHandler_;
    bool tmrUpdateEnabled_ = false;
    int redraws_ = 0;
};

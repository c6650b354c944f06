#pragma once

#include <QWidget>
#include <array>

#include "core/ContactLog.h"

class Clock;
class Dialogs;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The packet console: fields to compose one packet, its buttons and the packet log. Built in code
// because the four data fields carry indexed object names ("txtData(0)" .. "txtData(3)"). Logged
// packets are drawn at most every 50 ms, newest at the top.
class frmContact : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kUpdateIntervalMs = 50;

    explicit frmContact(QWidget* parent = nullptr);

    // The clock that runs the log's redraw; without one every entry is drawn at once.
    void SetClock(Clock* clock) { clock_ = clock; }

    // The language the log names its lines in; captions are set by the main window.
    void SetLanguage(int ActLanguage) { language_ = ActLanguage; }

    void AddContactDump(const QByteArray& packet, const QString& direction);
    void txtLog_DblClick();
    void cmdClear_Click();
    // Before a send: every field must hold a hexadecimal number that fits its packet field (0..FF,
    // the index 0..FFFF; an empty field counts as 0). Otherwise a message names the fields, the
    // first of them takes the focus, and false is returned: nothing may be sent.
    bool FieldsAreHex(Dialogs& dialogs, int ActLanguage);

    const ContactLog& Log() const { return log_; }
    int Redraws() const { return redraws_; }

    QLineEdit* txtType;
    QLineEdit* txtIndex;
    QLineEdit* txtSubindex;
    std::array<QLineEdit*, 4> txtData{};
    QPushButton* cmdSend;
    QPushButton* cmdClear;
    QPushButton* ResetButton;
    QCheckBox* check01;
    QLabel* Label1;
    QPlainTextEdit* txtLog;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ArmUpdate();
    void UpdateLog();

    ContactLog log_;
    Clock* clock_ = nullptr;
    bool updatePending_ = false;
    int redraws_ = 0;
    int language_ = 0;
};

#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The packet console: fields to compose one packet, its buttons and the packet log. Built in code
// because the four data fields carry indexed object names ("txtData(0)" .. "txtData(3)").
class frmContact : public QWidget {
    Q_OBJECT

  public:
    explicit frmContact(QWidget* parent = nullptr);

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
};

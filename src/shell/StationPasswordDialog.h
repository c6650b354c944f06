#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the station's operator window for a level password: one masked field, OK and Cancel.
class StationPasswordDialog : public QDialog {
    Q_OBJECT

  public:
    explicit StationPasswordDialog(int language, QWidget* parent = nullptr);

    QString password() const;

  private:
    QLabel* prompt_;
    QLineEdit* field_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

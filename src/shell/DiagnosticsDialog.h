#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Diagnostics": what the port doctor found, as velmora-cli doctor prints it.
class DiagnosticsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit DiagnosticsDialog(QWidget* parent = nullptr);

    void SetReport(const QString& text);
    QString Report() const;

  private:
    QPlainTextEdit* report_;
};

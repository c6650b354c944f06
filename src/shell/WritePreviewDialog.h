#pragma once

#include <QDialog>

#include "params/Dialogs.h"

class QTableWidget;

// Before a write: a table of every parameter that will be sent (name, value on the device, value to
// be written, uninitialised ones marked), with Write and Cancel. Cancel is the default button.
class WritePreviewDialog : public QDialog {
  public:
    WritePreviewDialog(const QList<WritePreviewRow>& rows, int ActLanguage, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }

  private:
    QTableWidget* table_;
};

#pragma once

#include <QDialog>

#include "params/Dialogs.h"

class QCheckBox;
class QLabel;
class QTableWidget;

// Before a write: a table of the parameters that will be sent (name, value on the device, value to
// be written, uninitialised ones marked), with Write and Cancel; Cancel is the default button. The
// rows that change a value on the device come first, and only they are shown until "show all" is
// ticked; the heading counts both. The dialog is as large as its rows need, up to the screen.
class WritePreviewDialog : public QDialog {
  public:
    WritePreviewDialog(const QList<WritePreviewRow>& rows, int ActLanguage, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QCheckBox* showAll() const { return showAll_; }
    // Whether writing the row changes what the device holds (a device value not known counts as changed).
    static bool Changes(const WritePreviewRow& row);

  private:
    void ShowRows(bool all);
    void FitToContent();

    QTableWidget* table_;
    QCheckBox* showAll_;
    QLabel* heading_;
    int changed_ = 0;
};

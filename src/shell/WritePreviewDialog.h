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
// Identity fields that the unit keeps are listed apart, in red, below; when the preview offers it, a
// box (unticked) gives the unit the file's identity instead.
class WritePreviewDialog : public QDialog {
  public:
    WritePreviewDialog(const WritePreview& preview, int ActLanguage, QWidget* parent = nullptr);
    WritePreviewDialog(const QList<WritePreviewRow>& rows, int ActLanguage, QWidget* parent = nullptr)
        : WritePreviewDialog(WritePreview{rows, false}, ActLanguage, parent) {}

    QTableWidget* table() const { return table_; }
    QCheckBox* showAll() const { return showAll_; }
    // The identity part; null without identity rows. The box exists only where the preview offers it.
    QTableWidget* identityTable() const { return identityTable_; }
    QCheckBox* cloneIdentity() const { return cloneIdentity_; }
    // Whether the user chose to give the unit the file's identity.
    bool CloneIdentity() const;
    // Whether writing the row changes what the device holds (a device value not known counts as changed).
    static bool Changes(const WritePreviewRow& row);

  private:
    void ShowRows(bool all);
    void FitToContent();
    void AddIdentityPart(const WritePreview& preview, int ActLanguage);

    QTableWidget* table_;
    QCheckBox* showAll_;
    QLabel* heading_;
    QTableWidget* identityTable_ = nullptr;
    QCheckBox* cloneIdentity_ = nullptr;
    QLabel* identityHeading_ = nullptr;
    int changed_ = 0;
};

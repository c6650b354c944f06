#pragma once

#include <QDialog>

#include "params/ConfigComparison.h"

class QCheckBox;
class QLabel;
class QTableWidget;

// "Compare with file...": the device's values against a file's, one row per parameter (name, device,
// file). The differing rows come first, in bold, and only they are shown until "show the equal ones
// too" is ticked; the heading counts both. Close is the only button.
class CompareDialog : public QDialog {
  public:
    CompareDialog(const QList<ComparisonRow>& rows, const QString& fileName, int ActLanguage,
                  QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QCheckBox* showAll() const { return showAll_; }

  private:
    void ShowRows(bool all);

    QTableWidget* table_;
    QCheckBox* showAll_;
    int differing_ = 0;
};

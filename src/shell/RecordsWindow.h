#pragma once

#include <QDialog>

#include "core/RecordsTable.h"

class QLabel;
class QPushButton;
class RecordsList;

// A unit's history: its records, newest first, or why they could not be read. Not modal.
class RecordsWindow : public QDialog {
  public:
    explicit RecordsWindow(QWidget* parent = nullptr);

    void Show(const RecordsTable& table, int ActLanguage);
    RecordsList* list() const { return list_; }

  private:
    QLabel* summary_;
    RecordsList* list_;
    QPushButton* details_;
    QPushButton* close_;
};

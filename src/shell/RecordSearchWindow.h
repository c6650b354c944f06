#pragma once

#include <QDialog>
#include <functional>

#include "core/RecordsTable.h"
#include "records/RecordKeeper.h"

class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class RecordsList;

// The search over every record: by serial number, date range and outcome; empty fields do not
// restrict. Not modal.
class RecordSearchWindow : public QDialog {
  public:
    using Search = std::function<RecordsTable(const RecordQuery&)>;
    RecordSearchWindow(Search search, QWidget* parent = nullptr);

    // Labels everything in the language in force.
    void SetLanguage(int ActLanguage);
    // Runs the search the fields describe.
    void RunSearch();

    QLineEdit* serial() const { return serial_; }
    QLineEdit* from() const { return from_; }
    QLineEdit* to() const { return to_; }
    QComboBox* outcome() const { return outcome_; }
    RecordsList* list() const { return list_; }

  private:
    Search search_;
    int language_ = 0;
    QLabel* serialLabel_;
    QLabel* fromLabel_;
    QLabel* toLabel_;
    QLabel* outcomeLabel_;
    QLineEdit* serial_;
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* outcome_;
    QPushButton* searchButton_;
    QLabel* summary_;
    RecordsList* list_;
    QPushButton* details_;
    QPushButton* close_;
};

#pragma once

#include <QObject>

class QTreeWidget;

// Keyboard editing of the overview list: F2 opens the value of the current row for editing, and
// typing a digit (or a sign) opens it with that character replacing the value, whichever column
// the cursor is in. Letters keep jumping to the row whose value starts with them.
class OverviewKeyFilter : public QObject {
    Q_OBJECT

  public:
    explicit OverviewKeyFilter(QTreeWidget* list);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidget* list_;
};

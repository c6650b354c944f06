#pragma once

#include <QList>
#include <QTreeWidget>

#include "records/UnitRecord.h"

// The list both records windows show: one row per record (time, station, level, source, changes,
// outcome); opening a row shows everything the record holds.
class RecordsList : public QTreeWidget {
  public:
    explicit RecordsList(QWidget* parent = nullptr);

    void Show(const QList<UnitRecord>& records, int ActLanguage);
    const QList<UnitRecord>& Records() const { return records_; }
    // Opens the detail of the current row (nothing without one).
    void OpenCurrent();

  private:
    QList<UnitRecord> records_;
    int language_ = 0;
};

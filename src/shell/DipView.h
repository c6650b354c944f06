#pragma once

#include <QWidget>

#include "files/DipSwitch.h"

// The picture box of the DIP switches: paints the plan for the value it was last given, scaled to
// its current size. Display only; it takes no clicks.
class DipView : public QWidget {
    Q_OBJECT

  public:
    explicit DipView(QWidget* parent = nullptr);

    // Redraws with `v` (65536 or more: no address) and returns the plan drawn at the current size.
    DipPlan Draw(qint64 v);
    qint64 Value() const { return value_; }

    static void Paint(QPainter& painter, const DipPlan& plan);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    qint64 value_ = DipPlan::kNoAddress;
};

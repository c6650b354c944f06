/*
 * Keeps the last value given and, on every paint, recomputes the plan from the current widget
 * size, so a resize redraws correctly without a new call.
 */
#include "shell/DipView.h"

#include <QPainter>

DipView::DipView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMinimumSize(300, 90);
}

DipPlan DipView::Draw(qint64 v) {
    value_ = v;
    // update() only schedules a repaint; the returned plan matches what will be painted unless the
    // size changes first.
    update();
    return PlanDip(width(), height(), v);
}

void DipView::Paint(QPainter& painter, const DipPlan& plan) {
    const QColor dark(DipPlan::kDarkGrey, DipPlan::kDarkGrey, DipPlan::kDarkGrey);
    const QColor light(DipPlan::kLightGrey, DipPlan::kLightGrey, DipPlan::kLightGrey);
    for (const DipPlan::Fill& fill : plan.fills)
        painter.fillRect(fill.rect, fill.shade == DipPlan::Shade::Dark ? dark : light);
    // Fills go first, then lines and outlines in a black cosmetic pen (width 0, one pixel at any
    // scale) over them.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(plan.lines);
    // drawRect of a cosmetic pen covers one pixel more than the rectangle's inclusive corners.
    for (const QRect& outline : plan.outlines) painter.drawRect(outline.adjusted(0, 0, -1, -1));
}

void DipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, PlanDip(width(), height(), value_));
}

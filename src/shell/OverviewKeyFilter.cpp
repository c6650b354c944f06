/*
 * Filters key presses on the overview tree: F2 or a digit or sign key starts editing the current
 * row's value column, and a typed key becomes the editor's first text.
 */
#include "shell/OverviewKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "shell/OverviewEditDelegate.h"

namespace {

bool StartsAValue(const QKeyEvent* key) {
    // Shift is not excluded, so a '+' typed with Shift still counts.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    return text.size() == 1 &&
           (text[0].isDigit() || text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'));
}

}  // namespace

OverviewKeyFilter::OverviewKeyFilter(QTreeWidget* list) : QObject(list), list_(list) {
    list->installEventFilter(this);
}

bool OverviewKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    // With an editor open, returning false lets the editor receive the key.
    if (list_->indexWidget(list_->currentIndex())) return false;  // an editor is open already
    auto* key = static_cast<QKeyEvent*>(event);
    const bool f2 = key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier;
    const bool typed = StartsAValue(key);
    QTreeWidgetItem* row = list_->currentItem();
    // Any other key, or a key pressed with no current row, reaches the tree unchanged.
    if ((!f2 && !typed) || !row) return false;

    constexpr int column = OverviewEditDelegate::kValueColumn;
    list_->setCurrentItem(row, column);
    list_->editItem(row, column);  // the core decides whether the edit may start
    if (typed) {
        // An editor exists only if `begin_` allowed the edit; the typed character replaces the
        // whole value.
        if (auto* editor = qobject_cast<QLineEdit*>(list_->indexWidget(list_->currentIndex()))) {
            editor->setText(key->text());
        }
    }
    // The key is consumed so the tree does not act on it as well.
    return true;
}

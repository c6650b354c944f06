/*
 * Opens editors only in the value column and only when `begin_` agrees; on commit it hands the
 * typed text to `end_` and writes back the text `end_` returns.
 */
#include "shell/OverviewEditDelegate.h"

#include <QLineEdit>

namespace {

QString RowName(const QModelIndex& index) {
    return index.siblingAtColumn(OverviewEditDelegate::kNameColumn).data().toString();
}

}  // namespace

OverviewEditDelegate::OverviewEditDelegate(BeginEdit begin, EndEdit end, QObject* parent)
    : QStyledItemDelegate(parent), begin_(std::move(begin)), end_(std::move(end)) {}

QWidget* OverviewEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    // Returning nullptr means no editor opens, so a refused row stays read-only.
    if (index.column() != kValueColumn || !begin_(RowName(index), index.data().toString())) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void OverviewEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field || storing_) return;
    // The flag blocks the second commit that a focus loss to a message box raised inside `end_`
    // would trigger.
    storing_ = true;
    // A persistent index follows model changes made while `end_` runs and becomes invalid if the
    // row is gone.
    const QPersistentModelIndex row(index);
    const QString shown = end_(RowName(index), field->text());
    // The list may have been rebuilt while a message was open; then it already shows the new state.
    if (row.isValid()) model->setData(row, shown, Qt::EditRole);
    storing_ = false;
}

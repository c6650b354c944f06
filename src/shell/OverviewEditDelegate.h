#pragma once

#include <QStyledItemDelegate>
#include <functional>

// In-place editing of the overview list's value column. Whether an edit may start and what the
// typed text does are the core's decisions; this delegate asks before opening an editor and shows
// what the core then holds.
class OverviewEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    // (row name, row value) -> may the edit start.
    using BeginEdit = std::function<bool(const QString&, const QString&)>;
    // (row name, typed text) -> the text the row shows afterwards.
    using EndEdit = std::function<QString(const QString&, const QString&)>;

    OverviewEditDelegate(BeginEdit begin, EndEdit end, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static constexpr int kValueColumn = 0;
    static constexpr int kNameColumn = 1;

  private:
    BeginEdit begin_;
    EndEdit end_;
    // A refusal shows a message box; the editor losing focus to it must not store a second time.
    mutable bool storing_ = false;
};

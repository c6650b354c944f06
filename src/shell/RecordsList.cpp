/*
 * A tree widget used as a flat table of UnitRecord rows, with headers, row texts and detail text
 * all taken from RecordsTable in the chosen language. Show keeps a copy of the records so that
 * OpenCurrent can map the current row back to its record and open a read-only detail window for
 * it. Activating a row does the same as the Details button.
 */
#include "shell/RecordsList.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/RecordsTable.h"
#include "lang/CaptionTable.h"

RecordsList::RecordsList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("lstRecords"));
    // Rows never have children, so the root decoration is not drawn.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setHeaderLabels(RecordsTable::Headers(0));
    connect(this, &QTreeWidget::itemActivated, this, [this] { OpenCurrent(); });
}

void RecordsList::Show(const QList<UnitRecord>& records, int ActLanguage) {
    language_ = ActLanguage;
    records_ = records;
    clear();
    setHeaderLabels(RecordsTable::Headers(ActLanguage));
    for (const UnitRecord& record : records) {
        auto* item = new QTreeWidgetItem(RecordsTable::RowTexts(record, ActLanguage));
        // Column 4 repeats its full text as a tooltip, so text cut off by the column's width can
        // still be read.
        item->setToolTip(4, item->text(4));
        addTopLevelItem(item);
    }
    // Every column but the last fits its contents; the last one is left to take the remaining
    // width.
    for (int c = 0; c < columnCount() - 1; ++c) resizeColumnToContents(c);
}

void RecordsList::OpenCurrent() {
    // indexOfTopLevelItem gives -1 when there is no current item, and the upper bound keeps the
    // index inside records_.
    const int row = indexOfTopLevelItem(currentItem());
    if (row < 0 || row >= records_.size()) return;
    // Not modal: several records can be read side by side.
    auto* detail = new QDialog(window());
    detail->setObjectName(QStringLiteral("frmRecordDetail"));
    // Nothing else holds the window, so WA_DeleteOnClose frees each one when it is closed.
    detail->setAttribute(Qt::WA_DeleteOnClose);
    detail->setWindowTitle(Caption(QStringLiteral("records.details"), language_));
    auto* text = new QPlainTextEdit(RecordsTable::DetailText(records_[row], language_), detail);
    text->setObjectName(QStringLiteral("txtRecordDetail"));
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(detail);
    QPushButton* close =
        buttons->addButton(Caption(QStringLiteral("records.close"), language_), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdRecordDetailClose"));
    connect(buttons, &QDialogButtonBox::rejected, detail, &QDialog::reject);
    auto* layout = new QVBoxLayout(detail);
    layout->addWidget(text);
    layout->addWidget(buttons);
    detail->resize(640, 420);
    detail->show();
}

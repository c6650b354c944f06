/*
 * Builds a read-only table in which the differing rows come first and the equal rows follow, each
 * group in input order. Because of that order, hiding the equal rows means hiding every row from
 * `differing_` on, which is how ShowRows works.
 */
#include "shell/CompareDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/CaptionTable.h"

CompareDialog::CompareDialog(const QList<ComparisonRow>& rows, const QString& fileName, int ActLanguage,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompare"));
    const int lang = ActLanguage;
    setWindowTitle(Caption(QStringLiteral("compare.title"), lang));

    QList<ComparisonRow> ordered = DifferingRows(rows);
    // `differing_` is counted before the equal rows are appended, so it marks the boundary between
    // the two groups.
    differing_ = int(ordered.size());
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ordered),
                 [](const ComparisonRow& row) { return row.equal; });

    auto* file = new QLabel(Caption(QStringLiteral("compare.file"), lang).arg(fileName), this);
    file->setObjectName(QStringLiteral("lblCompareFile"));
    // Example: 3 of 20 rows differ, so the "differ" caption gets 3 and 20; with none differing,
    // the "equal" caption gets 20.
    auto* heading = new QLabel(
        differing_ > 0 ? Caption(QStringLiteral("compare.differ"), lang).arg(differing_).arg(rows.size())
                       : Caption(QStringLiteral("compare.equal"), lang).arg(rows.size()),
        this);
    heading->setObjectName(QStringLiteral("lblCompareCounts"));
    heading->setWordWrap(true);

    table_ = new QTableWidget(int(ordered.size()), 3, this);
    table_->setObjectName(QStringLiteral("tblCompare"));
    table_->setHorizontalHeaderLabels({Caption(QStringLiteral("preview.col.name"), lang),
                                       Caption(QStringLiteral("compare.col.device"), lang),
                                       Caption(QStringLiteral("compare.col.file"), lang)});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString none = Caption(QStringLiteral("compare.notGiven"), lang);
    QFont bold = table_->font();
    bold.setBold(true);
    for (int r = 0; r < ordered.size(); ++r) {
        const ComparisonRow& row = ordered[r];
        // An empty value is shown as the "not given" caption rather than a blank cell.
        const QString cells[] = {row.name, row.a.isEmpty() ? none : row.a, row.b.isEmpty() ? none : row.b};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (!row.equal) item->setFont(bold);
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    showAll_ = new QCheckBox(Caption(QStringLiteral("compare.showAll"), lang), this);
    showAll_->setObjectName(QStringLiteral("chkCompareShowAll"));
    // Everything is equal: the equal rows are all there is to show. Nothing equal: nothing to add.
    showAll_->setChecked(differing_ == 0);
    // Example: with 20 rows, 3 differing enables the box; 20 differing or 0 differing leaves it
    // disabled.
    showAll_->setEnabled(differing_ > 0 && differing_ < rows.size());
    connect(showAll_, &QCheckBox::toggled, this, [this](bool all) { ShowRows(all); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(Caption(QStringLiteral("compare.close"), lang), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdCompareClose"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file);
    layout->addWidget(heading);
    layout->addWidget(table_, 1);
    layout->addWidget(showAll_);
    layout->addWidget(buttons);
    // setChecked ran before the toggled handler was connected, so the first visibility is applied
    // here.
    ShowRows(showAll_->isChecked());
    resize(560, 420);
}

void CompareDialog::ShowRows(bool all) {
    // Rows at index `differing_` or beyond are the equal ones.
    for (int r = 0; r < table_->rowCount(); ++r) table_->setRowHidden(r, !all && r >= differing_);
}

#include "shell/WritePreviewDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/CaptionTable.h"

bool WritePreviewDialog::Changes(const WritePreviewRow& row) {
    return row.deviceValue.isEmpty() || row.deviceValue != row.newValue;
}

WritePreviewDialog::WritePreviewDialog(const QList<WritePreviewRow>& rows, int ActLanguage, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmWritePreview"));
    const int lang = ActLanguage;
    setWindowTitle(Caption(QStringLiteral("msg.preview.title"), lang));

    // What changes comes first; within each group the rows keep the order they are sent in.
    QList<WritePreviewRow> ordered;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ordered), Changes);
    changed_ = int(ordered.size());
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ordered),
                 [](const WritePreviewRow& row) { return !Changes(row); });

    heading_ = new QLabel(
        changed_ > 0 ? Caption(QStringLiteral("preview.changed"), lang).arg(changed_).arg(rows.size())
                     : Caption(QStringLiteral("preview.noneChanged"), lang).arg(rows.size()),
        this);
    heading_->setObjectName(QStringLiteral("lblPreviewCounts"));
    heading_->setWordWrap(true);

    table_ = new QTableWidget(int(ordered.size()), 3, this);
    table_->setObjectName(QStringLiteral("tblPreview"));
    table_->setHorizontalHeaderLabels({Caption(QStringLiteral("preview.col.name"), lang),
                                       Caption(QStringLiteral("preview.col.device"), lang),
                                       Caption(QStringLiteral("preview.col.new"), lang)});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const QString unknown = Caption(QStringLiteral("overview.noDeviceValue"), lang);
    const QString uninit = Caption(QStringLiteral("preview.uninitialised"), lang);
    for (int r = 0; r < ordered.size(); ++r) {
        const WritePreviewRow& row = ordered[r];
        const QString newValue = row.uninitialised ? row.newValue + QLatin1Char(' ') + uninit : row.newValue;
        table_->setItem(r, 0, new QTableWidgetItem(row.name));
        table_->setItem(r, 1, new QTableWidgetItem(row.deviceValue.isEmpty() ? unknown : row.deviceValue));
        table_->setItem(r, 2, new QTableWidgetItem(newValue));
        if (r < changed_) {
            QFont bold = table_->font();
            bold.setBold(true);
            table_->item(r, 2)->setFont(bold);
        }
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    showAll_ = new QCheckBox(Caption(QStringLiteral("preview.showAll"), lang).arg(rows.size()), this);
    showAll_->setObjectName(QStringLiteral("chkPreviewShowAll"));
    // Nothing changes: the unchanged rows are all there is to show.
    showAll_->setChecked(changed_ == 0);
    showAll_->setEnabled(changed_ < rows.size());
    connect(showAll_, &QCheckBox::toggled, this, [this](bool all) {
        ShowRows(all);
        FitToContent();
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* write =
        buttons->addButton(Caption(QStringLiteral("preview.write"), lang), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("cmdPreviewWrite"));
    QPushButton* cancel =
        buttons->addButton(Caption(QStringLiteral("preview.cancel"), lang), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdPreviewCancel"));
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addWidget(showAll_);
    layout->addWidget(buttons);
    ShowRows(showAll_->isChecked());
    FitToContent();
}

void WritePreviewDialog::ShowRows(bool all) {
    for (int r = 0; r < table_->rowCount(); ++r) table_->setRowHidden(r, !all && r >= changed_);
}

void WritePreviewDialog::FitToContent() {
    // The table asks for every shown row and column (AdjustToContents); the screen bounds it, and the
    // table scrolls beyond that.
    const QScreen* display = screen();
    QSize wanted = layout()->totalSizeHint();
    if (display) {
        const QSize frame = frameGeometry().size() - size();
        wanted = wanted.boundedTo(display->availableGeometry().size() - frame);
    }
    resize(wanted);
}

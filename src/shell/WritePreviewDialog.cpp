#include "shell/WritePreviewDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "lang/CaptionTable.h"

WritePreviewDialog::WritePreviewDialog(const QList<WritePreviewRow>& rows, int ActLanguage, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmWritePreview"));
    const int lang = ActLanguage;
    setWindowTitle(Caption(QStringLiteral("msg.preview.title"), lang));

    auto* heading = new QLabel(Caption(QStringLiteral("msg.preview.text"), lang).arg(rows.size()), this);
    heading->setWordWrap(true);

    table_ = new QTableWidget(int(rows.size()), 3, this);
    table_->setObjectName(QStringLiteral("tblPreview"));
    table_->setHorizontalHeaderLabels({Caption(QStringLiteral("preview.col.name"), lang),
                                       Caption(QStringLiteral("preview.col.device"), lang),
                                       Caption(QStringLiteral("preview.col.new"), lang)});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QString unknown = Caption(QStringLiteral("overview.noDeviceValue"), lang);
    const QString uninit = Caption(QStringLiteral("preview.uninitialised"), lang);
    for (int r = 0; r < rows.size(); ++r) {
        const WritePreviewRow& row = rows[r];
        const QString newValue = row.uninitialised ? row.newValue + QLatin1Char(' ') + uninit : row.newValue;
        table_->setItem(r, 0, new QTableWidgetItem(row.name));
        table_->setItem(r, 1, new QTableWidgetItem(row.deviceValue.isEmpty() ? unknown : row.deviceValue));
        table_->setItem(r, 2, new QTableWidgetItem(newValue));
        if (row.deviceValue != row.newValue) {
            QFont bold = table_->font();
            bold.setBold(true);
            table_->item(r, 2)->setFont(bold);
        }
    }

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
    layout->addWidget(heading);
    layout->addWidget(table_, 1);
    layout->addWidget(buttons);
    resize(560, 420);
}

/*
 * A dialog that shows one RecordsTable: its title, its records through a RecordsList, and a
 * summary line. Show relabels the buttons in the given language on every call. The summary reports
 * a read error first, then the absence of records, then the count.
 */
#include "shell/RecordsWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/CaptionTable.h"
#include "shell/RecordsList.h"

RecordsWindow::RecordsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHistory"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblRecordsSummary"));
    summary_->setWordWrap(true);
    list_ = new RecordsList(this);
    auto* buttons = new QDialogButtonBox(this);
    // Details opens the list's current row, and Close, in the reject role, rejects the dialog.
    details_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    details_->setObjectName(QStringLiteral("cmdRecordDetails"));
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("cmdRecordsClose"));
    connect(details_, &QPushButton::clicked, list_, &RecordsList::OpenCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(860, 420);
}

void RecordsWindow::Show(const RecordsTable& table, int ActLanguage) {
    const int lang = ActLanguage;
    setWindowTitle(table.title);
    details_->setText(Caption(QStringLiteral("records.details"), lang));
    close_->setText(Caption(QStringLiteral("records.close"), lang));
    list_->Show(table.records, lang);
    if (!table.error.isEmpty())
        summary_->setText(Caption(QStringLiteral("msg.records.read"), lang).arg(table.error));
    else if (table.records.isEmpty())
        summary_->setText(Caption(QStringLiteral("records.none"), lang));
    else
        summary_->setText(Caption(QStringLiteral("records.count"), lang).arg(table.records.size()));
    // Showing and then raising brings an already open window that sits behind others to the front.
    show();
    raise();
}

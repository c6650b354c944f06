/*
 * Builds the confirmation dialog shown before a write from a WritePreview. Identity rows go to a
 * red table of their own, while the rest are ordered with the changed rows first and counted, and
 * the show-all box hides or reveals the unchanged tail. The constructor fills the main table, then
 * AddIdentityPart appends the identity part to the same vertical layout before the buttons are
 * added. After any change in the rows shown, FitToContent resizes the dialog to the layout's hint,
 * bounded by the screen.
 */
#include "shell/WritePreviewDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/CaptionTable.h"

// An empty device value counts as a change even when the new value is empty too. Device "5" with
// new "5" is unchanged; "5" with "6" is changed.
bool WritePreviewDialog::Changes(const WritePreviewRow& row) {
    return row.deviceValue.isEmpty() || row.deviceValue != row.newValue;
}

WritePreviewDialog::WritePreviewDialog(const WritePreview& preview, int ActLanguage, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmWritePreview"));
    const int lang = ActLanguage;
    setWindowTitle(Caption(QStringLiteral("msg.preview.title"), lang));
    QList<WritePreviewRow> rows;
    // Identity rows never enter the main table or its counts; AddIdentityPart lists them.
    std::copy_if(preview.rows.begin(), preview.rows.end(), std::back_inserter(rows),
                 [](const WritePreviewRow& row) { return !row.identity; });

    // What changes comes first; within each group the rows keep the order they are sent in.
    QList<WritePreviewRow> ordered;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ordered), Changes);
    // changed_ is taken between the two passes, so rows 0 to changed_-1 are exactly the changed
    // ones, which ShowRows and the bold font rely on. Example: A changed, B same, C changed gives
    // A, C, B with changed_ = 2.
    changed_ = int(ordered.size());
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(ordered),
                 [](const WritePreviewRow& row) { return !Changes(row); });

    // Both captions get the count of non-identity rows; the changed caption gets changed_ first,
    // e.g. 2 then 3.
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
        // An uninitialised row shows its new value, a space, then the uninitialised caption; an
        // empty device value shows the no-device-value caption.
        const QString newValue = row.uninitialised ? row.newValue + QLatin1Char(' ') + uninit : row.newValue;
        table_->setItem(r, 0, new QTableWidgetItem(row.name));
        table_->setItem(r, 1, new QTableWidgetItem(row.deviceValue.isEmpty() ? unknown : row.deviceValue));
        table_->setItem(r, 2, new QTableWidgetItem(newValue));
        // Only the new-value cell of a changed row is bold.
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
    // When every row changed, unticking would hide nothing, so the box is disabled. With no rows
    // at all it is ticked and disabled.
    showAll_->setEnabled(changed_ < rows.size());
    // Each toggle re-hides rows and then refits, so the dialog grows or shrinks with the rows
    // shown.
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
    // Enter in the dialog presses Cancel, not Write.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addWidget(showAll_);
    // Called after the check box and before the buttons, so the identity part sits between them.
    // It reaches the layout through layout(), which works only because the QVBoxLayout was set on
    // this dialog just above.
    AddIdentityPart(preview, lang);
    layout->addWidget(buttons);
    // Rows are hidden only once all exist, and FitToContent then measures the finished layout.
    ShowRows(showAll_->isChecked());
    FitToContent();
}

// Makes nothing and leaves identityHeading_, identityTable_ and cloneIdentity_ null when the
// preview has no identity rows.
void WritePreviewDialog::AddIdentityPart(const WritePreview& preview, int ActLanguage) {
    QList<WritePreviewRow> identity;
    std::copy_if(preview.rows.begin(), preview.rows.end(), std::back_inserter(identity),
                 [](const WritePreviewRow& row) { return row.identity; });
    if (identity.isEmpty()) return;
    const int lang = ActLanguage;
    // Red: a unit that takes another's identity may operate the other's machine.
    QPalette alarm = palette();
    // WindowText colours the heading and the box label, Text colours the table cells; each item
    // also gets a red foreground of its own.
    alarm.setColor(QPalette::WindowText, Qt::red);
    alarm.setColor(QPalette::Text, Qt::red);

    identityHeading_ = new QLabel(Caption(QStringLiteral("preview.identity.kept"), lang), this);
    identityHeading_->setObjectName(QStringLiteral("lblPreviewIdentity"));
    identityHeading_->setWordWrap(true);
    identityHeading_->setPalette(alarm);

    identityTable_ = new QTableWidget(int(identity.size()), 3, this);
    identityTable_->setObjectName(QStringLiteral("tblPreviewIdentity"));
    identityTable_->setHorizontalHeaderLabels({Caption(QStringLiteral("preview.col.name"), lang),
                                               Caption(QStringLiteral("preview.identity.col.unit"), lang),
                                               Caption(QStringLiteral("preview.identity.col.file"), lang)});
    identityTable_->verticalHeader()->hide();
    identityTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    identityTable_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    identityTable_->setPalette(alarm);
    const QString unknown = Caption(QStringLiteral("overview.noDeviceValue"), lang);
    for (int r = 0; r < identity.size(); ++r) {
        const WritePreviewRow& row = identity[r];
        // Columns follow the headers: the name, the unit's value (the no-device-value caption when
        // empty), and the file's value.
        const QString values[] = {row.name, row.deviceValue.isEmpty() ? unknown : row.deviceValue,
                                  row.newValue};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(values[c]);
            item->setForeground(Qt::red);
            identityTable_->setItem(r, c, item);
        }
    }
    identityTable_->resizeColumnsToContents();
    identityTable_->horizontalHeader()->setStretchLastSection(true);

    auto* box = qobject_cast<QVBoxLayout*>(layout());
    box->addWidget(identityHeading_);
    box->addWidget(identityTable_);
    // Below Production level the unit always keeps its identity: nothing to choose.
    if (!preview.identityOffered) return;
    cloneIdentity_ = new QCheckBox(Caption(QStringLiteral("preview.identity.clone"), lang), this);
    cloneIdentity_->setObjectName(QStringLiteral("chkCloneIdentity"));
    // Starts unticked, so accepting without touching it keeps the unit's identity.
    cloneIdentity_->setChecked(false);
    cloneIdentity_->setPalette(alarm);
    // Only the heading follows the box, switching between the kept and cloned captions in the
    // language the dialog was built with.
    connect(cloneIdentity_, &QCheckBox::toggled, this, [this, lang](bool clone) {
        identityHeading_->setText(Caption(
            clone ? QStringLiteral("preview.identity.cloned") : QStringLiteral("preview.identity.kept"),
            lang));
    });
    box->addWidget(cloneIdentity_);
}

// False when the box was never made, that is, with no identity rows or when the preview does not
// offer it.
bool WritePreviewDialog::CloneIdentity() const { return cloneIdentity_ && cloneIdentity_->isChecked(); }

void WritePreviewDialog::ShowRows(bool all) {
    // Rows below changed_ always show; the rest show only when all is true.
    for (int r = 0; r < table_->rowCount(); ++r) table_->setRowHidden(r, !all && r >= changed_);
}

void WritePreviewDialog::FitToContent() {
    // The table asks for every shown row and column (AdjustToContents); the screen bounds it, and the
    // table scrolls beyond that.
    const QScreen* display = screen();
    // The frame is subtracted because availableGeometry bounds the outer size while resize sets
    // the inner one. Example: a 20 by 40 frame on a 1920 by 1040 area caps the inner size at 1900
    // by 1000. Without a screen the hint is used unbounded.
    QSize wanted = layout()->totalSizeHint();
    if (display) {
        const QSize frame = frameGeometry().size() - size();
        wanted = wanted.boundedTo(display->availableGeometry().size() - frame);
    }
    resize(wanted);
}

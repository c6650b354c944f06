/*
 * Builds a search form over records (serial, date range, outcome), passes the query to the search_
 * callback given at construction, and shows the returned records in a RecordsList with a one-line
 * summary. SetLanguage relabels every widget and refills the outcome choices while keeping the
 * selection. RunSearch reads the fields, stops on a date it cannot parse, and reports the
 * callback's error, an empty result or the count, in that order of priority. Details opens the
 * list's current row, and Close rejects the dialog.
 */
#include "shell/RecordSearchWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/CaptionTable.h"
#include "shell/RecordsList.h"

RecordSearchWindow::RecordSearchWindow(Search search, QWidget* parent)
    : QDialog(parent), search_(std::move(search)) {
    setObjectName(QStringLiteral("frmRecords"));
    // Both helpers create a child of the dialog with the given object name, so Qt's parent
    // ownership deletes them along with it.
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto field = [this](const char* name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };
    serialLabel_ = label("lblRecordsSerial");
    fromLabel_ = label("lblRecordsFrom");
    toLabel_ = label("lblRecordsTo");
    outcomeLabel_ = label("lblRecordsOutcome");
    serial_ = field("txtRecordsSerial");
    from_ = field("txtRecordsFrom");
    to_ = field("txtRecordsTo");
    outcome_ = new QComboBox(this);
    outcome_->setObjectName(QStringLiteral("cboRecordsOutcome"));
    searchButton_ = new QPushButton(this);
    searchButton_->setObjectName(QStringLiteral("cmdRecordsSearch"));
    // As the dialog's default button, it is pressed by Enter in any field, so Enter runs the
    // search.
    searchButton_->setDefault(true);
    summary_ = label("lblRecordsSummary");
    summary_->setWordWrap(true);
    list_ = new RecordsList(this);

    auto* buttons = new QDialogButtonBox(this);
    details_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    details_->setObjectName(QStringLiteral("cmdRecordDetails"));
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("cmdRecordsClose"));
    connect(details_, &QPushButton::clicked, list_, &RecordsList::OpenCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(searchButton_, &QPushButton::clicked, this, [this] { RunSearch(); });

    auto* form = new QFormLayout;
    form->addRow(serialLabel_, serial_);
    form->addRow(fromLabel_, from_);
    form->addRow(toLabel_, to_);
    form->addRow(outcomeLabel_, outcome_);
    form->addRow(QString(), searchButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(860, 520);
    // Labels the widgets in language 0 from the start and fills the outcome list, which stays
    // empty until the first SetLanguage.
    SetLanguage(0);
}

void RecordSearchWindow::SetLanguage(int ActLanguage) {
    // Remembered so that RunSearch writes its summary in the same language.
    const int lang = language_ = ActLanguage;
    auto text = [lang](const char* key) { return Caption(QString::fromLatin1(key), lang); };
    setWindowTitle(text("records.search.title"));
    serialLabel_->setText(text("records.serial"));
    fromLabel_->setText(text("records.from"));
    toLabel_->setText(text("records.to"));
    outcomeLabel_->setText(text("records.outcome"));
    searchButton_->setText(text("records.search"));
    details_->setText(text("records.details"));
    close_->setText(text("records.close"));
    // currentIndex is -1 before the first fill, and max clamps it to 0, the "any outcome" entry.
    // Example: with index 2 chosen, the list is refilled in the new language and index 2 is
    // selected again.
    const int chosen = std::max(0, outcome_->currentIndex());
    outcome_->clear();
    // Empty data means no outcome restriction; RunSearch passes it through as query.outcome.
    outcome_->addItem(text("records.anyOutcome"), QString());
    for (const QString& outcome : RecordsTable::Outcomes())
        outcome_->addItem(RecordsTable::OutcomeText(outcome, lang), outcome);
    outcome_->setCurrentIndex(chosen);
    // Redraws the rows already shown in the new language without searching again.
    list_->Show(list_->Records(), lang);
}

void RecordSearchWindow::RunSearch() {
    RecordQuery query;
    query.serial = serial_->text().trimmed();
    query.outcome = outcome_->currentData().toString();
    // A date that is not one restricts nothing by surprise: it is named and nothing is searched.
    for (const auto& [field, date] : {std::pair{from_, &query.from}, std::pair{to_, &query.to}}) {
        // Each pair links a field to the query member it fills, so one loop handles both ends; an
        // empty field leaves that end as a default QDate.
        const QString text = field->text().trimmed();
        if (text.isEmpty()) continue;
        *date = QDate::fromString(text, Qt::ISODate);
        if (!date->isValid()) {
            summary_->setText(Caption(QStringLiteral("records.badDate"), language_).arg(text));
            // Returns before searching, so the list keeps showing the previous results.
            return;
        }
    }
    // search_ is called synchronously, and its records replace the list even when the table also
    // carries an error.
    const RecordsTable table = search_(query);
    list_->Show(table.records, language_);
    if (!table.error.isEmpty())
        summary_->setText(Caption(QStringLiteral("msg.records.read"), language_).arg(table.error));
    else if (table.records.isEmpty())
        summary_->setText(Caption(QStringLiteral("records.none"), language_));
    else
        summary_->setText(Caption(QStringLiteral("records.count"), language_).arg(table.records.size()));
}

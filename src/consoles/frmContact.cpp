/*
 * Builds the packet console in code and keeps its log box in step with a ContactLog. Packets enter
 * through AddContactDump, which records them in log_ and arms a redraw; with a clock, one redraw
 * per interval covers every packet that arrived, and without a clock the redraw runs at once.
 * UpdateLog puts the new entries at the top, trims the box to ContactLog::kLimit entries of six
 * lines each, and rebuilds the whole box when its line count disagrees with the log. A double
 * click on the log empties both the log and the box, and FieldsAreHex checks the compose fields
 * before a send.
 */
#include "consoles/frmContact.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "consoles/CaptionApplier.h"
#include "lang/CaptionTable.h"
#include "link/Clock.h"
#include "params/Dialogs.h"

namespace {

// A hexadecimal field; its caption, the hint inside it, names the packet field it holds.
QLineEdit* HexField(QWidget* parent, const QString& name) {
    // The object name is how ApplyCaptions finds the field; the hint inside it comes only from the
    // caption table.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

}  // namespace

frmContact::frmContact(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmContact"));
    resize(560, 480);

    txtType = HexField(this, QStringLiteral("txtType"));
    txtIndex = HexField(this, QStringLiteral("txtIndex"));
    txtSubindex = HexField(this, QStringLiteral("txtSubindex"));
    // Gives the indexed names "txtData(0)" .. "txtData(3)" that the caption table uses for the
    // data fields.
    for (int i = 0; i < 4; ++i) txtData[i] = HexField(this, QStringLiteral("txtData(%1)").arg(i));

    auto makeButton = [this](const QString& name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        return button;
    };
    cmdSend = makeButton(QStringLiteral("cmdSend"));
    cmdClear = makeButton(QStringLiteral("cmdClear"));
    ResetButton = makeButton(QStringLiteral("ResetButton"));

    check01 = new QCheckBox(this);
    check01->setObjectName(QStringLiteral("check01"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);  // the console stays narrow enough to dock beside the main window

    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    txtLog->setUndoRedoEnabled(false);
    txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter goes on the viewport, because the viewport of a QPlainTextEdit is what receives
    // the mouse events.
    txtLog->viewport()->installEventFilter(this);
    txtLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* fields = new QHBoxLayout;
    for (QLineEdit* field : {txtType, txtIndex, txtSubindex}) fields->addWidget(field);
    for (QLineEdit* field : txtData) fields->addWidget(field);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(ResetButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(check01);
    layout->addWidget(Label1);
    layout->addWidget(txtLog, 1);

    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    // English until the main window applies the language in force.
    ApplyCaptions(this, QStringLiteral("frmContact"), 0);
}

namespace {

// Each log entry fills six lines of the box. With N entries the box holds 6N lines plus an empty
// last line; UpdateLog's trim and its check both rely on this.
constexpr int kLinesPerEntry = 6;

// The box shows an entry's lines as lines; the log keeps them joined by CR LF.
QString Shown(const QString& entry) {
    // The parameter is const, so the replacement works on a copy.
    QString shown = entry;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

void frmContact::AddContactDump(const QByteArray& packet, const QString& direction) {
    // Each entry is stamped with the current time and named in language_. A redraw is armed only
    // when the log reports a change.
    log_.Add(packet, direction, QTime::currentTime(), language_);
    if (log_.HasChange()) ArmUpdate();
}

void frmContact::txtLog_DblClick() {
    log_.Clear();
    // Drops the pending change, so a redraw that is already armed finds nothing to replay into the
    // emptied box.
    log_.TakeChange();
    txtLog->clear();
}

void frmContact::cmdClear_Click() {
    for (QLineEdit* field : {txtType, txtIndex, txtSubindex}) field->clear();
    for (QLineEdit* field : txtData) field->clear();
}

namespace {

// Up to `digits` hexadecimal digits after any leading zeros; blanks around them are allowed.
bool HexFits(const QString& text, int digits) {
    // Leading zeros are not counted. For 2 digits, "00FF" captures "FF" and fits, "1FF" captures 3
    // digits and is refused, and "" or "000" capture nothing and count as 0. Blanks are trimmed
    // before the match.
    static const QRegularExpression kHex(QStringLiteral("^0*([0-9A-Fa-f]*)$"));
    const QRegularExpressionMatch m = kHex.match(text.trimmed());
    return m.hasMatch() && m.capturedLength(1) <= digits;
}

}  // namespace

bool frmContact::FieldsAreHex(Dialogs& dialogs, int ActLanguage) {
    const int lang = ActLanguage;
    struct Field {
        QLineEdit* edit;
        QString name;
        int digits;
    };
    // Field order decides which wrong field takes the focus: type, index, subindex, then data
    // 0..3.
    QList<Field> fields{{txtType, Caption(QStringLiteral("contact.field.type"), lang), 2},
                        {txtIndex, Caption(QStringLiteral("contact.field.index"), lang), 4},
                        {txtSubindex, Caption(QStringLiteral("contact.field.subindex"), lang), 2}};
    for (int i = 0; i < static_cast<int>(txtData.size()); ++i)
        fields.append({txtData[i], Caption(QStringLiteral("contact.field.data"), lang).arg(i), 2});

    QStringList wrong;
    QLineEdit* first = nullptr;
    for (const Field& f : fields) {
        if (HexFits(f.edit->text(), f.digits)) continue;
        // The message quotes the field's text as typed, blanks included.
        wrong.append(QStringLiteral("%1 \"%2\"").arg(f.name, f.edit->text()));
        if (!first) first = f.edit;
    }
    if (!first) return true;
    dialogs.MsgBox(
        Caption(QStringLiteral("msg.contactNotHex.text"), lang).arg(wrong.join(QStringLiteral(", "))),
        MsgButtons::Ok, MsgIcon::Warning, Caption(QStringLiteral("msg.contactNotHex.title"), lang));
    first->setFocus();
    first->selectAll();
    return false;
}

void frmContact::ArmUpdate() {
    // Without a clock, each added entry is drawn synchronously.
    if (!clock_) {
        UpdateLog();
        return;
    }
    // While a redraw is pending, new packets only go into the log; the scheduled call draws them
    // all at once.
    if (updatePending_) return;
    updatePending_ = true;
    // The QPointer makes the callback do nothing if the console is destroyed before it fires.
    clock_->CallLater(kUpdateIntervalMs, [self = QPointer<frmContact>(this)] {
        if (self) self->UpdateLog();
    });
}

void frmContact::UpdateLog() {
    // Cleared first, so a packet logged after this point arms a fresh redraw.
    updatePending_ = false;
    if (!log_.HasChange()) return;
    ++redraws_;
    const ContactLog::Change change = log_.TakeChange();
    QString added;
    // Entries 0 .. added-1 are the new ones. Each ends in a newline, so the inserted block keeps
    // its lines apart from the older text below it.
    for (int i = 0; i < change.added; ++i) added += Shown(log_.Entry(i)) + QLatin1Char('\n');
    // A restart replaces the box with just the new entries instead of inserting them.
    if (change.restart) {
        txtLog->setPlainText(added);
        return;
    }
    QTextDocument* document = txtLog->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // New entries go in at position 0, above the older ones.
    cursor.setPosition(0);
    cursor.insertText(added);
    // Entries that fell off the log leave the box too; the last line stays empty.
    const QTextBlock firstDropped = document->findBlockByNumber(ContactLog::kLimit * kLinesPerEntry);
    if (firstDropped.isValid()) {
        cursor.setPosition(firstDropped.position());
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    // With 2 entries, the box must hold 2*6+1 = 13 blocks. Any other count makes the box be
    // rebuilt from the whole log.
    if (document->blockCount() != log_.Count() * kLinesPerEntry + 1) {
        QString all;
        for (int i = 0; i < log_.Count(); ++i) all += Shown(log_.Entry(i)) + QLatin1Char('\n');
        txtLog->setPlainText(all);
    }
}

bool frmContact::eventFilter(QObject* watched, QEvent* event) {
    // The double click is consumed, so the box does not also select a word.
    if (watched == txtLog->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        txtLog_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

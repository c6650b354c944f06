/*
 * Implements the core's Dialogs interface with Qt's modal message boxes and file dialogs, all
 * parented to the window held in parent_. MsgBox turns the core's icon and button choice into Qt
 * values through IconOf and ButtonsOf, runs a QMessageBox, and maps the pressed button back to a
 * MsgAnswer. ConfirmWrite and ShowComparison run their own dialogs modally. File filters arrive as
 * "Description (*.ext)|*.ext", and only the part before the bar reaches Qt; saving goes through
 * AskSavePath so that a default suffix can be applied.
 */
#include "shell/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "files/SavePath.h"
#include "shell/CompareDialog.h"
#include "shell/WritePreviewDialog.h"

namespace {

// MsgIcon::None, and any value outside the listed cases, ends at NoIcon.
QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// "Description (*.ext)|*.ext" as the file dialog takes it: the description part.
QString QtFilter(const QString& filter) { return filter.section(QLatin1Char('|'), 0, 0); }

}  // namespace

// parent_ is a QPointer, so if the window is destroyed first it reads as null and later boxes open
// without a parent rather than over a dangling pointer.
QtDialogs::QtDialogs(QWidget* parent, QString applicationTitle)
    : parent_(parent), applicationTitle_(std::move(applicationTitle)) {}

// Every question of this tool asks before something is sent, overwritten or discarded, so Enter and
// Escape alike give the answer that does nothing: No, or Cancel where there is one. Acting takes a
// deliberate click on Yes, OK, Save or Discard.
QtDialogs::ButtonSet QtDialogs::ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return {QMessageBox::Ok, QMessageBox::Ok};
        case MsgButtons::YesNo:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
        case MsgButtons::YesNoCancel:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
        case MsgButtons::OkCancel:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
        case MsgButtons::SaveDiscardCancel:
            return {QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel};
        case MsgButtons::DiscardCancel:
            return {QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel};
    }
    // Reached only for a value outside the enum's cases, which falls back to a plain OK box.
    return {QMessageBox::Ok, QMessageBox::Ok};
}

MsgAnswer QtDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    // An empty title falls back to the application title given at construction.
    QMessageBox box(IconOf(icon), title.isEmpty() ? applicationTitle_ : title, text, QMessageBox::NoButton,
                    parent_);
    const ButtonSet set = ButtonsOf(buttons);
    box.setStandardButtons(set.buttons);
    box.setDefaultButton(set.safe);
    box.setEscapeButton(set.safe);
    // exec returns the StandardButton that was pressed; any value not listed goes to the fallback
    // below.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        case QMessageBox::Save:
            return MsgAnswer::Save;
        case QMessageBox::Discard:
            return MsgAnswer::Discard;
        default:
            break;
    }
    // A box closed without an answer gives its safe answer; an OK box can only be acknowledged.
    if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return MsgAnswer::Cancel;
}

// CloneIdentity is read only when the dialog was accepted, so a cancelled write never reports
// cloning.
WriteConfirmation QtDialogs::ConfirmWrite(const WritePreview& preview, int ActLanguage) {
    WritePreviewDialog dialog(preview, ActLanguage, parent_);
    const bool write = dialog.exec() == QDialog::Accepted;
    return {write, write && dialog.CloneIdentity()};
}

void QtDialogs::ShowComparison(const QList<ComparisonRow>& rows, const QString& fileName, int ActLanguage) {
    CompareDialog dialog(rows, fileName, ActLanguage, parent_);
    dialog.exec();
}

// Gives an empty string when the user cancels, as QFileDialog::getOpenFileName does.
QString QtDialogs::OpenFileName(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFilter(filter));
}

QString QtDialogs::SaveFileName(const QString& filter, const QString& proposedName) {
    // The proposed name starts in the current folder.
    return AskSavePath(parent_, QtFilter(filter), proposedName);
}

// setDefaultSuffix takes a suffix without its leading character, hence mid(1) on what
// FilterExtension returns; the suffix is added only to a name typed without one.
QString AskSavePath(QWidget* parent, const QString& qtFilter, const QString& proposedName) {
    QFileDialog dialog(parent, QString(), QString(), qtFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (const QString extension = FilterExtension(qtFilter); !extension.isEmpty())
        dialog.setDefaultSuffix(extension.mid(1));
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) rather than first() gives an empty string instead of undefined behaviour if the
    // accepted dialog lists no file.
    return dialog.selectedFiles().value(0);
}

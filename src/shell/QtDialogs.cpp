#include "shell/QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "files/SavePath.h"
#include "shell/WritePreviewDialog.h"

namespace {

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

QtDialogs::QtDialogs(QWidget* parent, QString applicationTitle)
    : parent_(parent), applicationTitle_(std::move(applicationTitle)) {}

MsgAnswer QtDialogs::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    QMessageBox box(IconOf(icon), title.isEmpty() ? applicationTitle_ : title, text, QMessageBox::NoButton,
                    parent_);
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            break;
    }
    // A Yes/No box closed without an answer counts as No; an OK box can only be acknowledged.
    if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
    if (buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::OkCancel) return MsgAnswer::Cancel;
    return MsgAnswer::Ok;
}

bool QtDialogs::ConfirmWrite(const QList<WritePreviewRow>& rows, int ActLanguage) {
    WritePreviewDialog dialog(rows, ActLanguage, parent_);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogs::OpenFileName(const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFilter(filter));
}

QString QtDialogs::SaveFileName(const QString& filter, const QString& proposedName) {
    // The proposed name starts in the current folder.
    return AskSavePath(parent_, QtFilter(filter), proposedName);
}

QString AskSavePath(QWidget* parent, const QString& qtFilter, const QString& proposedName) {
    QFileDialog dialog(parent, QString(), QString(), qtFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (const QString extension = FilterExtension(qtFilter); !extension.isEmpty())
        dialog.setDefaultSuffix(extension.mid(1));
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "params/Dialogs.h"

class QWidget;

// A modal save dialog for `qtFilter` ("Description (*.ext)"), the name `proposedName` offered. A name
// typed without an extension gets the filter's, before the dialog's own question about overwriting an
// existing file. Empty when cancelled.
QString AskSavePath(QWidget* parent, const QString& qtFilter, const QString& proposedName);

// The core's questions and messages as modal message boxes over the main window.
class QtDialogs : public Dialogs {
  public:
    // `applicationTitle` is the title of a box whose caller gave none.
    explicit QtDialogs(QWidget* parent = nullptr, QString applicationTitle = QStringLiteral("Velmora"));

    MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    WriteConfirmation ConfirmWrite(const WritePreview& preview, int ActLanguage) override;
    QString OpenFileName(const QString& filter) override;
    QString SaveFileName(const QString& filter, const QString& proposedName) override;
    void ShowComparison(const QList<ComparisonRow>& rows, const QString& fileName, int ActLanguage) override;

    void setParent(QWidget* parent) { parent_ = parent; }

    // The buttons of a box and the one that Enter and Escape give.
    struct ButtonSet {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton safe;
    };
    static ButtonSet ButtonsOf(MsgButtons buttons);

  private:
    QPointer<QWidget> parent_;
    QString applicationTitle_;
};

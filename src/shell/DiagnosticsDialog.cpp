/*
 * Shows a read-only, monospace, wrapping text report with a single Close button; SetReport
 * replaces the whole text and Report returns it as shown.
 */
#include "shell/DiagnosticsDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DiagnosticsDialog::DiagnosticsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiagnostics"));
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("txtReport"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The commands in the advice are meant to be copied as they stand.
    report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // As the default button, Close also answers Enter, and it accepts the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(close, QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report_, 1);
    layout->addWidget(buttons);
    resize(720, 420);
}

void DiagnosticsDialog::SetReport(const QString& text) { report_->setPlainText(text); }

QString DiagnosticsDialog::Report() const { return report_->toPlainText(); }

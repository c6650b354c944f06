/*
 * A small dialog for entering a password, with a prompt, a masked field, OK and Cancel, all
 * captioned in the language given at construction. The caller runs it, checks that it was accepted
 * and reads password(); the dialog itself checks nothing.
 */
#include "shell/StationPasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/CaptionTable.h"

StationPasswordDialog::StationPasswordDialog(int language, QWidget* parent)
    : QDialog(parent),
      prompt_(new QLabel(Caption(QStringLiteral("stationWindow.password.prompt"), language), this)),
      field_(new QLineEdit(this)),
      ok_(new QPushButton(Caption(QStringLiteral("stationWindow.password.ok"), language), this)),
      cancel_(new QPushButton(Caption(QStringLiteral("stationWindow.password.cancel"), language), this)) {
    setObjectName(QStringLiteral("stationPassword"));
    setWindowTitle(Caption(QStringLiteral("stationWindow.password.title"), language));
    prompt_->setObjectName(QStringLiteral("lblPrompt"));
    // The buddy lets a mnemonic in the prompt move focus to the field.
    prompt_->setBuddy(field_);
    field_->setObjectName(QStringLiteral("txtPassword"));
    field_->setEchoMode(QLineEdit::Password);
    // The field takes the prompt as its accessible name so that screen readers announce what it
    // asks for.
    field_->setAccessibleName(prompt_->text());
    ok_->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, OK is pressed by Enter in the field.
    ok_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_);
    layout->addLayout(buttons);
    // Tab moves from the field to OK and then to Cancel.
    setTabOrder(field_, ok_);
    setTabOrder(ok_, cancel_);
}

QString StationPasswordDialog::password() const { return field_->text(); }

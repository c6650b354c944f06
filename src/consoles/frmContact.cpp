#include "consoles/frmContact.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/CaptionApplier.h"

namespace {

// A hexadecimal field; the hint names the packet field it holds in both languages.
QLineEdit* HexField(QWidget* parent, const QString& name, const QString& hint) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    return field;
}

}  // namespace

frmContact::frmContact(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Contact"));
    resize(560, 480);

    txtType = HexField(this, QStringLiteral("txtType"), QStringLiteral("Type"));
    txtIndex = HexField(this, QStringLiteral("txtIndex"), QStringLiteral("Index"));
    txtSubindex = HexField(this, QStringLiteral("txtSubindex"), QStringLiteral("Sub"));
    for (int i = 0; i < 4; ++i)
        txtData[i] = HexField(this, QStringLiteral("txtData(%1)").arg(i), QStringLiteral("D%1").arg(i));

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

    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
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

    // English until the main window applies the language in force.
    ApplyCaptions(this, QStringLiteral("frmContact"), 0);
}

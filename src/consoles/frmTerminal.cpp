#include "consoles/frmTerminal.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmTerminal::frmTerminal(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTerminal"));
    setWindowTitle(QStringLiteral("Terminal"));
    resize(520, 360);

    txtTerminal = new QPlainTextEdit(this);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    txtTerminal->setReadOnly(true);
    txtTerminal->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtTerminal);
}

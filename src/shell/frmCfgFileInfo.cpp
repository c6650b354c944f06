/*
 * Collects five description lines for a new config file. The write button hands them to onWrite;
 * only when that reports success are the fields emptied and the window closed, otherwise
 * everything stays for another try.
 */
#include "shell/frmCfgFileInfo.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui_frmCfgFileInfo.h"

frmCfgFileInfo::frmCfgFileInfo(QWidget* parent) : QDialog(parent), ui(new Ui::frmCfgFileInfo) {
    ui->setupUi(this);
    connect(ui->cmdWriteConfigFile, &QPushButton::clicked, this, [this] { cmdWriteConfigFile_Click(); });
}

frmCfgFileInfo::~frmCfgFileInfo() = default;

QStringList frmCfgFileInfo::Descriptions() const {
    return {ui->txtFD1->text(), ui->txtFD2->text(), ui->txtFD3->text(), ui->txtFD4->text(), ui->txtFD5->text()};
}

void frmCfgFileInfo::cmdWriteConfigFile_Click() {
    // With no callback set, the click does nothing.
    if (!onWrite || !onWrite(Descriptions())) return;
    for (QLineEdit* field : {ui->txtFD1, ui->txtFD2, ui->txtFD3, ui->txtFD4, ui->txtFD5}) field->clear();
    close();
}

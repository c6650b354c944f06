#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class frmCfgFileInfo;
}

// The description of a new config file: five optional lines, then OK writes the file. Not modal.
class frmCfgFileInfo : public QDialog {
    Q_OBJECT

  public:
    explicit frmCfgFileInfo(QWidget* parent = nullptr);
    ~frmCfgFileInfo() override;

    // Called with the five fields as typed; true when the file was written, which closes the window
    // and empties the fields for next time.
    std::function<bool(const QStringList&)> onWrite;

    QStringList Descriptions() const;

  private:
    void cmdWriteConfigFile_Click();
    std::unique_ptr<Ui::frmCfgFileInfo> ui;
};

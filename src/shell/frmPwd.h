#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class MainLogic;
class QKeyEvent;

namespace Ui {
class frmPwd;
}

// The password dialog of the level menu. The field shows one "*" per typed character while the
// typed text itself stays in TypedPassword; OK hands it to the level logic, which decides.
class frmPwd : public QDialog {
    Q_OBJECT

  public:
    explicit frmPwd(MainLogic& logic, QWidget* parent = nullptr);
    ~frmPwd() override;

    void cmdOk_Click();
    void cmdAbort_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool txtPwd_KeyPress(QKeyEvent* key);
    void ShowMask();

    MainLogic& logic_;
    std::unique_ptr<Ui::frmPwd> ui;
    QString TypedPassword;
};

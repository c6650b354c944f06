#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmRedetect;
}

// The small window shown while the port list is read again; it centres itself on the screen.
class frmRedetect : public QDialog {
    Q_OBJECT

  public:
    explicit frmRedetect(QWidget* parent = nullptr);
    ~frmRedetect() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::frmRedetect> ui;
};

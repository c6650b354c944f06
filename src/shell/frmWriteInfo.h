#pragma once

#include <QDialog>
#include <memory>

struct ProgressState;

namespace Ui {
class frmWriteInfo;
}

// The modeless status window of long transfers: two status lines, the bar of the block being sent
// and the bar of the whole job. It shows what the core's progress state holds; the main window
// decides when it appears.
class frmWriteInfo : public QDialog {
    Q_OBJECT

  public:
    explicit frmWriteInfo(QWidget* parent = nullptr);
    ~frmWriteInfo() override;

    void ShowState(const ProgressState& state);
    // Over the middle of the main window when the terminal (right of it) and the packet console
    // (left of it) are docked beside it.
    void Place(int terminalWidth, int consoleWidth);

  private:
    std::unique_ptr<Ui::frmWriteInfo> ui;
};

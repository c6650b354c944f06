/*
 * Copies a ProgressState snapshot into the status window's labels and two bars, clamping each
 * value into its bar's range, and places the window over the middle of the main window.
 */
#include "shell/frmWriteInfo.h"

#include <QScreen>
#include <algorithm>

#include "link/ProgressState.h"
#include "ui_frmWriteInfo.h"

frmWriteInfo::frmWriteInfo(QWidget* parent) : QDialog(parent), ui(new Ui::frmWriteInfo) { ui->setupUi(this); }

frmWriteInfo::~frmWriteInfo() = default;

void frmWriteInfo::ShowState(const ProgressState& state) {
    ui->lblText->setText(state.lblText);
    ui->lblPhase->setText(state.lblPhase);
    // An empty phase text hides its label instead of leaving a blank line.
    ui->lblPhase->setVisible(!state.lblPhase.isEmpty());
    ui->lblText2->setText(state.lblText2);
    ui->ProgressBar1->setValue(std::clamp(state.ProgressBar1, 0, 100));
    // A job may not have set its total yet: the bar then stays empty instead of turning busy.
    const int total = std::max(1, state.ProgressBar2Max);
    // The range is reset only when the total changes, so repeated updates for the same job leave
    // the bar's range alone.
    if (ui->ProgressBar2->maximum() != total) ui->ProgressBar2->setRange(0, total);
    ui->ProgressBar2->setValue(std::clamp(state.ProgressBar2, 0, total));
}

void frmWriteInfo::Place(int terminalWidth, int consoleWidth) {
    const QScreen* display = screen();
    if (!display) return;
    const QRect area = display->geometry();
    const QSize own = frameGeometry().size();
    // The screen centre shifted by half the difference of the docked widths: a 1920 screen, a 400
    // terminal and a 200 console give (1920 - 400 + 200) / 2 = 860, 100 left of the screen centre.
    move(area.x() + (area.width() - terminalWidth + consoleWidth) / 2 - own.width() / 2,
         area.y() + area.height() / 2 - own.height() / 2);
}

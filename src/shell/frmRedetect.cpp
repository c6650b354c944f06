/*
 * Builds the rescan dialog from its form and, each time it is shown, moves it so that its whole
 * frame sits centred on its screen.
 */
#include "shell/frmRedetect.h"

#include <QScreen>

#include "ui_frmRedetect.h"

frmRedetect::frmRedetect(QWidget* parent) : QDialog(parent), ui(new Ui::frmRedetect) { ui->setupUi(this); }

frmRedetect::~frmRedetect() = default;

void frmRedetect::showEvent(QShowEvent* event) {
    // The base class runs first; the centring below uses the frame size, title bar included, and
    // not only the client area.
    QDialog::showEvent(event);
    if (const QScreen* display = screen()) {
        const QRect area = display->geometry();
        const QSize own = frameGeometry().size();
        move(area.x() + area.width() / 2 - own.width() / 2, area.y() + area.height() / 2 - own.height() / 2);
    }
}

#pragma once

#include <QWidget>

class QPlainTextEdit;

// The terminal window of the diagnostic levels: a read-only text box filling the window.
class frmTerminal : public QWidget {
    Q_OBJECT

  public:
    explicit frmTerminal(QWidget* parent = nullptr);

    QPlainTextEdit* txtTerminal;
};

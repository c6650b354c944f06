#include "shell/frmPwd.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "consoles/CaptionApplier.h"
#include "core/MainLogic.h"
#include "ui_frmPwd.h"

frmPwd::frmPwd(MainLogic& logic, QWidget* parent) : QDialog(parent), logic_(logic), ui(new Ui::frmPwd) {
    ui->setupUi(this);
    // The typed text must only ever come from key presses: no input method, paste or drop may put
    // characters into the field that TypedPassword does not hold.
    ui->txtPwd->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->txtPwd->installEventFilter(this);
    connect(ui->txtPwd, &QLineEdit::textEdited, this, [this] { ShowMask(); });
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmPwd::cmdOk_Click);
    connect(ui->cmdAbort, &QPushButton::clicked, this, &frmPwd::cmdAbort_Click);
    ApplyCaptions(this, QStringLiteral("frmPwd"), logic_.language.ActLanguage);
}

frmPwd::~frmPwd() = default;

void frmPwd::showEvent(QShowEvent* event) {
    // The language may have changed since the dialog was built or last shown.
    ApplyCaptions(this, QStringLiteral("frmPwd"), logic_.language.ActLanguage);
    TypedPassword.clear();
    ShowMask();
    QDialog::showEvent(event);
    if (const QScreen* display = screen()) {
        const QRect area = display->geometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    ui->txtPwd->setFocus();
}

void frmPwd::cmdOk_Click() {
    logic_.PasswordOk(TypedPassword);
    TypedPassword.clear();
    ShowMask();
    accept();
}

void frmPwd::cmdAbort_Click() { reject(); }

bool frmPwd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui->txtPwd) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Keeps the field's keys (Escape, Enter, the editing shortcuts) away from any shortcut.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) event->accept();
        return false;
    }
    if (event->type() == QEvent::KeyPress) return txtPwd_KeyPress(static_cast<QKeyEvent*>(event));
    return false;
}

bool frmPwd::txtPwd_KeyPress(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            cmdOk_Click();
            return true;
        case Qt::Key_Escape:
            TypedPassword.clear();
            ShowMask();
            return true;
        case Qt::Key_Backspace:
            if (!TypedPassword.isEmpty()) TypedPassword.chop(1);
            ShowMask();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;  // focus moves on to the buttons
        default:
            break;
    }
    // Anything else that types a character is taken; keys without one (arrows, Delete, Ctrl+V and
    // the other editing shortcuts) are swallowed, so the field never holds anything but the mask.
    // Ctrl with a letter is a shortcut even where the platform reports the letter as its text;
    // Ctrl together with Alt is AltGr on some keyboards and types a character.
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool shortcut = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
    const QString text = key->text();
    const bool printable = !shortcut && !text.isEmpty() &&
                           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
    if (printable && TypedPassword.size() + text.size() <= ui->txtPwd->maxLength()) {
        TypedPassword += text;
        ShowMask();
    }
    return true;
}

void frmPwd::ShowMask() {
    ui->txtPwd->setText(QString(TypedPassword.size(), QLatin1Char('*')));
    ui->txtPwd->setCursorPosition(ui->txtPwd->text().size());
}

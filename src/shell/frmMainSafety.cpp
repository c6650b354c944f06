// Safeguards of the main window: the busy lock, keyboard shortcuts and menu mnemonics, marks on
// edited rows, and the level and device shown in the status bar.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include "consoles/frmContact.h"
#include "core/MainLogic.h"
#include "lang/CaptionTable.h"
#include "params/ParamCatalog.h"
#include "shell/OverviewKeyFilter.h"
#include "shell/frmMain.h"

namespace {

// The level menu's caption key of a level.
QString LevelCaptionKey(int level) { return QStringLiteral("frmMain.mnuLevel%1").arg(level); }

// Puts "&" before the first letter of `text` that no earlier entry uses yet.
QString WithMnemonic(const QString& text, QString& used) {
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i].toLower();
        if (!c.isLetter() || used.contains(c)) continue;
        used.append(c);
        return plain.left(i) + QLatin1Char('&') + plain.mid(i);
    }
    return plain;
}

}  // namespace

void frmMain::ConnectSafety() {
    auto shortcut = [this](const QKeySequence& keys, QAbstractButton* button) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        // click() does nothing while the button is disabled, so the busy lock holds here too.
        connect(s, &QShortcut::activated, button, [button] { button->click(); });
    };
    shortcut(QKeySequence(Qt::Key_F5), cmdRead);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W), cmdConfigWrite);

    new OverviewKeyFilter(lstOverview);

    auto* undo = new QShortcut(QKeySequence::Undo, lstOverview);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, [this] {
        if (!logic_ || logic_->Busy()) return;
        if (logic_->overview.UndoLastEdit() >= 0) ShadowToTable();
    });
}

void frmMain::SetMenuMnemonics() {
    QString used;
    for (QMenu* menu : {mnuSettings, mnuRights, mnuLanguage, mnuHelpMenu})
        menu->setTitle(WithMnemonic(menu->title(), used));
}

void frmMain::BusyChanged(bool busy) {
    const bool free = !busy;
    // The lock takes the focus from the button that started the transfer; a keyboard user gets it
    // back at the end instead of a window without focus.
    if (busy && !focusBeforeBusy_) focusBeforeBusy_ = focusWidget();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdRead, Picture1, cmdConfigWrite, Picture2, cmdInfoRead, cmdIR, cmdRedetectDevice, cmdResetMe,
             cmdFileOpen, CmdClearFileData, cmdSicherung, cmdCompareFile, cmdHistory, CmdCopyToConfig,
             cmdConvertChecksum})
        control->setEnabled(free);
    for (QMenu* menu : {mnuSettings, mnuRights, mnuLanguage}) menu->menuAction()->setEnabled(free);
    if (auto* send = contact_->findChild<QPushButton*>(QStringLiteral("cmdSend"))) send->setEnabled(free);
    if (busy) {
        focusAfterLock_ = focusWidget();  // where the lock moved it, unless the user moves it on
    } else if (focusBeforeBusy_) {
        if (focusWidget() == focusAfterLock_ || !focusWidget()) focusBeforeBusy_->setFocus();
        focusBeforeBusy_ = nullptr;
    }
}

void frmMain::StatusMessage(const QString& text) {
    lblStatusMessage->setText(text);
    lblStatusMessage->setToolTip(text);
}

void frmMain::MarkRow(QTreeWidgetItem* row, int slot) const {
    const ShadowMemory& shadow = logic_->shadow;
    const int lang = logic_->language.ActLanguage;
    // A long description is cut by its column; the whole text is one hover away.
    row->setToolTip(2, row->text(2));
    // An emptied working copy keeps its send marks; an empty value is sent by no write, so no edit.
    const bool edited = shadow.ParamModified[slot] && !shadow.ShadowValues[slot].isEmpty() &&
                        shadow.ShadowValues[slot] != shadow.DeviceValues[slot];
    QFont font = row->font(0);
    font.setBold(edited);
    for (int column = 0; column < 3; ++column) row->setFont(column, font);
    row->setToolTip(0, QString());
    if (!edited) return;
    const QString deviceValue = shadow.DeviceValues[slot].isEmpty()
                                    ? Caption(QStringLiteral("overview.noDeviceValue"), lang)
                                    : shadow.DeviceValues[slot];
    row->setToolTip(0, Caption(QStringLiteral("overview.edited.toolTip"), lang).arg(deviceValue));
}

void frmMain::MarkEditedRow(const QString& name) {
    const int slot = ParamCatalog::ByName(name).Nr;
    if (&ParamCatalog::ByName(name) == &ParamCatalog::Empty()) return;
    for (QTreeWidgetItem* row : lstOverview->findItems(name, Qt::MatchExactly, 1)) MarkRow(row, slot);
}

QString frmMain::LevelText() const {
    const int lang = logic_->language.ActLanguage;
    const int level = logic_->level.blnAuthLevel;
    if (level < 10 || level > 60 || level % 10 != 0) return QString();  // before start-up set one
    return Caption(QStringLiteral("status.level"), lang)
        .arg(Caption(LevelCaptionKey(logic_->level.blnAuthLevel), lang));
}

QString frmMain::DeviceText() const {
    const int id = logic_->DeviceGone() ? 0 : logic_->shadow.DeviceConfigID;
    if (id < 1) return QString();
    const int lang = logic_->language.ActLanguage;
    const QString serial = txtSerialnumber->text().trimmed();
    if (serial.isEmpty()) return Caption(QStringLiteral("status.device"), lang).arg(id);
    return Caption(QStringLiteral("status.deviceSerial"), lang).arg(id).arg(serial);
}

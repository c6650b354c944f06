// The menu bar: Interface (port entries, Detect), Authorization (levels), Language, Help (About,
// Diagnostics, support bundle).

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/MainLogic.h"
#include "lang/CaptionTable.h"
#include "shell/frmMain.h"
#include "shell/frmPwd.h"
#include "shell/frmRedetect.h"

namespace {

constexpr int kLevels[] = {10, 20, 30, 40, 50, 60};

// A port caption is shown as it stands: "&" in a device name is no shortcut marker.
QString MenuText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();

    mnuSettings = new QMenu(this);
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    auto* entry0 = new QAction(mnuSettings);
    entry0->setObjectName(QStringLiteral("mnuCOM(0)"));
    entry0->setText(QStringLiteral("-"));
    entry0->setEnabled(false);
    mnuSettings->addAction(entry0);
    mnuCOM.append(entry0);
    mnuSeperator2 = mnuSettings->addSeparator();
    mnuSeperator2->setObjectName(QStringLiteral("mnuSeperator2"));
    mnuCOMredetect = mnuSettings->addAction(QString());
    mnuCOMredetect->setObjectName(QStringLiteral("mnuCOMredetect"));
    connect(mnuCOMredetect, &QAction::triggered, this, [this] { mnuCOMredetect_Click(); });
    bar->addMenu(mnuSettings);

    mnuRights = new QMenu(this);
    mnuRights->setObjectName(QStringLiteral("mnuRights"));
    for (std::size_t i = 0; i < mnuLevel.size(); ++i) {
        const int level = kLevels[i];
        QAction* action = mnuRights->addAction(QString());
        action->setObjectName(QStringLiteral("mnuLevel%1").arg(level));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, level] { mnuLevel_Click(level); });
        mnuLevel[i] = action;
    }
    bar->addMenu(mnuRights);

    mnuLanguage = new QMenu(this);
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuGerman = mnuLanguage->addAction(QString());
    mnuGerman->setObjectName(QStringLiteral("mnuGerman"));
    mnuGerman->setCheckable(true);
    connect(mnuGerman, &QAction::triggered, this, [this] { mnuLanguage_Click(QStringLiteral("DE")); });
    mnuEnglish = mnuLanguage->addAction(QString());
    mnuEnglish->setObjectName(QStringLiteral("mnuEnglish"));
    mnuEnglish->setCheckable(true);
    connect(mnuEnglish, &QAction::triggered, this, [this] { mnuLanguage_Click(QStringLiteral("EN")); });
    bar->addMenu(mnuLanguage);

    // The About box, and what helps when the port does not work.
    mnuHelpMenu = new QMenu(this);
    mnuHelpMenu->setObjectName(QStringLiteral("mnuHelpMenu"));
    mnuHelp = mnuHelpMenu->addAction(QString());
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpMenu->addSeparator();
    mnuDiagnostics = mnuHelpMenu->addAction(QString());
    mnuDiagnostics->setObjectName(QStringLiteral("mnuDiagnostics"));
    mnuSupportBundle = mnuHelpMenu->addAction(QString());
    mnuSupportBundle->setObjectName(QStringLiteral("mnuSupportBundle"));
    bar->addMenu(mnuHelpMenu);
}

void frmMain::ComMenuChanged() {
    if (!logic_) return;
    const QList<PortEntry>& entries = logic_->comEntries;

    bool sameEntries = mnuCOM.size() - 1 == entries.size();
    for (qsizetype i = 0; sameEntries && i < entries.size(); ++i)
        sameEntries = mnuCOM[i + 1]->data().toString() == entries[i].Caption();

    if (!sameEntries) {
        // An entry may be the one whose click is being handled right now: it goes after the click.
        while (mnuCOM.size() > 1) {
            QAction* old = mnuCOM.takeLast();
            mnuSettings->removeAction(old);
            old->setObjectName(QString());
            old->deleteLater();
        }
        for (qsizetype i = 0; i < entries.size(); ++i) {
            auto* action = new QAction(mnuSettings);
            action->setObjectName(QStringLiteral("mnuCOM(%1)").arg(i + 1));
            action->setText(MenuText(entries[i].Caption()));
            action->setData(entries[i].Caption());
            action->setCheckable(true);
            const int index = static_cast<int>(i + 1);
            connect(action, &QAction::triggered, this, [this, index] { mnuCOM_Click(index); });
            mnuSettings->insertAction(mnuSeperator2, action);
            mnuCOM.append(action);
        }
    }

    // Entry 0 says that there are no ports; above a list of ports it would only be a blank line.
    QAction* entry0 = mnuCOM.first();
    entry0->setEnabled(false);
    entry0->setText(Caption(QStringLiteral("port.noPorts"), logic_->language.ActLanguage));
    entry0->setVisible(entries.isEmpty());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        mnuCOM[i + 1]->setEnabled(entries[i].Selectable());
        mnuCOM[i + 1]->setChecked(i == logic_->checkedComEntry);
    }
}

void frmMain::mnuCOM_Click(int index) {
    if (!logic_ || index <= 0) return;
    logic_->ChooseComEntry(index - 1);
    // Qt has already toggled the clicked entry; the logic decides which entry is checked.
    ComMenuChanged();
}

void frmMain::mnuCOMredetect_Click() {
    if (!logic_ || logic_->Busy()) return;
    redetect_->show();
    logic_->clock().WaitMs(20);  // lets the wait window be drawn
    logic_->BuildComMenu();
    redetect_->hide();
}

void frmMain::LevelMenuChanged() {
    if (!logic_) return;
    for (std::size_t i = 0; i < mnuLevel.size(); ++i)
        mnuLevel[i]->setChecked(logic_->level.blnKeyLevel[UserLevelState::SlotOf(kLevels[i])]);
    ApplyLevelToWindow();
}

void frmMain::mnuLevel_Click(int level) {
    if (!logic_ || logic_->Busy() || !logic_->ConfirmDiscardEdits()) {
        LevelMenuChanged();  // Qt has toggled the entry already
        return;
    }
    if (logic_->RequestLevel(level)) {
        frmPwd password(*logic_, this);
        password.exec();
    }
    logic_->AfterLevelRequest(level);
    // Qt has already toggled the clicked entry; the key flags decide the check marks.
    LevelMenuChanged();
}

void frmMain::LanguageMenuChanged() {
    if (!logic_) return;
    const bool german = logic_->language.German();
    mnuGerman->setChecked(german);
    mnuEnglish->setChecked(!german);
}

void frmMain::mnuLanguage_Click(const QString& language) {
    if (!logic_ || logic_->Busy() || !logic_->ConfirmDiscardEdits()) {
        LanguageMenuChanged();
        return;
    }
    logic_->language.ChosenLanguage = language;
    logic_->SetLanguage();
    LanguageMenuChanged();
}

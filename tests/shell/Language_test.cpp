/*
 * Tests covering how the language is chosen, switched and shown. On a first start, the language
 * follows the system locale unless a settings file holds an LNG entry. A menu switch is written to
 * the settings file at once and relabels a closed dialog for its next opening. A switch empties
 * the working values of the ordinary parameters, and CaptionApplier relabels only the controls of
 * the window it is given. Each LogicOnFolder test builds its logic over a fresh temporary folder
 * and a given locale, so nothing carries over between runs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/LogicOnFolder.h"
#include "consoles/CaptionApplier.h"
#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "params/ParamCatalog.h"
#include "shell/frmPwd.h"

namespace {

// Each case starts cold on its own folder. ActLanguage 1 is German and 0 is English, as the
// expected backup names show. The lblSprache expectations follow the locale and not the settings:
// an English locale with LNG=1 still expects "EN", and a French locale expects an empty label.
TEST(Language, FirstStartFollowsTheSystemLocaleUnlessTheSettingsSayOtherwise) {
    struct Case {
        const char* what;
        QLocale locale;
        const char* settings;  // nullptr: no settings file yet
        int ActLanguage;
        const char* lblSprache;
    };
    // Worked example: a German locale with "LNG=2" ends on 0 (English), and the check below
    // expects the file rewritten as "LNG=0".
    const Case cases[] = {
        {"German locale", QLocale(QLocale::German, QLocale::Austria), nullptr, 1, "DE"},
        {"English locale", QLocale(QLocale::English, QLocale::UnitedKingdom), nullptr, 0, "EN"},
        {"French locale", QLocale(QLocale::French), nullptr, 0, ""},
        {"file says German", QLocale(QLocale::English), "LNG=1\r\n", 1, "EN"},
        {"file says English", QLocale(QLocale::German), "LNG=0\r\n", 0, "DE"},
        {"file holds 2", QLocale(QLocale::German), "LNG=2\r\n", 0, "DE"},
    };
    for (const Case& c : cases) {
        // A new QTemporaryDir per iteration keeps one case's settings file out of the next case.
        QTemporaryDir folder;
        LogicOnFolder start(folder.path(), c.locale);
        // The settings must exist before Start, which reads them; a null entry leaves the folder
        // without a file.
        if (c.settings) start.WriteSettings(c.settings);

        start.logic.Start();

        EXPECT_EQ(start.logic.language.ActLanguage, c.ActLanguage) << c.what;
        EXPECT_EQ(start.logic.controls().Text(QStringLiteral("lblSprache")),
                  QString::fromLatin1(c.lblSprache))
            << c.what;
        // After Start the file always names the resolved language, including when no file existed
        // before the call.
        EXPECT_TRUE(start.SettingsBytes().contains(c.ActLanguage == 1 ? "LNG=1\r\n" : "LNG=0\r\n")) << c.what;
        EXPECT_EQ(start.logic.language.BackupFileName,
                  c.ActLanguage == 1 ? QStringLiteral("Sicherung") : QStringLiteral("Backup"))
            << c.what;
        // Slot 2's info text is expected in the active language, taken from the same catalog
        // entry.
        EXPECT_EQ(start.logic.shadow.ParamInfo[2], ParamCatalog::At(2).Info(c.ActLanguage)) << c.what;
    }
}

// The run is German from the file (LNG=1) before the menu is used.
TEST(Language, AMenuSwitchIsWrittenAtOnceAndRelabelsTheClosedPasswordDialog) {
    QTemporaryDir folder;
    LogicOnFolder run(folder.path(), QLocale(QLocale::English));
    run.WriteSettings("LNG=1\r\n");
    run.logic.Start();
    ASSERT_EQ(run.logic.language.ActLanguage, 1);

    // The dialog is built while German is active. The lambda opens it, reads its captions and
    // rejects it, so each call sees the captions as they are on opening.
    frmPwd dialog(run.logic);
    auto captions = [&dialog] {
        dialog.show();
        const QStringList texts{dialog.windowTitle(),
                                dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                                dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->text(),
                                dialog.findChild<QPushButton*>(QStringLiteral("cmdAbort"))->text()};
        dialog.reject();
        return texts;
    };
    EXPECT_EQ(captions(),
              (QStringList{QStringLiteral("Passwort"), QStringLiteral("Bitte Freischaltpasswort eingeben:"),
                           QStringLiteral("Ok"), QStringLiteral("Abbrechen")}));

    // Setting ChosenLanguage and calling SetLanguage stands in for the menu entry.
    run.logic.language.ChosenLanguage = QStringLiteral("EN");
    run.logic.SetLanguage();

    EXPECT_EQ(run.logic.language.ActLanguage, 0);
    // The settings file already holds the new choice, with no save step in between.
    EXPECT_TRUE(run.SettingsBytes().contains("LNG=0\r\n"));
    EXPECT_EQ(captions(),
              (QStringList{QStringLiteral("Password"), QStringLiteral("Please enter password to unlock:"),
                           QStringLiteral("Ok"), QStringLiteral("Cancel")}));

    // The menu choice outranks the settings file for the rest of the run.
    run.WriteSettings("LNG=1\r\n");
    // Rewriting and rereading the file between the two calls shows that SetLanguage keeps the
    // menu's English over the file's LNG=1.
    run.logic.ReadSettingsFile();
    run.logic.SetLanguage();
    EXPECT_EQ(run.logic.language.ActLanguage, 0);
}

// The switch to German is made on a logic that was never started, with every parameter slot
// preset.
TEST(Language, ASwitchEmptiesTheWorkingValuesOfTheOrdinaryParameters) {
    QTemporaryDir folder;
    LogicOnFolder run(folder.path(), QLocale(QLocale::English));
    // Every slot from kFirst to kLast gets the same marker "7", so any slot the switch clears
    // shows up as empty.
    for (int slot = ParamCatalog::kFirst; slot <= ParamCatalog::kLast; ++slot)
        run.logic.shadow.ShadowValues[slot] = QStringLiteral("7");

    run.logic.language.ChosenLanguage = QStringLiteral("DE");
    run.logic.SetLanguage();

    // OptMantisse and ConfigID keep their marker, while the loop below expects each slot from 2 to
    // kLast to be empty.
    EXPECT_EQ(run.logic.shadow.ShadowValues[ParamCatalog::OptMantisse], QStringLiteral("7"));
    EXPECT_EQ(run.logic.shadow.ShadowValues[ParamCatalog::ConfigID], QStringLiteral("7"));
    for (int slot = 2; slot <= ParamCatalog::kLast; ++slot)
        EXPECT_TRUE(run.logic.shadow.ShadowValues[slot].isEmpty()) << slot;
    // The switch also refreshes the info texts, here to the German text of the catalog entry.
    EXPECT_EQ(run.logic.shadow.ParamInfo[ParamCatalog::SystemAddress],
              ParamCatalog::At(ParamCatalog::SystemAddress).InfoDe);
}

// A main window with the kinds of controls the caption table addresses, and a dialog of its own
// whose "Label1" must not take the main window's "Label1" caption.
TEST(CaptionApplier, LabelsMenusTabsAndButtonsOfOneWindowOnly) {
    // The main window carries a menu with one action, a four-tab widget with a button on tab 0, a
    // button and a check box on tab 3, and a central Label1. It also owns a frmContact, whose own
    // Label1 sits among the main window's descendants.
    QMainWindow main;
    QMenu* rights = main.menuBar()->addMenu(QStringLiteral("x"));
    rights->setObjectName(QStringLiteral("mnuRights"));
    QAction* service = rights->addAction(QStringLiteral("x"));
    service->setObjectName(QStringLiteral("mnuLevel40"));
    auto* central = new QWidget(&main);
    main.setCentralWidget(central);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("SSTab"));
    for (int i = 0; i < 4; ++i) tabs->addTab(new QWidget, QStringLiteral("x"));
    auto* read = new QPushButton(tabs->widget(0));
    read->setObjectName(QStringLiteral("cmdRead"));
    auto* report = new QPushButton(tabs->widget(3));
    report->setObjectName(QStringLiteral("cmdGenReport"));
    auto* option = new QCheckBox(tabs->widget(3));
    option->setObjectName(QStringLiteral("ChkLongDelay"));
    auto* pc = new QLabel(central);
    pc->setObjectName(QStringLiteral("Label1"));
    frmContact console(&main);

    // German captions for the "frmMain" table are applied to the main window only.
    ApplyCaptions(&main, QStringLiteral("frmMain"), 1);

    EXPECT_EQ(rights->title(), QStringLiteral("Berechtigung"));
    // The menu's title and the text of its menu action are both set, since Qt shows them in
    // different places.
    EXPECT_EQ(rights->menuAction()->text(), QStringLiteral("Berechtigung"));
    EXPECT_EQ(service->text(), QStringLiteral("Kundendienst"));
    // Tab captions keep the padding spaces they have in the caption table.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("   Konfiguration    "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("   Übersicht    "));
    EXPECT_EQ(read->text(), QStringLiteral("       Lesen"));
    EXPECT_EQ(report->text(), QStringLiteral("Übersicht erstellen"));
    // cmdGenReport also receives a tooltip from the table, not only its text.
    EXPECT_FALSE(report->toolTip().isEmpty());
    EXPECT_EQ(option->text(), QStringLiteral("Lange Verzögerung beim Reset"));
    EXPECT_EQ(pc->text(), QStringLiteral("PC:"));
    // The child console keeps its default English Label1 text even though it lies inside the main
    // window.
    EXPECT_EQ(console.Label1->text(), QStringLiteral("Device must be reset manually after storing data!"));

    // Applying the "frmContact" table changes the console's Label1 and leaves the main window's
    // "PC:" label as it was.
    ApplyCaptions(&console, QStringLiteral("frmContact"), 1);
    EXPECT_EQ(console.Label1->text(), QStringLiteral("Nach dem Speichern bitte von Hand resetten!"));
    EXPECT_EQ(pc->text(), QStringLiteral("PC:"));
    // Applying language 0 to the same objects turns them back to English.
    ApplyCaptions(&main, QStringLiteral("frmMain"), 0);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("   Overview    "));
    EXPECT_EQ(service->text(), QStringLiteral("Service"));
}

// Both windows are built without captions applied, so the expected texts are their defaults.
// frmContact's line edits are found by names with an index in parentheses, such as "txtData(0)".
TEST(DiagnosticWindows, CarryTheirControlsByName) {
    frmContact console;
    for (const char* name :
         {"txtType", "txtIndex", "txtSubindex", "txtData(0)", "txtData(1)", "txtData(2)", "txtData(3)"})
        EXPECT_NE(console.findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(console.findChild<QPushButton*>(QStringLiteral("cmdSend"))->text(), QStringLiteral("Send"));
    EXPECT_EQ(console.findChild<QPushButton*>(QStringLiteral("cmdClear"))->text(),
              QStringLiteral("Clear Form"));
    EXPECT_EQ(console.findChild<QPushButton*>(QStringLiteral("ResetButton"))->text(),
              QStringLiteral("Reset Device"));
    EXPECT_EQ(console.findChild<QCheckBox*>(QStringLiteral("check01"))->text(),
              QStringLiteral("Disable Automatic Reset on Timeout"));
    EXPECT_NE(console.findChild<QPlainTextEdit*>(QStringLiteral("txtLog")), nullptr);

    // The terminal's text area must exist and be read-only.
    frmTerminal terminal;
    EXPECT_EQ(terminal.windowTitle(), QStringLiteral("Terminal"));
    auto* text = terminal.findChild<QPlainTextEdit*>(QStringLiteral("txtTerminal"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
}

}  // namespace

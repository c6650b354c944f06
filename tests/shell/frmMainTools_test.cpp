/*
 * Tests the About box, the report export, the language of the standard buttons in message boxes,
 * and the language of the overview's column headers. All of it runs through WindowRig, with
 * scripted dialogs and a report-path prompt that each test replaces with a lambda. AboutLines
 * opens the About box from the Help menu and splits its text at CRLF, so a test can check each
 * line by its index.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "files/ReportExport.h"
#include "support/WindowRig.h"

namespace {

// Clears the recorded dialogs first, so the box this call opens is shown[0]. The box must be an
// Ok-only box without an icon, with its title in the current language (ActLanguage 1 gives the
// German title). If no box was shown, an empty list is returned, so the caller's size ASSERT fails
// instead of indexing out of range.
QStringList AboutLines(WindowRig& rig) {
    rig.dialogs.shown.clear();
    rig.Action(QStringLiteral("mnuHelp"))->trigger();
    EXPECT_EQ(rig.dialogs.shown.size(), 1);
    if (rig.dialogs.shown.isEmpty()) return {};
    const ScriptedDialogs::Shown& box = rig.dialogs.shown.first();
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.title,
              rig.logic.language.ActLanguage == 1 ? QStringLiteral("Über ...") : QStringLiteral("About ..."));
    return box.text.split(QStringLiteral("\r\n"));
}

TEST(frmMain, AboutBoxShowsPortDeviceAndSystem) {
    // A French system locale, which the language line of the box must name as "other (fr_FR)".
    WindowRig rig(3, false, QLocale(QLocale::French));
    rig.logic.Start();
    QStringList lines = AboutLines(rig);
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("V e l m o r a"));
    EXPECT_EQ(lines[3], QStringLiteral("Version: ") + rig.logic.meta.MetaInfo2);
    EXPECT_TRUE(
        lines[11].startsWith(QStringLiteral("OS: ") + QSysInfo::prettyProductName() + QLatin1Char(' ')));
    // A system language other than German or English is named rather than left out.
    EXPECT_EQ(lines[12], QStringLiteral("Lng: other (fr_FR)"));
    // Before any port is chosen, the port line shows COM 0 and the configuration ID shows 0.
    EXPECT_EQ(lines[13], QStringLiteral("Act-Port: COM 0"));
    EXPECT_EQ(lines[14], QStringLiteral("CfgID: 0"));

    // The working copy's identity comes with a read.
    rig.Action(QStringLiteral("mnuCOM(1)"))->trigger();
    rig.RunUntilIdle();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    lines = AboutLines(rig);
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[13], QStringLiteral("Act-Port: COM ") + QString::fromLatin1(SimulatedPort::kPortName));
    EXPECT_EQ(lines[14], QStringLiteral("CfgID: 3"));
}

// Once started, the system-name label and status panel 5 hold real text instead of the "WinVer"
// placeholder or nothing.
TEST(frmMain, NothingShowsThePlaceholderOfTheSystemName) {
    WindowRig rig;
    rig.logic.Start();
    EXPECT_NE(rig.window.lblWinVer->text(), QStringLiteral("WinVer"));
    EXPECT_FALSE(rig.window.lblWinVer->text().isEmpty());
    EXPECT_FALSE(rig.window.StatusPanelText(5).isEmpty());
}

TEST(frmMain, GenerateReportWritesTheFileTheDialogNames) {
    WindowRig rig;
    rig.logic.Start();
    QString offeredFilter;
    QString answer;
    // The lambda stands in for the save dialog: it records the filter offered and returns answer.
    // An empty answer acts as a cancel, so that first click writes nothing and shows no message.
    rig.window.askReportPath = [&](const QString& filter) {
        offeredFilter = filter;
        return answer;
    };
    auto* button = rig.Find<QPushButton>(QStringLiteral("cmdGenReport"));

    button->click();  // cancelled
    EXPECT_EQ(offeredFilter, QStringLiteral("Excel files (*.xls)"));
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());

    answer = rig.settingsDir.filePath(QStringLiteral("params.xls"));
    button->click();
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes ReportFileBytes(0) builds.
    EXPECT_EQ(file.readAll(), ReportFileBytes(0));

    // A folder that does not exist: nothing written, no message, no crash.
    answer = rig.settingsDir.filePath(QStringLiteral("missing/params.xls"));
    button->click();
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
}

TEST(frmMain, AReportNamedWithoutExtensionIsSavedAsXlsAndConfirmed) {
    WindowRig rig;
    rig.logic.Start();
    // The typed name has no extension, so ".xls" is appended. No file is created under the bare
    // name, and the status label shows the path with native separators.
    const QString typed = rig.settingsDir.filePath(QStringLiteral("params"));
    rig.window.askReportPath = [&](const QString&) { return typed; };
    rig.Find<QPushButton>(QStringLiteral("cmdGenReport"))->click();
    const QString written = typed + QStringLiteral(".xls");
    EXPECT_FALSE(QFile::exists(typed));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ReportFileBytes(0));
    EXPECT_EQ(rig.Find<QLabel>(QStringLiteral("lblStatusMessage"))->text(),
              QStringLiteral("Saved: ") + QDir::toNativeSeparators(written));
}

TEST(frmMain, GermanMessageBoxesShowGermanStandardButtons) {
    WindowRig rig;
    rig.logic.Start();
    // Builds a new QMessageBox on every call, so the texts come from the translation active at
    // that moment and not from when the lambda was made.
    auto buttonTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                           box.button(QMessageBox::Cancel)->text()};
    };
    EXPECT_EQ(buttonTexts(), (QStringList{"&Yes", "&No", "Cancel"}));
    rig.Action(QStringLiteral("mnuGerman"))->trigger();
    EXPECT_EQ(buttonTexts(), (QStringList{"&Ja", "&Nein", "Abbrechen"}));
    rig.Action(QStringLiteral("mnuEnglish"))->trigger();
    EXPECT_EQ(buttonTexts(), (QStringList{"&Yes", "&No", "Cancel"}));
}

TEST(frmMain, OverviewColumnsFollowTheLanguage) {
    // A German system locale at start gives German headers. The English menu then relabels the
    // same header item in place, which is why the header pointer taken once stays valid.
    WindowRig rig(3, false, QLocale(QLocale::German, QLocale::Germany));
    rig.logic.Start();
    const QTreeWidgetItem* header = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"))->headerItem();
    EXPECT_EQ(header->text(0), QStringLiteral("Wert"));
    EXPECT_EQ(header->text(1), QStringLiteral("Name"));
    EXPECT_EQ(header->text(2), QStringLiteral("Beschreibung"));
    rig.Action(QStringLiteral("mnuEnglish"))->trigger();
    EXPECT_EQ(header->text(0), QStringLiteral("Value"));
    EXPECT_EQ(header->text(2), QStringLiteral("Description"));
}

}  // namespace

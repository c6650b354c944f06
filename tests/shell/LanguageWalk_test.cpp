// Every text the windows show, walked widget by widget in both languages: each must come from the
// caption table in the language in force. Texts the same in both languages pass only when they are
// on the short list of words that are.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "StationWindowRig.h"
#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "lang/CaptionTable.h"
#include "shell/CompareDialog.h"
#include "shell/DiagnosticsDialog.h"
#include "shell/RecordSearchWindow.h"
#include "shell/RecordsWindow.h"
#include "shell/StationPasswordDialog.h"
#include "shell/WritePreviewDialog.h"
#include "shell/frmCfgFileInfo.h"
#include "shell/frmPwd.h"
#include "shell/frmRedetect.h"
#include "shell/frmWriteInfo.h"
#include "support/WindowRig.h"

namespace {

// Words and short forms that are the same in German and English.
const QStringList kSameInBoth{
    QStringLiteral("OK"),
    QStringLiteral("Ok"),
    QStringLiteral("Infos"),
    QStringLiteral("Name"),
    QStringLiteral("Status"),
    QStringLiteral("PC:"),
    QStringLiteral("s"),
    QStringLiteral("Reset"),
    QStringLiteral("Interpreter"),
    QStringLiteral("Inter"),
    QStringLiteral("Disp"),
    QStringLiteral("Freq"),
    QStringLiteral("Terminal"),
    QStringLiteral("Index"),
    QStringLiteral("Subindex"),
    QStringLiteral("ID=?"),
    QStringLiteral("ID=%1"),
    QStringLiteral("COM=%1"),
    QStringLiteral("Bytes=%1"),
    QStringLiteral("ConfigID %1"),
    QStringLiteral("ConfigID %1, S/N %2"),
    QStringLiteral("ConfigID = ?"),
};

// Controls whose text is data (values, names, the device's answers), not a caption.
const QStringList kDataControls{
    QStringLiteral("txtSerialnumber"),
    QStringLiteral("txtProductionNumber"),
    QStringLiteral("lblConfigFileName"),
    QStringLiteral("lblConfigFileInfo"),
    QStringLiteral("ConfigFileIDLabel"),
    QStringLiteral("ValueLow"),
    QStringLiteral("ValueHigh"),
    QStringLiteral("DirectAddress"),
    QStringLiteral("InternalAddress"),
    QStringLiteral("lblOpHours"),
    QStringLiteral("lblInterpreterImage"),
    QStringLiteral("lblWinVer"),
    QStringLiteral("lblComPort"),
    QStringLiteral("lblcfid"),
    QStringLiteral("lblSprache"),
    QStringLiteral("Panels(2)"),
    QStringLiteral("Panels(5)"),
    QStringLiteral("lblStatusMessage"),
    QStringLiteral("txtSource"),
    QStringLiteral("txtLongDelay"),
    QStringLiteral("lblText"),
    QStringLiteral("lblText2"),
    QStringLiteral("lblActProgressVal"),
    QStringLiteral("lblTotalProgressVal"),
    QStringLiteral("lblInfo(1)"),
    QStringLiteral("lblInfo(2)"),
    QStringLiteral("lblInfo(3)"),
    QStringLiteral("lblInfo(4)"),
    QStringLiteral("lblInfo(5)"),
    QStringLiteral("lblInfo(6)"),
    QStringLiteral("lblInfo(7)"),
    QStringLiteral("lblSlotName"),
};

// Drops every '&' and trims, so a caption with a keyboard mnemonic and its shown text compare
// equal.
QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// What the table allows in one language: whole texts, and texts with placeholders as patterns.
class Allowed {
  public:
    // Language 1 takes the German text; any other value takes the English. Captions split at CRLF,
    // so each line of a multi-line caption counts on its own. An entry whose English and German
    // are identical adds nothing unless its text is on kSameInBoth, so an untranslated caption
    // only passes when that word is listed.
    explicit Allowed(int lang) {
        for (const CaptionEntry& e : CaptionEntries()) {
            const QString own = lang == 1 ? e.de : e.en;
            const bool same = e.en == e.de;
            for (const QString& line : own.split(QStringLiteral("\r\n"))) {
                const QString plain = Plain(line);
                if (plain.isEmpty() || (same && !kSameInBoth.contains(plain))) continue;
                texts_.insert(plain);
                // Static, so the pattern is compiled once for all entries.
                static const QRegularExpression placeholder(QStringLiteral("%\\d"));
                // A line without placeholders is a whole text only. A line whose fixed text is
                // under two characters once the placeholders are removed, such as "%1" or "%1 %2",
                // makes no pattern, since that pattern would accept nearly any text.
                if (!plain.contains(placeholder) || QString(plain).remove(placeholder).trimmed().size() < 2)
                    continue;
                // The fixed parts are escaped, each placeholder becomes ".+", and the whole is
                // anchored. "ID=%1" thus accepts "ID=5" but not "ID=" alone or "xID=5".
                QStringList parts = plain.split(placeholder);
                for (QString& part : parts) part = QRegularExpression::escape(part);
                patterns_.append(QRegularExpression(QLatin1Char('^') + parts.join(QStringLiteral(".+")) +
                                                    QLatin1Char('$')));
            }
        }
    }

    // An empty text and a lone "-" always pass. Otherwise the exact set is tried first, then each
    // pattern in turn.
    bool Contains(const QString& text) const {
        const QString plain = Plain(text);
        if (plain.isEmpty() || plain == QLatin1String("-") || texts_.contains(plain)) return true;
        for (const QRegularExpression& pattern : patterns_)
            if (pattern.match(plain).hasMatch()) return true;
        return false;
    }

  private:
    QSet<QString> texts_;
    QList<QRegularExpression> patterns_;
};

// Collects every failing text as where: "text" instead of stopping at the first, so one run lists
// them all. It holds a reference, so the Allowed must outlive the Walk.
struct Walk {
    const Allowed& allowed;
    QStringList wrong;

    void Check(const QString& where, const QString& text) {
        if (!allowed.Contains(text)) wrong.append(where + QStringLiteral(": \"") + text + QLatin1Char('"'));
    }

    // Hidden actions and separators are skipped, and an unnamed action is reported under its
    // parent's name. Entries under "mnuCOM(" show port names, so their text is not checked. A
    // tooltip is checked only when it differs from the action's plain text. Submenus are walked
    // recursively.
    void Menu(const QString& where, const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (!action->isVisible() || action->isSeparator()) continue;
            const QString name = action->objectName().isEmpty() ? where : action->objectName();
            if (!name.startsWith(QStringLiteral("mnuCOM("))) Check(name, action->text());  // port names
            if (!action->toolTip().isEmpty() && action->toolTip() != Plain(action->text()))
                Check(name + QStringLiteral(".toolTip"), action->toolTip());
            if (action->menu()) Menu(name, action->menu()->actions());
        }
    }

    // Only widgets whose own top-level window is this one and that are visible within it are
    // checked, so hidden tabs and levels are covered by the caller showing them. Data controls
    // skip both their text and their tooltip.
    void Window(QWidget* window) {
        const QString w = window->objectName();
        // The main window's title is the program's name and version.
        auto* main = qobject_cast<QMainWindow*>(window);
        if (main)
            Menu(w, main->menuBar()->actions());
        else
            Check(w + QStringLiteral(".title"), window->windowTitle());
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !widget->isVisibleTo(window)) continue;
            const QString name = w + QLatin1Char('.') + widget->objectName();
            const bool data = kDataControls.contains(widget->objectName());
            if (!data && !widget->toolTip().isEmpty())
                Check(name + QStringLiteral(".toolTip"), widget->toolTip());
            if (data) continue;
            // Exactly one text is taken per widget, from the first kind that matches; a line edit
            // contributes its placeholder, not its content.
            if (auto* label = qobject_cast<QLabel*>(widget))
                Check(name, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                Check(name, button->text());
            else if (auto* field = qobject_cast<QLineEdit*>(widget))
                Check(name, field->placeholderText());
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                Check(name, group->title());
            // Tab texts and the header texts of trees and tables are checked in addition to the
            // text above; hidden tabs are skipped.
            if (auto* tabs = qobject_cast<QTabWidget*>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i))
                        Check(name + QStringLiteral(".tab%1").arg(i), tabs->tabText(i));
            if (auto* tree = qobject_cast<QTreeWidget*>(widget))
                for (int i = 0; i < tree->columnCount(); ++i)
                    Check(name + QStringLiteral(".header%1").arg(i), tree->headerItem()->text(i));
            if (auto* table = qobject_cast<QTableWidget*>(widget))
                for (int i = 0; i < table->columnCount(); ++i)
                    Check(name + QStringLiteral(".header%1").arg(i), table->horizontalHeaderItem(i)->text());
        }
    }
};

// blnUpdateKey is set before one MainTick, so that tick runs with the flag set at the new level.
void EnterLevel(WindowRig& rig, int level) {
    rig.logic.level.blnAuthLevel = qint16(level);
    rig.logic.ApplyUserLevel();
    rig.logic.level.blnUpdateKey = true;
    rig.logic.MainTick();
}

// The assertion confirms that the menu action really switched the language before anything is
// walked.
void ChooseLanguage(WindowRig& rig, int lang) {
    rig.Action(lang == 1 ? QStringLiteral("mnuGerman") : QStringLiteral("mnuEnglish"))->trigger();
    ASSERT_EQ(rig.logic.language.ActLanguage, lang);
}

// Connects and reads first, so the value-bearing controls are filled.
TEST(LanguageWalk, EveryShownTextComesFromTheCaptionTableInTheLanguageInForce) {
    WindowRig rig;
    rig.StartConnected();
    rig.Find<QPushButton>(QStringLiteral("cmdRead"))->click();
    rig.RunUntilIdle();
    auto* tabs = rig.Find<QTabWidget>(QStringLiteral("SSTab"));

    // Start in German, so a text that a switch back to English misses shows up as well.
    for (int lang : {1, 0}) {
        ChooseLanguage(rig, lang);
        SCOPED_TRACE(lang == 1 ? "German" : "English");
        const Allowed allowed(lang);
        Walk walk{allowed, {}};
        // Every level and every visible tab is made current in turn, because Window skips whatever
        // is hidden and each level shows different controls.
        for (int level : {10, 20, 30, 40, 50, 60}) {
            EnterLevel(rig, level);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!tabs->isTabVisible(tab)) continue;
                tabs->setCurrentIndex(tab);
                walk.Window(&rig.window);
            }
        }
        // The secondary windows are walked as they stand, without being shown first.
        for (QWidget* window :
             std::initializer_list<QWidget*>{rig.window.TerminalWindow(), rig.window.ContactWindow(),
                                             rig.window.RedetectWindow(), rig.window.CfgFileInfoWindow(),
                                             rig.window.WriteInfoWindow(), rig.window.DiagnosticsWindow()})
            walk.Window(window);

        frmPwd password(rig.logic, &rig.window);
        password.show();
        walk.Window(&password);
        password.reject();

        // One row has an empty old value and a true flag. The second dialog gives its single row
        // and the preview as a whole true flags, so the texts those flags bring are walked as
        // well.
        WritePreviewDialog preview(
            {{QStringLiteral("TransmitPower"), QStringLiteral("20"), QStringLiteral("27")},
             {QStringLiteral("ChannelStart"), QString(), QStringLiteral("1"), true}},
            lang, &rig.window);
        walk.Window(&preview);
        WritePreviewDialog identityPreview(
            WritePreview{
                {{QStringLiteral("SystemAddress"), QStringLiteral("6"), QStringLiteral("5"), false, true}},
                true},
            lang, &rig.window);
        walk.Window(&identityPreview);

        CompareDialog compare(
            {{7, QStringLiteral("TransmitPower"), QStringLiteral("20"), QString(), false},
             {9, QStringLiteral("ChannelStop"), QStringLiteral("5"), QStringLiteral("5"), true}},
            QStringLiteral("Backup_9810004660_20260517-093005.scd"), lang, &rig.window);
        // Show-all makes the equal row visible, so its texts are checked too.
        compare.showAll()->setChecked(true);
        walk.Window(&compare);

        // A write record with a typed source and a done outcome, so the history window shows those
        // captions in the chosen language.
        UnitRecord record;
        record.kind = QString::fromLatin1(UnitRecord::kWrite);
        record.source = QString::fromLatin1(UnitRecord::kTyped);
        record.outcome = QString::fromLatin1(UnitRecord::kDone);
        RecordsWindow history(&rig.window);
        history.Show(
            {Caption(QStringLiteral("records.history.title"), lang).arg(QStringLiteral("9810004660")),
             {record},
             {}},
            lang);
        walk.Window(&history);
        // The search callback returns an empty table; only the window's own captions are checked.
        RecordSearchWindow search([](const RecordQuery&) { return RecordsTable{}; }, &rig.window);
        search.SetLanguage(lang);
        search.show();
        walk.Window(&search);

        // The file dialogs' filters.
        rig.dialogs.filters.clear();
        rig.Find<QPushButton>(QStringLiteral("cmdFileOpen"))->click();
        QString reportFilter;
        rig.window.askReportPath = [&reportFilter](const QString& filter) {
            reportFilter = filter;
            return QString();
        };
        rig.Find<QPushButton>(QStringLiteral("cmdGenReport"))->click();
        for (const QString& filter : rig.dialogs.filters + QStringList{reportFilter})
            walk.Check(QStringLiteral("filter"), filter);
        EXPECT_FALSE(reportFilter.isEmpty());

        EXPECT_TRUE(walk.wrong.isEmpty()) << walk.wrong.join(QLatin1Char('\n')).toStdString();
    }
}

// Switching the language renames the overview's column 0 header, and ShadowToTable refills the
// rows. In English no description may keep the German abbreviations, and the German "Typ=1"
// appears as "typically 1".
TEST(LanguageWalk, EnglishDescriptionsAndHeadersFollowTheLanguage) {
    WindowRig rig;
    rig.StartConnected();
    auto* list = rig.Find<QTreeWidget>(QStringLiteral("lstOverview"));
    for (int lang : {1, 0}) {
        ChooseLanguage(rig, lang);
        EXPECT_EQ(list->headerItem()->text(0), lang == 1 ? QStringLiteral("Wert") : QStringLiteral("Value"));
        rig.window.ShadowToTable();
        QStringList descriptions;
        for (int i = 0; i < list->topLevelItemCount(); ++i) descriptions << list->topLevelItem(i)->text(2);
        if (lang == 0) {
            for (const QString& d : descriptions) {
                EXPECT_FALSE(d.contains(QStringLiteral("z.B."))) << d.toStdString();
                EXPECT_FALSE(d.contains(QStringLiteral("Typ="))) << d.toStdString();
            }
            EXPECT_TRUE(descriptions.contains(QStringLiteral("(1-67) typically 1")));
        }
    }
    // Files keep the catalogue's text byte for byte.
    EXPECT_EQ(rig.logic.shadow.ParamInfo[8], QStringLiteral("(1-67) Typ=1"));
}

// The station's window with a tile in every state a slot can be in, below and at Production level.
TEST(LanguageWalk, TheStationWindowsTextsComeFromTheCaptionTable) {
    // The rig is opened and shown before any status is sent to it.
    StationWindowRig rig(4);
    rig.Open();
    rig.window.show();
    QList<SlotStatus> states;
    // Each of the seven states gets every field filled, including a note and a reason with
    // arguments, so whatever texts the tile shows for that state appear. The last outcome is Pass
    // only for Passed.
    for (SlotState state :
         {SlotState::Stopped, SlotState::NoAdapter, SlotState::WaitingForUnit, SlotState::WaitingForLabel,
          SlotState::Running, SlotState::Passed, SlotState::Failed}) {
        SlotStatus status;
        status.state = state;
        status.phase = SlotPhase::Write;
        status.progress = 30;
        status.timeLeftMs = 2000;
        status.label = QStringLiteral("9820000101");
        status.serial = QStringLiteral("9820000101");
        status.noteKey = QStringLiteral("station.note.noAdapter");
        status.noteArgs = {QStringLiteral("/dev/ttyUSB0")};
        status.last.outcome = state == SlotState::Passed ? SlotOutcome::Pass : SlotOutcome::Fail;
        status.last.phase = SlotPhase::ReadBack;
        status.last.reasonKey = QStringLiteral("station.reason.readBackDiffers");
        status.last.reasonArgs = {QStringLiteral("ShutdownDelay")};
        states.append(status);
    }

    for (int lang : {1, 0}) {
        SCOPED_TRACE(lang == 1 ? "German" : "English");
        rig.window.SetLanguage(lang);
        const Allowed allowed(lang);
        Walk walk{allowed, {}};
        // The first pass leaves the window locked; the second unlocks it to reach the
        // Production-level texts.
        for (const char* password : {"", "Gurken"}) {
            if (*password) rig.window.Unlock(QString::fromLatin1(password));
            // States are sent in groups of TileCount, with slot k showing states[(first + k) %
            // size]. With 4 tiles, for example, first = 0 shows states 0-3 and first = 4 shows 4,
            // 5, 6 and wraps to 0, so every state is drawn on some tile. The walk runs after each
            // single change.
            for (int first = 0; first < states.size(); first += rig.window.TileCount())
                for (int slot = 0; slot < rig.window.TileCount(); ++slot) {
                    emit rig.window.station()->statusChanged(slot, states[(first + slot) % states.size()]);
                    walk.Window(&rig.window);
                }
        }
        // Locking again before the password dialog returns the window to its locked state for the
        // next language.
        rig.window.Lock();
        StationPasswordDialog password(lang, &rig.window);
        password.show();
        walk.Window(&password);
        password.reject();
        EXPECT_TRUE(walk.wrong.isEmpty()) << walk.wrong.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace

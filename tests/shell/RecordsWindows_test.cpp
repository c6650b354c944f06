/*
 * Runs a full read, edit and write through the window rig, then checks the History window and the
 * Records search window. In both lists, column 2 holds the level, 3 how the value was entered, 4
 * the changes and 5 the outcome.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "params/ParamCatalog.h"
#include "shell/RecordSearchWindow.h"
#include "shell/RecordsList.h"
#include "shell/RecordsWindow.h"
#include "support/WindowRig.h"

namespace {

using P = ParamCatalog::Slot;

// Runs the rig until idle, so the transfers started by the button finish before the caller's next
// check.
void Click(WindowRig& rig, const char* button) {
    rig.Find<QPushButton>(QString::fromLatin1(button))->click();
    rig.RunUntilIdle();
}

// The rows of a records list whose changes column holds `text`.
QList<QTreeWidgetItem*> RowsWith(const RecordsList* list, const QString& text) {
    // Matches rows by substring in column 4, the changes column.
    QList<QTreeWidgetItem*> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(4).contains(text)) rows.append(list->topLevelItem(r));
    return rows;
}

// A value typed and written from the window: History lists the write with its change and outcome,
// its detail names everything; Records finds it by serial number and not by another.
TEST(RecordsWindows, HistoryShowsTheWriteAndRecordsFindsItBySerial) {
    WindowRig rig;
    rig.StartConnected();
    rig.RunUntilIdle();
    // History is usable right after connecting, before any write.
    EXPECT_TRUE(rig.Find<QPushButton>(QStringLiteral("cmdHistory"))->isEnabled());
    rig.logic.level.blnAuthLevel = 40;
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    Click(rig, "cmdRead");
    const QString before = rig.logic.shadow.DeviceValues[P::ShutdownDelay];
    ASSERT_TRUE(rig.logic.overview.BeginEdit(QStringLiteral("ShutdownDelay"), before));
    rig.logic.overview.EndEdit(QStringLiteral("ShutdownDelay"), QStringLiteral("1234"));
    Click(rig, "cmdConfigWrite");
    ASSERT_EQ(rig.port.model().Param(P::ShutdownDelay), 1234);

    Click(rig, "cmdHistory");
    ASSERT_NE(rig.window.HistoryWindow(), nullptr);
    ASSERT_TRUE(rig.window.HistoryWindow()->isVisible());
    RecordsList* history = rig.window.HistoryWindow()->list();
    const QString change = QStringLiteral("ShutdownDelay: %1 -> 1234").arg(before);
    const QList<QTreeWidgetItem*> rows = RowsWith(history, change);
    // Exactly one row must hold the change, so the write is recorded once.
    ASSERT_EQ(rows.size(), 1) << history->topLevelItemCount();
    EXPECT_EQ(rows.first()->text(5), QStringLiteral("done"));
    EXPECT_EQ(rows.first()->text(2), QStringLiteral("40"));
    EXPECT_EQ(rows.first()->text(3), QStringLiteral("typed"));

    history->setCurrentItem(rows.first());
    rig.window.HistoryWindow()->findChild<QPushButton*>(QStringLiteral("cmdRecordDetails"))->click();
    auto* detail = rig.window.HistoryWindow()->findChild<QPlainTextEdit*>(QStringLiteral("txtRecordDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->toPlainText().contains(change));
    // The detail view also names the backup taken by the write.
    EXPECT_TRUE(detail->toPlainText().contains(rig.logic.writer.LastBackup()));

    const QString serial = rig.logic.controls().Text(QStringLiteral("txtSerialnumber"));
    ASSERT_FALSE(serial.isEmpty());
    Click(rig, "cmdRecords");
    RecordSearchWindow* search = rig.window.RecordSearch();
    ASSERT_NE(search, nullptr);
    search->serial()->setText(serial);
    search->outcome()->setCurrentIndex(search->outcome()->findData(QStringLiteral("done")));
    search->findChild<QPushButton*>(QStringLiteral("cmdRecordsSearch"))->click();
    EXPECT_EQ(RowsWith(search->list(), change).size(), 1);

    // Prefixing a digit gives a different serial, which must find no records while the "done"
    // filter stays set.
    search->serial()->setText(QStringLiteral("1") + serial);
    search->findChild<QPushButton*>(QStringLiteral("cmdRecordsSearch"))->click();
    EXPECT_EQ(search->list()->topLevelItemCount(), 0);
}

}  // namespace

// The write preview puts what changes first and is sized to what it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include "shell/WritePreviewDialog.h"
#include "support/SimRig.h"

namespace {

using P = ParamCatalog::Slot;

// Collects column 0 of each row the table does not hide, in row order. Rows hidden until "show
// all" is ticked are left out, so the list matches what the user sees.
QStringList ShownNames(const QTableWidget* table) {
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        if (!table->isRowHidden(r)) names.append(table->item(r, 0)->text());
    return names;
}

TEST(WritePreview, OneChangeIsTheFirstAndOnlyRowUntilShowAll) {
    SimRig rig;
    rig.Connect();
    // Level 40 is applied and the enabled flags are recomputed before the read. BeginEdit on
    // TransmitPower must succeed, as the ASSERT below requires.
    rig.logic.level.blnAuthLevel = 40;
    rig.logic.ApplyUserLevel();
    rig.logic.shadow.UpdateParamEnabled();
    rig.logic.cmdRead();
    rig.RunUntilIdle();
    ASSERT_TRUE(rig.logic.overview.BeginEdit(QStringLiteral("TransmitPower"), QString()));
    rig.logic.overview.EndEdit(QStringLiteral("TransmitPower"), QStringLiteral("5"));
    // The preview lists every parameter to be written, not only the changed ones: more than 20
    // rows, with TransmitPower not first. Any reordering seen in the dialog is therefore the
    // dialog's own doing.
    const QList<WritePreviewRow> rows = rig.logic.writer.Preview();
    ASSERT_GT(rows.size(), 20);
    ASSERT_NE(rows.first().name, QStringLiteral("TransmitPower")) << "the catalogue puts it further down";

    WritePreviewDialog dialog(rows, 0);
    dialog.show();
    QApplication::processEvents();
    const QTableWidget* table = dialog.table();

    // Only the changed row is visible, and column 2 holds the new value "5".
    EXPECT_EQ(ShownNames(table), QStringList{QStringLiteral("TransmitPower")});
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("5"));
    // "1 of the N": N is rows.size(), counting every row written, not only the rows shown.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblPreviewCounts"))->text(),
              QStringLiteral("1 of the %1 parameter(s) to be written change a value on the device.")
                  .arg(rows.size()));
    // Cancel is the default button, so pressing Enter alone does not start the write.
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("cmdPreviewCancel"))->isDefault());
    // Sized to the one row: nothing to scroll, and far from the screen's size.
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LT(dialog.height(), screen.height() / 2);

    dialog.showAll()->setChecked(true);
    QApplication::processEvents();
    const QStringList all = ShownNames(table);
    EXPECT_EQ(all.size(), rows.size());
    // With every row shown, the changed row still comes first.
    EXPECT_EQ(all.first(), QStringLiteral("TransmitPower"));
    // Grown with its rows, but never past the screen: the table scrolls instead.
    EXPECT_GT(dialog.height(), screen.height() / 2);
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
}

// Identity fields the unit keeps stand apart, in red; only from Production level on may the user tick
// the box that gives the unit the file's identity, and it starts unticked.
TEST(WritePreview, IdentityRowsStandApartAndTheBoxIsOfferedFromProductionOn) {
    // The trailing flags of the second row make it an identity row, as the identity table below
    // confirms.
    const QList<WritePreviewRow> rows{
        {QStringLiteral("ShutdownDelay"), QStringLiteral("600"), QStringLiteral("700")},
        {QStringLiteral("SystemAddress"), QStringLiteral("6"), QStringLiteral("5"), false, true},
    };
    // The same rows are tried with the clone box offered and with it not offered.
    for (const bool offered : {false, true}) {
        WritePreviewDialog dialog(WritePreview{rows, offered}, 0);
        dialog.show();
        QApplication::processEvents();

        // The identity row appears in neither the main table nor the counts, so the label reads "1
        // of the 1".
        EXPECT_EQ(ShownNames(dialog.table()), QStringList{QStringLiteral("ShutdownDelay")});
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblPreviewCounts"))->text(),
                  QStringLiteral("1 of the 1 parameter(s) to be written change a value on the device."));
        const QTableWidget* identity = dialog.identityTable();
        ASSERT_NE(identity, nullptr);
        ASSERT_EQ(identity->rowCount(), 1);
        EXPECT_EQ(identity->item(0, 0)->text(), QStringLiteral("SystemAddress"));
        EXPECT_EQ(identity->item(0, 1)->text(), QStringLiteral("6"));
        EXPECT_EQ(identity->item(0, 2)->text(), QStringLiteral("5"));
        EXPECT_EQ(identity->item(0, 2)->foreground().color(), QColor(Qt::red));
        // Nothing is cloned until the box is ticked, which also holds when no box exists.
        EXPECT_FALSE(dialog.CloneIdentity());

        QCheckBox* box = dialog.findChild<QCheckBox*>(QStringLiteral("chkCloneIdentity"));
        // Without the offer, no box exists at all, rather than a hidden or disabled one.
        if (!offered) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->text(), QStringLiteral("Give this transmitter the identity from the file (two "
                                              "transmitters may then share a system address)"));
        box->setChecked(true);
        EXPECT_TRUE(dialog.CloneIdentity());
    }
    // No identity rows: no identity part.
    WritePreviewDialog plain(WritePreview{{rows[0]}, true}, 0);
    EXPECT_EQ(plain.identityTable(), nullptr);
    EXPECT_EQ(plain.cloneIdentity(), nullptr);
}

}  // namespace

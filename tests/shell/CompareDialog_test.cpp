/*
 * Checks that CompareDialog, given comparison rows against a file, lists the differing rows first
 * and hides the equal ones until its show-all box is ticked. It also checks the bold marking of
 * differing values, the "(none)" text for a value the file lacks, and the count label. A list with
 * no differences opens fully, with the box ticked and disabled.
 */
#include "shell/CompareDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

namespace {

// Collects column 0 of every visible row in table order, so the checks cover both which rows are
// shown and in what order.
QStringList ShownNames(const CompareDialog& dialog) {
    QStringList names;
    for (int r = 0; r < dialog.table()->rowCount(); ++r)
        if (!dialog.table()->isRowHidden(r)) names.append(dialog.table()->item(r, 0)->text());
    return names;
}

TEST(CompareDialog, ShowsTheDifferingRowsFirstAndTheEqualOnesOnRequest) {
    // Each row has an index, a name, two values and whether they are equal. ChannelStop's second
    // value is empty.
    const QList<ComparisonRow> rows{
        {1, QStringLiteral("ConfigID"), QStringLiteral("3"), QStringLiteral("3"), true},
        {7, QStringLiteral("TransmitPower"), QStringLiteral("20"), QStringLiteral("27"), false},
        {9, QStringLiteral("ChannelStop"), QStringLiteral("5"), QString(), false},
        {15, QStringLiteral("ProductionNumber"), QStringLiteral("7"), QStringLiteral("7"), true},
    };
    CompareDialog dialog(rows, QStringLiteral("unit.scd"), 0);
    EXPECT_EQ(ShownNames(dialog),
              (QStringList{QStringLiteral("TransmitPower"), QStringLiteral("ChannelStop")}));
    EXPECT_EQ(dialog.table()->item(1, 2)->text(), QStringLiteral("(none)"));  // the file gives none
    EXPECT_TRUE(dialog.table()->item(0, 1)->font().bold());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblCompareCounts"))->text(),
              QStringLiteral("2 of the 4 parameter(s) differ."));

    // Ticking the box adds the equal rows after the differing ones, in their given order.
    dialog.showAll()->setChecked(true);
    EXPECT_EQ(ShownNames(dialog),
              (QStringList{QStringLiteral("TransmitPower"), QStringLiteral("ChannelStop"),
                           QStringLiteral("ConfigID"), QStringLiteral("ProductionNumber")}));
    // Row 2 is now ConfigID, an equal row, so its value is not bold.
    EXPECT_FALSE(dialog.table()->item(2, 1)->font().bold());

    // All equal: every row is shown at once.
    CompareDialog equal({rows[0], rows[3]}, QStringLiteral("unit.scd"), 1);
    // With no differing row, both rows show at once and the box is forced on and cannot be
    // changed.
    EXPECT_EQ(ShownNames(equal).size(), 2);
    EXPECT_TRUE(equal.showAll()->isChecked());
    EXPECT_FALSE(equal.showAll()->isEnabled());
}

}  // namespace

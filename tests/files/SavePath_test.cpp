/*
 * Checks how a chosen save path gets its extension. FilterExtension takes the "*.ext" pattern from
 * a filter string, or nothing for "*". WithExtension appends that extension unless the name
 * already ends with it, compared case by case.
 */
#include "files/SavePath.h"

#include <gtest/gtest.h>

TEST(SavePath, TheFiltersExtensionIsAddedUnlessTheNameEndsWithIt) {
    EXPECT_EQ(FilterExtension(QStringLiteral("VelmoraDatei (*.scd)|*.scd")), QStringLiteral(".scd"));
    EXPECT_EQ(FilterExtension(QStringLiteral("ExcelDatei (*.xls)")), QStringLiteral(".xls"));
    EXPECT_EQ(FilterExtension(QStringLiteral("All files (*)")), QString());

    const struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/Backup_9810004660", "/tmp/Backup_9810004660.scd"},
        {"/tmp/a.scd", "/tmp/a.scd"},
        {"/tmp/notes.txt", "/tmp/notes.txt.scd"},  // the loader would never take it
        {"/tmp/A.SCD", "/tmp/A.SCD.scd"},          // nor this one: its test is case-sensitive
        {"/tmp/v1.2", "/tmp/v1.2.scd"},
        {"", ""},  // cancelled stays cancelled
    };
    // An empty name comes back empty, so a cancelled dialog does not become ".scd", and any other
    // ending, even one that looks like an extension, gets ".scd" added.
    for (const Case& c : cases)
        EXPECT_EQ(WithExtension(QString::fromLatin1(c.chosen), QStringLiteral(".scd")),
                  QString::fromLatin1(c.written))
            << c.chosen;
}

/*
 * Checks how CheckDescriptionLine classifies single description lines, how CheckDescription finds
 * the first faulty field, and the wording DescriptionFaultText gives a fault.
 */
#include "files/DescriptionLine.h"

#include <gtest/gtest.h>

TEST(DescriptionLine, RefusesWhatWouldNotReadBackAsTheSameLine) {
    const struct Case {
        const char* line;
        DescriptionFault fault;
    } cases[] = {
        {"Customer 12, bench 3", DescriptionFault::None},
        {"", DescriptionFault::None},
        {"a [bracket] and -- dashes", DescriptionFault::None},
        {"Note\r\nTransmitPower=1", DescriptionFault::LineBreak},
        {"Note\nTransmitPower=1", DescriptionFault::LineBreak},
        {"trailing CR\r", DescriptionFault::LineBreak},
        {"[section", DescriptionFault::ReadsAsMarker},
        {"   [indented", DescriptionFault::ReadsAsMarker},
        {"--- ruler", DescriptionFault::ReadsAsMarker},
        {"see INTERPRETER_START here", DescriptionFault::ReadsAsMarker},
        {"FREQTAB_START", DescriptionFault::ReadsAsMarker},
        {"TEXTS_STOP", DescriptionFault::ReadsAsMarker},
    };
    // Brackets and dashes inside a line pass. A line fails if it holds a CR or LF, starts with "["
    // or "---" after any leading spaces, or contains a START or STOP marker word anywhere.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDescriptionLine(QString::fromLatin1(c.line)), c.fault) << c.line;

    const QStringList fields{QStringLiteral("fine"), QString(), QStringLiteral("x\r\ny"),
                             QStringLiteral("[late")};
    // field is the 0-based index of the first fault only; the later "[late" is not reported.
    const DescriptionCheck check = CheckDescription(fields);
    EXPECT_EQ(check.field, 2);
    EXPECT_EQ(check.fault, DescriptionFault::LineBreak);
    EXPECT_TRUE(DescriptionFaultText(check, fields, 0).startsWith(QStringLiteral("Description line 3 ")));
    const DescriptionCheck marker = CheckDescription({QStringLiteral("---")});
    // The third argument picks the language; 1 gives the German wording.
    EXPECT_EQ(DescriptionFaultText(marker, {QStringLiteral("---")}, 1).left(23),
              QStringLiteral("Beschreibungszeile 1 (\""));
    // -1 means that no field failed.
    EXPECT_EQ(CheckDescription({QStringLiteral("a"), QStringLiteral("b")}).field, -1);
}

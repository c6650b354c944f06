/*
 * Tests the settings file that one LogicOnFolder writes and a fresh one on the same folder reads.
 * The file holds lines of KEY=value ending in CRLF, in the order COM, LNG, OP1 to OP4, AUT.
 * ReadSettingsFile fills LastComPort, SetFileLang, the options and the level, and turns the
 * long-delay fields on or off. WriteSettingsFile writes them back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/LogicOnFolder.h"

namespace {

TEST(SettingsRoundTrip, WhatOneRunWritesTheNextRunReads) {
    QTemporaryDir folder;
    {
        LogicOnFolder run(folder.path(), QLocale(QLocale::English));
        run.logic.portState.intComPort = PortId(QStringLiteral("COM3"));
        run.logic.options.chkResetBeforeTransmit = true;
        run.logic.options.ChkEraseStringsAfterWrite = true;
        run.logic.options.ChkLongDelay = true;
        run.logic.options.txtLongDelay = QStringLiteral("2.5");
        run.logic.level.blnAuthLevelFileString = QStringLiteral("gURKEN");
        run.logic.language.ChosenLanguage = QStringLiteral("DE");
        run.logic.SetLanguage();  // writes the file
        // Port COM3 is stored as 3 and language DE as 1. OP4 keeps the delay text as it was typed.
        EXPECT_EQ(run.SettingsBytes(),
                  QByteArray("COM=3\r\nLNG=1\r\nOP1=1\r\nOP2=0\r\nOP3=1\r\nOP4=2.5\r\nAUT=gURKEN\r\n"));
    }

    LogicOnFolder next(folder.path(), QLocale(QLocale::English));
    next.logic.ReadSettingsFile();
    EXPECT_EQ(next.logic.portState.LastComPort.Name(), QStringLiteral("COM3"));
    EXPECT_EQ(next.logic.language.SetFileLang, QStringLiteral("DE"));
    EXPECT_TRUE(next.logic.options.chkResetBeforeTransmit);
    EXPECT_FALSE(next.logic.options.ChkSendNewDataOnly);
    EXPECT_TRUE(next.logic.options.ChkEraseStringsAfterWrite);
    EXPECT_TRUE(next.logic.options.ChkLongDelay);
    EXPECT_EQ(next.logic.options.txtLongDelay, QStringLiteral("2.5"));
    // The text 2.5 becomes 2 whole seconds, while txtLongDelay keeps 2.5.
    EXPECT_EQ(next.logic.options.LongDelayValue, 2);
    EXPECT_TRUE(next.logic.controls().Visible(QStringLiteral("lblSek"), false));
    EXPECT_EQ(next.logic.level.blnAuthLevel, 50);
    EXPECT_EQ(next.logic.level.blnAuthLevelFileString, QStringLiteral("gURKEN"));

    // The rewrite gives COM=0 and LNG=0, because reading filled LastComPort and SetFileLang, not
    // the fields the first run set before it wrote.
    next.logic.WriteSettingsFile();
    EXPECT_EQ(next.SettingsBytes(),
              QByteArray("COM=0\r\nLNG=0\r\nOP1=1\r\nOP2=0\r\nOP3=1\r\nOP4=2.5\r\nAUT=gURKEN\r\n"));
}

// Any delay other than zero turns the option on, even 0.4, which gives 0 seconds. For 0 and x the
// option is off, the seconds go from 9 to 0, and the field keeps its old text. When the file is
// written again, an off option is stored as OP4=0.
TEST(SettingsRoundTrip, TheLongDelayOptionIsOnForAnyDelayButZero) {
    struct Case {
        const char* stored;
        bool on;
        int seconds;
        const char* field;
    };
    const Case cases[] = {
        {"0", false, 0, "kept"}, {"3", true, 3, "3"},     {"2.5", true, 2, "2.5"},
        {"0.4", true, 0, "0.4"}, {"x", false, 0, "kept"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        LogicOnFolder run(folder.path(), QLocale(QLocale::English));
        run.logic.options.ChkLongDelay = !c.on;
        run.logic.options.LongDelayValue = 9;
        run.logic.options.txtLongDelay = QStringLiteral("kept");
        run.WriteSettings(QByteArray("OP4=") + c.stored + "\r\n");

        run.logic.ReadSettingsFile();

        EXPECT_EQ(run.logic.options.ChkLongDelay, c.on) << c.stored;
        EXPECT_EQ(run.logic.options.LongDelayValue, c.seconds) << c.stored;
        EXPECT_EQ(run.logic.options.txtLongDelay, QString::fromLatin1(c.field)) << c.stored;
        EXPECT_EQ(run.logic.controls().Visible(QStringLiteral("lblSek")), c.on) << c.stored;
        EXPECT_EQ(run.logic.controls().Visible(QStringLiteral("txtLongDelay")), c.on) << c.stored;

        run.logic.WriteSettingsFile();
        EXPECT_TRUE(run.SettingsBytes().contains(QByteArray("OP4=") + (c.on ? c.stored : "0") + "\r\n"))
            << c.stored;
    }
}

// With no file, the remembered port is cleared and the language stays empty, while the level and
// the long-delay option keep their starting values.
TEST(SettingsRoundTrip, NoFileLeavesEverythingAsTheWindowStarts) {
    QTemporaryDir folder;
    LogicOnFolder run(folder.path(), QLocale(QLocale::English));
    run.logic.portState.LastComPort = PortId(QStringLiteral("COM4"));
    run.logic.level.blnAuthLevel = 10;

    run.logic.ReadSettingsFile();

    EXPECT_FALSE(run.logic.portState.LastComPort.IsSet());
    EXPECT_TRUE(run.logic.language.SetFileLang.isEmpty());
    EXPECT_EQ(run.logic.level.blnAuthLevel, 10);
    EXPECT_FALSE(run.logic.options.ChkLongDelay);
}

}  // namespace

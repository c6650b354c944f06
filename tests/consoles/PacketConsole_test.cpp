/*
 * Drives the packet console frmContact inside a WindowRig and checks what it queues, sends, shows
 * and logs. Send parses type, index, subindex and four data fields as hexadecimal and queues one
 * 8-byte packet on the rig's engine. If any field fails, it shows a single "Packet not sent"
 * dialog naming every such field and queues nothing. Other tests connect to the simulated
 * transmitter and read the log box, whose redraws are batched by kUpdateIntervalMs on the rig's
 * clock and capped at ContactLog::kLimit entries. The remaining tests cover the clear and reset
 * buttons, the check box mirrored with the main window's DisAutoRes, and the German texts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "consoles/frmContact.h"
#include "consoles/frmTerminal.h"
#include "link/PacketAccess.h"
#include "support/WindowRig.h"

namespace {

void Fill(frmContact* console, const QStringList& fields) {
    // The edits are filled in packet order: type, index, subindex, then the data fields.
    QList<QLineEdit*> all{console->txtType, console->txtIndex, console->txtSubindex};
    for (QLineEdit* data : console->txtData) all.append(data);
    // value(i) gives an empty string past the end of the list, so a short list empties the
    // remaining fields.
    for (int i = 0; i < all.size(); ++i) all[i]->setText(fields.value(i));
}

TEST(frmContact, SendReadsEachFieldAsHexAndQueuesOnePacket) {
    struct Case {
        QStringList fields;  // type, index, subindex, data 0..3
        QByteArray packet;
    };
    // MakePacket takes type, index, subindex and data. Example: the second case expects type 0x12,
    // index 0x8000, subindex 0xFF and the data bytes 41 00 42 0D.
    const Case cases[] = {
        {{"10", "2401", "0", "0", "0", "0", "0"}, MakePacket(0x10, 0x2401, 0, QByteArray(4, 0))},
        {{"12", "8000", "ff", "41", "0", "42", "d"},
         MakePacket(0x12, 0x8000, 0xFF, QByteArray("\x41\x00\x42\x0d", 4))},
        // Empty fields count as 0; blanks around a number and leading zeros do no harm.
        {{"10", " 2401 ", "", "", "00ff", "", ""}, MakePacket(0x10, 0x2401, 0, QByteArray("\0\xff\0\0", 4))},
    };
    for (const Case& c : cases) {
        WindowRig rig;
        frmContact* console = rig.window.ContactWindow();
        Fill(console, c.fields);
        console->cmdSend->click();
        EXPECT_TRUE(rig.logic.engine.Running());
        // Exactly one packet of 8 bytes is queued, and sending starts the engine.
        ASSERT_EQ(rig.logic.engine.QueuedBytes(), 8) << c.fields.join(',').toStdString();
        EXPECT_EQ(rig.logic.engine.QueuedPackets().left(8).toHex(), c.packet.toHex())
            << c.fields.join(',').toStdString();
    }
}

TEST(frmContact, AFieldThatIsNoHexNumberThatFitsSendsNothingAndSaysWhich) {
    struct Case {
        QStringList fields;  // type, index, subindex, data 0..3
        QString named;       // the fields the message names
    };
    // Each case fails a different way: letters; a minus sign; 0x12345, more than 16 bits; a blank
    // inside a number; 0x100, too big for a byte; and a "&H" prefix, which is not read. With
    // several bad fields, all are named in field order, separated by commas.
    const Case cases[] = {
        {{"10", "2401", "0", "ZZ", "0", "0", "0"}, "Data 0 \"ZZ\""},
        {{"-1", "2401", "0", "0", "0", "0", "0"}, "Type \"-1\""},
        {{"10", "12345", "0", "0", "0", "0", "0"}, "Index \"12345\""},  // more than 16 bits
        {{"10", "2401", "1 2", "0", "0", "100", "0"}, "Subindex \"1 2\", Data 2 \"100\""},
        {{"10", "&H24", "0", "0", "0", "0", "0"}, "Index \"&H24\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.join(',').toStdString());
        WindowRig rig;
        frmContact* console = rig.window.ContactWindow();
        Fill(console, c.fields);
        console->cmdSend->click();
        EXPECT_EQ(rig.logic.engine.QueuedBytes(), 0);
        EXPECT_FALSE(rig.logic.engine.Running());
        ASSERT_EQ(rig.dialogs.shown.size(), 1);
        EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Packet not sent"));
        EXPECT_EQ(rig.dialogs.shown[0].text,
                  QStringLiteral("These fields hold no hexadecimal number that fits: %1\r\n"
                                 "Type, subindex and data take 0 to FF, the index 0 to FFFF; an empty field "
                                 "counts as 0.")
                      .arg(c.named));
    }

    WindowRig rig;
    // ActLanguage 1 gives the German texts checked below. The bad field's text is left selected
    // for retyping.
    rig.logic.language.ActLanguage = 1;
    frmContact* console = rig.window.ContactWindow();
    Fill(console, {"10", "2401", "0", "0", "0", "0", "G"});
    console->cmdSend->click();
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Paket nicht gesendet"));
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains(QStringLiteral("Daten 3 \"G\"")));
    EXPECT_EQ(console->txtData[3]->selectedText(), QStringLiteral("G"));  // ready to be typed over
}

TEST(frmContact, ASentPacketReachesTheTransmitterAndBothDirectionsAreLogged) {
    WindowRig rig;
    rig.StartConnected();
    rig.RunUntilIdle();
    rig.logic.level.blnAuthLevel = 60;
    // The log is cleared after connecting, so entry 0 is the console's own packet, not the
    // connection's traffic.
    rig.port.model().ClearLog();
    frmContact* console = rig.window.ContactWindow();
    // The double click empties the box first, so only this exchange is shown.
    console->txtLog_DblClick();
    Fill(console, {"10", "2401", "0", "0", "0", "0", "0"});
    console->cmdSend->click();
    rig.RunUntilIdle();

    ASSERT_GE(rig.port.model().LogSize(), 1u);
    EXPECT_EQ(rig.port.model().LoggedPacket(0).toHex(),
              MakePacket(0x10, 0x2401, 0, QByteArray(4, 0)).toHex());
    const QString shown = console->txtLog->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("[")));
    const qsizetype receive = shown.indexOf(QStringLiteral("...Receive\n"));
    const qsizetype transmit = shown.indexOf(QStringLiteral("...Transmit\n"));
    ASSERT_GE(receive, 0);
    ASSERT_GE(transmit, 0);
    // The answer, which arrives after the request, must appear above it.
    EXPECT_LT(receive, transmit) << "newest first";
    EXPECT_TRUE(shown.contains(QStringLiteral("   Type:     11 (DownloadResponse)")));
}

TEST(frmContact, EntriesWithinFiftyMillisecondsAreDrawnOnceAndTheBoxStaysBounded) {
    WindowRig rig;
    frmContact* console = rig.window.ContactWindow();
    // More than kLimit entries are added without the clock moving, so none of them may cause a
    // redraw until the interval has passed.
    for (int i = 0; i < ContactLog::kLimit + 50; ++i)
        rig.window.AddContactDump(MakePacket(0x10, i, 0), QStringLiteral("Transmit"));
    EXPECT_EQ(console->Redraws(), 0);
    rig.clock.WaitMs(frmContact::kUpdateIntervalMs);
    EXPECT_EQ(console->Redraws(), 1);
    for (int i = 0; i < 10; ++i) rig.window.AddContactDump(MakePacket(0x11, i, 0), QStringLiteral("Receive"));
    rig.clock.WaitMs(frmContact::kUpdateIntervalMs);
    EXPECT_EQ(console->Redraws(), 2);
    // Each entry takes six lines in the box, plus one more line, so the box holds exactly kLimit
    // entries however many were added.
    EXPECT_EQ(console->txtLog->blockCount(), ContactLog::kLimit * 6 + 1);
    EXPECT_TRUE(console->txtLog->toPlainText().startsWith(QStringLiteral("[")));
    EXPECT_TRUE(console->txtLog->document()->firstBlock().next().text() ==
                QStringLiteral("   Packet:   1109000000000000"));

    // A double click on the box clears both the box and the stored log.
    QTest::mouseDClick(console->txtLog->viewport(), Qt::LeftButton);
    EXPECT_EQ(console->txtLog->toPlainText(), QString());
    EXPECT_EQ(console->Log().Count(), 0);
}

TEST(frmContact, ClearFormResetButtonAndTheMirroredCheckBox) {
    WindowRig rig;
    rig.StartConnected();
    rig.RunUntilIdle();
    frmContact* console = rig.window.ContactWindow();
    Fill(console, {"1", "2", "3", "4", "5", "6", "7"});
    console->cmdClear->click();
    for (QLineEdit* field : console->findChildren<QLineEdit*>()) EXPECT_TRUE(field->text().isEmpty());

    // Resets from connecting are cleared first, so the count is the button's alone.
    rig.port.clearResets();
    console->ResetButton->click();
    EXPECT_EQ(rig.port.resetsAt().size(), 1u);

    auto* disAutoRes = rig.Find<QCheckBox>(QStringLiteral("DisAutoRes"));
    // The check box and the main window's DisAutoRes mirror each other both ways, and each writes
    // its own option.
    console->check01->click();
    EXPECT_TRUE(disAutoRes->isChecked());
    EXPECT_TRUE(rig.logic.options.check01);
    disAutoRes->click();
    EXPECT_FALSE(console->check01->isChecked());
    EXPECT_FALSE(rig.logic.options.DisAutoRes);
}

TEST(frmContact, InGermanTheConsoleItsFieldsAndItsLogSpeakGerman) {
    WindowRig rig;
    rig.StartConnected();
    rig.RunUntilIdle();
    // The menu switch also renames the console's fields and their accessible names, while the
    // terminal keeps the title "Terminal".
    rig.Action(QStringLiteral("mnuGerman"))->trigger();
    frmContact* console = rig.window.ContactWindow();
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Paketkonsole"));
    EXPECT_EQ(console->txtType->placeholderText(), QStringLiteral("Typ"));
    EXPECT_EQ(console->txtType->accessibleName(), QStringLiteral("Typ"));
    EXPECT_EQ(rig.window.TerminalWindow()->windowTitle(), QStringLiteral("Terminal"));

    Fill(console, {"10", "2401", "0", "0", "0", "0", "0"});
    console->cmdSend->click();
    rig.RunUntilIdle();
    ASSERT_GE(console->Log().Count(), 1);
    // Log entries written after the switch are in German too.
    EXPECT_TRUE(console->Log().Entry(0).contains(QStringLiteral("   Paket:    ")));
    EXPECT_TRUE(console->Log().Entry(0).contains(QStringLiteral("Gesendet")));
}

}  // namespace

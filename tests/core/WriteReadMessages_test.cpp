// The desktop says why a write or a read did nothing: locked extended data, no port, a silent
// transmitter.

#include <gtest/gtest.h>

#include <QFile>

#include "files/FileChecksum.h"
#include "link/LinkConstants.h"
#include "link/PacketAccess.h"
#include "support/SimRig.h"

namespace {

// Counts only the Upload packets in the transmitter model's log, so detection and read traffic in
// the same log do not count as a write reaching the device.
int UploadsLogged(const TransmitterModel& model) {
    int n = 0;
    for (std::size_t i = 0; i < model.LogSize(); ++i)
        if (GetPacketType(model.LoggedPacket(i)) == PacketType::Upload) ++n;
    return n;
}

// One row of the locked-file table: the shape of the file, the language index used both for the
// tool and for the expected captions, and the caption key of the dialog text.
struct LockedCase {
    bool displayData;  // the file has texts besides its interpreter image
    int lang;
    const char* key;
};

TEST(WriteReadMessages, ALockedFileSaysWhyNothingIsWritten) {
    const LockedCase cases[] = {
        {false, 0, "msg.write.locked.interpreterOnly"},
        {false, 1, "msg.write.locked.interpreterOnly"},
        {true, 1, "msg.write.locked.written"},
    };
    // Each case builds a fresh rig, so a lock left by the first write of one case cannot carry
    // over into the next.
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.key);
        SimRig rig;
        rig.Connect();
        rig.logic.cmdRead();  // the device the file is written to is the one read
        rig.RunUntilIdle();
        rig.logic.level.blnAuthLevel = 20;
        rig.logic.language.ActLanguage = static_cast<qint16>(c.lang);
        // Every question is answered Yes, so a declined confirmation cannot be the reason the
        // final write sends nothing; only the lock can.
        rig.dialogs.defaultAnswer = MsgAnswer::Yes;

        QByteArray text = "ConfigID=3\r\nShutdownDelay=700\r\n* INTERPRETER_START\r\n" + QByteArray(40, 'A') +
                          "\r\n* INTERPRETER_STOP\r\n";
        // Only the display-data case gets a TEXTS block; the other two files hold nothing but the
        // interpreter image.
        if (c.displayData) text += "* TEXTS_START\r\n0102030405060708\r\n* TEXTS_STOP\r\n";
        const QString path = rig.settingsDir.filePath(QStringLiteral("ext.scd"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FileChecksum::WithChecksum(text));
        file.close();
        ASSERT_TRUE(rig.logic.LoadConfigFile(path));

        // A file with texts is written once here and must send at least one Upload; the
        // interpreter-only files get no first write and are expected to be refused straight away.
        if (c.displayData) {  // written once: that locks it
            rig.logic.cmdConfigWrite();
            rig.RunUntilIdle();
            ASSERT_GT(UploadsLogged(rig.device()), 0);
        }
        // Log and dialogs are cleared so the checks below see only the second write.
        rig.device().ClearLog();
        rig.dialogs.shown.clear();
        rig.logic.cmdConfigWrite();
        rig.RunUntilIdle();

        EXPECT_EQ(UploadsLogged(rig.device()), 0);
        ASSERT_EQ(rig.dialogs.shown.size(), 1) << rig.dialogs.Texts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(rig.dialogs.shown[0].title, Caption(QStringLiteral("msg.write.locked.title"), c.lang));
        EXPECT_EQ(rig.dialogs.shown[0].text, Caption(QString::fromLatin1(c.key), c.lang));
        // An Ok-only dialog and a hidden progress bar show the write stopped before any progress
        // began.
        EXPECT_EQ(rig.dialogs.shown[0].buttons, MsgButtons::Ok);
        EXPECT_FALSE(rig.logic.progress.visible);
    }
}

TEST(WriteReadMessages, AReadWithoutPortOrAnswerSaysSo) {
    SimRig withoutPort;
    withoutPort.logic.cmdRead();
    // No RunUntilIdle is needed: the no-port dialog is already there when cmdRead returns.
    ASSERT_EQ(withoutPort.dialogs.shown.size(), 1);
    EXPECT_EQ(withoutPort.dialogs.shown[0].title, Caption(QStringLiteral("msg.read.noPort.title"), 0));

    SimRig silent;
    silent.Connect();
    // Set after Connect, so detection succeeded and only the read meets the silence.
    silent.port.faults().noAnswers = true;  // switched off after it was detected
    silent.dialogs.shown.clear();
    silent.logic.cmdRead();
    silent.RunUntilIdle();
    ASSERT_EQ(silent.dialogs.shown.size(), 1)
        << silent.dialogs.Texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(silent.dialogs.shown[0].text,
              QStringLiteral("The transmitter does not answer. Is it switched on and connected?"));
}

}  // namespace

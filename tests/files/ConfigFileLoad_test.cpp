#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/FileChecksum.h"
#include "files/ReadableFile.h"
#include "lang/CaptionTable.h"
#include "params/WriteRig.h"

namespace {

QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\r\n";
    return text;
}

// A connected transmitter of type 3 at the given level, read once, with a folder for files.
struct FileRig : WriteRig {
    explicit FileRig(int level = 10, int configId = 3) : WriteRig(configId, level) {}

    QString Save(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Opens a file through the open button's code path.
    void Open(const QString& path) {
        dialogs.openPaths = {path};
        logic.cmdFileOpen();
    }
    QString Text(const char* control) const { return logic.controls().Text(QString::fromLatin1(control)); }
    bool Visible(const char* control) const {
        return logic.controls().Visible(QString::fromLatin1(control), false);
    }

    QTemporaryDir dir;
};

}  // namespace

TEST(ConfigFileLoad, AppliesKeyLinesAsTheLoaderSteps) {
    FileRig rig;
    const QString path = rig.Save(QStringLiteral("values.scd"), FileChecksum::WithChecksum(Lines({
                                                                    "* Line one",
                                                                    "* Line two",
                                                                    "* -------",
                                                                    "TransmitPower=3",
                                                                    "TransmitPower=5",
                                                                    "ProductionDate=?",
                                                                    "ChannelStart=?",
                                                                    "SystemAddress=5",
                                                                    "OemCode=0",
                                                                    "Deviation=30",  // not on type 3
                                                                    "ComfigID=3",
                                                                })));
    rig.Open(path);

    const ShadowMemory& s = rig.logic.shadow;
    EXPECT_EQ(rig.logic.file.CRC_Failure, 0);
    EXPECT_EQ(rig.logic.file.FileHeaderText, QStringLiteral("Line one\r\nLine two\r\n"));
    EXPECT_EQ(rig.Text("lblConfigFileInfo"), rig.logic.file.FileHeaderText);
    EXPECT_EQ(s.ShadowValues[7], QStringLiteral("3"));
    EXPECT_EQ(s.ShadowValues[ParamCatalog::ProductionDate], QStringLiteral("17.05.2026"));
    EXPECT_TRUE(s.ShadowValues[8].isEmpty());
    EXPECT_TRUE(s.ParamModified[8]);
    EXPECT_EQ(s.ShadowValues[ParamCatalog::ProdGrp], QStringLiteral("0"));  // the default
    EXPECT_EQ(s.FileValues[18], QStringLiteral("30"));
    EXPECT_TRUE(s.ShadowValues[18].isEmpty());
    EXPECT_EQ(s.FileConfigID, 3);
    EXPECT_TRUE(s.FV_Flag);
    EXPECT_EQ(rig.Text("ConfigFileIDLabel"), QStringLiteral("FileID: 3"));
    EXPECT_TRUE(rig.Visible("ConfigFileIDLabel"));
    EXPECT_EQ(rig.Text("lblCRC"), QStringLiteral("Checksum valid"));
    EXPECT_EQ(rig.Text("lblConfigFileName"), QStringLiteral("values.scd"));
    EXPECT_FALSE(rig.Visible("lblI"));
    EXPECT_EQ(rig.view.tableRefreshes > 0, true);
    EXPECT_TRUE(rig.dialogs.shown.isEmpty());
}

TEST(ConfigFileLoad, ChecksumGateByLevel) {
    const QByteArray tampered = Lines({"TransmitPower=3", "ConfigID=3"}) + "\x01\x02\x03\x04";
    for (int level : {10, 40, 50, 60}) {
        FileRig rig(level);
        rig.Open(rig.Save(QStringLiteral("bad.scd"), tampered));
        const bool loads = level >= 50;
        EXPECT_EQ(rig.logic.file.CRC_Failure, 2) << level;
        EXPECT_EQ(rig.logic.shadow.ShadowValues[7].isEmpty(), !loads) << level;
        EXPECT_EQ(rig.logic.shadow.FV_Flag, loads) << level;
        if (loads) {
            EXPECT_EQ(rig.Text("lblCRC"), QStringLiteral("Checksum not valid"));
            EXPECT_TRUE(rig.dialogs.shown.isEmpty());
        } else {
            ASSERT_EQ(rig.dialogs.shown.size(), 1) << level;
            EXPECT_EQ(rig.dialogs.shown[0].title, QStringLiteral("Checksum Error"));
            EXPECT_EQ(rig.dialogs.shown[0].text, Caption(QStringLiteral("msg.crcInvalid.text"), 0));
            EXPECT_EQ(rig.dialogs.shown[0].icon, MsgIcon::Critical);
        }
    }
}

TEST(ConfigFileLoad, NamesThatAreNotOpened) {
    FileRig rig;
    const QString upper =
        rig.Save(QStringLiteral("UPPER.SCD"), FileChecksum::WithChecksum(Lines({"TransmitPower=3"})));
    const QString shortName =
        rig.Save(QStringLiteral(".scd"), FileChecksum::WithChecksum(Lines({"TransmitPower=3"})));
    rig.Open(upper);
    rig.Open(QString());  // cancelled
    rig.logic.FilesDropped({upper});
    rig.logic.FilesDropped({shortName});
    EXPECT_FALSE(rig.logic.shadow.FV_Flag);
    // Each refused name is named in a message saying why; the cancelled dialog says nothing.
    ASSERT_EQ(rig.dialogs.shown.size(), 3);
    for (const auto& [shown, path] :
         {std::pair{rig.dialogs.shown[0], upper}, std::pair{rig.dialogs.shown[1], upper},
          std::pair{rig.dialogs.shown[2], shortName}}) {
        EXPECT_EQ(shown.title, QStringLiteral("File not opened"));
        EXPECT_TRUE(shown.text.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(shown.text.contains(QStringLiteral("\".scd\"")));
    }
    rig.dialogs.shown.clear();
    EXPECT_EQ(rig.dialogs.filters.value(0), QStringLiteral("Velmora files (*.scd)|*.scd"));

    // A file that cannot be read: its name in a message, nothing used.
    rig.logic.shadow.ShadowValues[7] = QStringLiteral("9");
    const QString missing = rig.dir.filePath(QStringLiteral("gone.scd"));
    rig.logic.FilesDropped({missing});
    ASSERT_EQ(rig.dialogs.shown.size(), 1);
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains(QDir::toNativeSeparators(missing)));
    EXPECT_FALSE(rig.logic.shadow.FV_Flag);
    EXPECT_TRUE(rig.logic.shadow.ShadowValues[7].isEmpty());

    // A pipe or a folder named like a config file is refused at once, before it could block.
    const QString fifo = rig.dir.filePath(QStringLiteral("pipe.scd"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = rig.dir.filePath(QStringLiteral("folder.scd"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(QStringLiteral("folder.scd")));
    rig.Open(fifo);
    rig.logic.FilesDropped({folder});
    ASSERT_EQ(rig.dialogs.shown.size(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(rig.dialogs.shown[i].title, QStringLiteral("Error"));
        EXPECT_TRUE(rig.dialogs.shown[i].text.contains(
            ReadableFile::RefusalText(ReadableFile::Refusal::NotRegular, 0)));
    }
    EXPECT_FALSE(rig.logic.shadow.FV_Flag);
}

TEST(ConfigFileLoad, FrequencyTableAndImages) {
    struct Case {
        const char* name;
        QByteArray sections;
        const char* channelStop;
        int count;
    } cases[] = {
        {"B and two K",
         Lines({"* FREQTAB_START", "B#433000000", "K#433100000", "K#433200000", "* FREQTAB_STOP"}), "2", 2},
        {"first line K", Lines({"* FREQTAB_START", "K#433000000", "* FREQTAB_STOP"}), "-1", -1},
        {"third K is 0", Lines({"* FREQTAB_START", "B#1", "K#2", "K#3", "K#0", "K#5", "* FREQTAB_STOP"}), "2",
         2},
    };
    for (const Case& c : cases) {
        FileRig rig(60);
        rig.Open(rig.Save(QStringLiteral("f.scd"),
                          FileChecksum::WithChecksum(c.sections + Lines({"ConfigID=3"}))));
        const LoadedFile& f = rig.logic.file;
        EXPECT_EQ(f.FreqTableCount, c.count) << c.name;
        EXPECT_EQ(rig.logic.shadow.FileValues[ParamCatalog::ChannelStop], QString::fromLatin1(c.channelStop))
            << c.name;
        EXPECT_EQ(rig.logic.shadow.FileValues[ParamCatalog::FreqBand], QStringLiteral("254")) << c.name;
        EXPECT_TRUE(rig.Visible("lblF")) << c.name;
        EXPECT_FALSE(f.ExtDataLocked) << c.name;
    }

    FileRig rig(60);
    rig.Open(rig.Save(
        QStringLiteral("i.scd"),
        FileChecksum::WithChecksum(Lines({"* INTERPRETER_START", "0A0B0", "* INTERPRETER_STOP",  // odd length
                                          "* TEXTS_START", "0102", "* TEXTS_STOP"}))));
    EXPECT_TRUE(rig.logic.file.strInterperterImage.isEmpty());
    EXPECT_EQ(rig.logic.file.strTextsImage, QByteArray("\x01\x02"));
    EXPECT_TRUE(rig.Visible("lblI"));
    EXPECT_TRUE(rig.Visible("lblD"));
    EXPECT_FALSE(rig.Visible("lblF"));
}

TEST(ConfigFileLoad, ExtendedDataReachTheTransmitter) {
    FileRig rig(60);
    QByteArray interpreter;
    for (int i = 0; i < 40; ++i) interpreter += QByteArray::number(i % 16, 16).toUpper() + "F";
    rig.Open(rig.Save(QStringLiteral("ext.scd"),
                      FileChecksum::WithChecksum(Lines({"* all eight sections", "* -----", "TransmitPower=11",
                                                        "ConfigID=3", "* INTERPRETER_START"}) +
                                                 interpreter + "\r\n" +
                                                 Lines({"* INTERPRETER_STOP", "* TEXTINDICES_START",
                                                        "010002000300",       "* TEXTINDICES_STOP",
                                                        "* TEXTS_START",      "4142434445464748",
                                                        "* TEXTS_STOP",       "* PICTUREINDICES_START",
                                                        "030004000500",       "* PICTUREINDICES_STOP",
                                                        "* PICTURES_START",   "1112131415161718",
                                                        "* PICTURES_STOP",    "* DISPLAY_TABLE_START",
                                                        "2122232425",         "* DISPLAY_TABLE_STOP",
                                                        "* DEFAULTS_START",   "3132333435363738",
                                                        "* DEFAULTS_STOP",    "* FREQTAB_START",
                                                        "B#433050",           "K#433075",
                                                        "* FREQTAB_STOP"}))));
    ASSERT_EQ(rig.logic.file.strInterperterImage.size(), 40);
    rig.Forget();
    rig.dialogs.defaultAnswer = MsgAnswer::Yes;
    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();

    EXPECT_EQ(rig.device().InterpreterArea().Collect(0x6000, 4), rig.logic.file.strInterperterImage);
    EXPECT_EQ(rig.device().DisplayArea().Collect(0x4010, 4), QByteArray("ABCDEFGH"));
    EXPECT_TRUE(rig.WasWritten({PacketType::EraseIL2, 0, 0}));
    const std::vector<Sent> written = rig.Written();
    for (int index : {0x6000, 0x4000, 0x4010, 0x4100, 0x4110, 0x4200, 0x4300, 0x5000})
        EXPECT_TRUE(
            std::any_of(written.begin(), written.end(),
                        [index](const Sent& s) { return s.type == PacketType::Upload && s.index == index; }))
            << std::hex << index;
    EXPECT_EQ(rig.device().FrequencyTable(), (std::vector<qint32>{433050, 433075}));
    EXPECT_EQ(rig.device().Param(7), 11);
    EXPECT_EQ(rig.device().Param(ParamCatalog::ChannelStop), 1);
    EXPECT_EQ(rig.device().Param(ParamCatalog::FreqBand), 254);
}

TEST(ConfigFileLoad, SharedPacketWithAnEmptyMemberSendsZeroForIt) {
    FileRig rig(50);
    rig.Open(rig.Save(
        QStringLiteral("oem.scd"),
        FileChecksum::WithChecksum(Lines({"SystemAddress=4660", "OemCode=?", "ProdGrp=45", "ConfigID=3"}))));
    EXPECT_TRUE(rig.logic.shadow.ShadowValues[ParamCatalog::OemCode].isEmpty());
    rig.Forget();
    rig.dialogs.cloneIdentity = true;  // the file's serial number differs from the unit's
    rig.logic.cmdConfigWrite();
    rig.RunUntilIdle();
    EXPECT_EQ(rig.DataOf(UploadOf(ParamCatalog::SystemAddress)), QByteArray("\x34\x12\x00\x2D", 4));
    EXPECT_TRUE(rig.dialogs.Texts().filter(QStringLiteral("no value")).isEmpty());
}

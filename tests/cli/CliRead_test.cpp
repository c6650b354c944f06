/*
 * Tests the reading commands detect, read and info on simulated transmitters. Each run's output is
 * set against ExpectedParameters and ExpectedInfo, taken from the same model. The model's request
 * log shows which requests went out, and they must all be DownloadRequest reads. The read test is
 * parameterised over every ConfigID the transmitter dictionary knows, and a JSON read checks that
 * the output parses back with values and descriptions in the chosen language.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CliRig.h"
#include "lang/CaptionTable.h"
#include "link/LinkConstants.h"
#include "sim/TransmitterDictionary.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Detection is exactly two reads, index 0x2000 then 0x2401, and the ConfigID alone goes to
// standard output.
TEST(CliDetect, PrintsTheConfigIdAfterTheTwoDetectionRequests) {
    TransmitterModel model(52);
    const CliRun run = RunCli(model, {u"--simulate"_s, u"52"_s, u"detect"_s});
    EXPECT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(run.out, u"52\n"_s);
    ASSERT_EQ(model.LogSize(), 2u);
    EXPECT_EQ(model.LoggedPacket(0), MakePacket(PacketType::DownloadRequest, 0x2000, 0));
    EXPECT_EQ(model.LoggedPacket(1), MakePacket(PacketType::DownloadRequest, 0x2401, 0));
}

// The parameter is the ConfigID used for both the model and '--simulate'.
class CliReadEveryType : public ::testing::TestWithParam<int> {};

TEST_P(CliReadEveryType, PrintsEveryApplicableValueAndTheInformationOfTheDevice) {
    TransmitterModel model(GetParam());
    const CliRun run =
        RunCli(model, {u"--simulate"_s, QString::number(GetParam()), u"--lang"_s, u"en"_s, u"read"_s});
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();

    // Rows are keyed by parameter number; each holds the name, the value and the English
    // description, because of '--lang en'.
    const QMap<int, QStringList> rows = ParameterLines(run.out);
    const QMap<int, QString> expected = ExpectedParameters(model);
    // Equal keys mean no parameter is missing and none is printed that the type lacks.
    EXPECT_EQ(rows.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(ParamCatalog::At(it.key()).Name.toStdString());
        const QStringList row = rows.value(it.key());
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ(row[0], ParamCatalog::At(it.key()).Name);
        EXPECT_EQ(row[1], it.value());
        EXPECT_EQ(row[2], ParamCatalog::At(it.key()).InfoEn);
    }

    // The information items follow under their captions on the information tab.
    const QMap<QString, QString> info = ExpectedInfo(model, 10);
    // Maps each info key to a caption key; each item must appear as its English caption, a tab,
    // the value and a newline.
    const QMap<QString, const char*> captions = {
        {u"version"_s, "frmMain.Label5"},
        {u"compilationDate"_s, "frmMain.Label6"},
        {u"hardware"_s, "frmMain.Label7"},
        {u"operatingTime"_s, "frmMain.Label8"},
        {u"interpreterNumber"_s, "frmMain.LblInterNumber"},
        {u"interpreterName"_s, "frmMain.lblInterName"},
        {u"interpreterDate"_s, "frmMain.lblInterDate"},
        {u"sourcecode"_s, "frmMain.Label4"},
    };
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
        const QString line =
            CaptionEn(QString::fromLatin1(it.value())) + u"\t"_s + info.value(it.key()) + u"\n"_s;
        EXPECT_TRUE(run.out.contains(line)) << line.toStdString() << run.out.toStdString();
    }

    // Only read requests went to the device.
    for (int type : RequestTypes(model)) EXPECT_EQ(type, PacketType::DownloadRequest);
}

// Any ConfigID added to the dictionary gets a case of its own.
INSTANTIATE_TEST_SUITE_P(AllTypes, CliReadEveryType, ::testing::ValuesIn(TransmitterDictionary::ConfigIds()));

TEST(CliRead, JsonOutputParsesBackWithTheValuesInTheChosenLanguage) {
    TransmitterModel model(3);
    // Service level also reads the long source text.
    const CliRun run = RunCli(model, {u"--simulate"_s, u"3"_s, u"--password"_s, u"REIS"_s, u"--lang"_s,
                                      u"de"_s, u"--json"_s, u"read"_s});
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    // A parse failure stops the test before the fields are read.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root.value(u"configId"_s).toInt(), 3);

    const QMap<int, QString> expected = ExpectedParameters(model);
    const QJsonArray parameters = root.value(u"parameters"_s).toArray();
    ASSERT_EQ(parameters.size(), expected.size());
    for (const QJsonValue& value : parameters) {
        const QJsonObject p = value.toObject();
        const int nr = p.value(u"nr"_s).toInt();
        SCOPED_TRACE(nr);
        EXPECT_EQ(p.value(u"name"_s).toString(), ParamCatalog::At(nr).Name);
        // Whole numbers are JSON numbers, dates stay texts.
        const QJsonValue v = p.value(u"value"_s);
        EXPECT_EQ(v.isDouble() ? QString::number(v.toInteger()) : v.toString(), expected.value(nr));
        // The description is the German one, since the run used '--lang de'.
        EXPECT_EQ(p.value(u"description"_s).toString(), ParamCatalog::At(nr).InfoDe);
    }

    const QMap<QString, QString> info = ExpectedInfo(model, 40);
    const QJsonObject items = root.value(u"info"_s).toObject();
    // Both key lists are sorted, so this asks for the same set of info items, no more and no
    // fewer.
    EXPECT_EQ(items.keys(), QStringList(info.keys()));
    for (auto it = info.cbegin(); it != info.cend(); ++it)
        EXPECT_EQ(items.value(it.key()).isDouble() ? QString::number(items.value(it.key()).toInteger())
                                                   : items.value(it.key()).toString(),
                  it.value())
            << it.key().toStdString();
}

TEST(CliInfo, ReadsTheInformationOnly) {
    TransmitterModel model(5);
    const CliRun run = RunCli(model, {u"--simulate"_s, u"5"_s, u"--json"_s, u"info"_s});
    ASSERT_EQ(run.status, kExitSuccess) << run.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // info prints the information object without any parameters.
    EXPECT_FALSE(root.contains(u"parameters"_s));
    const QMap<QString, QString> info = ExpectedInfo(model, 10);
    const QJsonObject items = root.value(u"info"_s).toObject();
    for (const char* key : {"version", "compilationDate", "hardware", "operatingTime", "interpreterName"})
        EXPECT_EQ(items.value(QString::fromLatin1(key)).toString(), info.value(QString::fromLatin1(key)))
            << key;

    // Detection, then the information objects: no parameter beyond the two detection requests.
    for (std::size_t i = 2; i < model.LogSize(); ++i) {
        // From index 2 on, after the detection pair, every request must be a read outside 0x2000
        // to 0x2FFF; 0x2401 is allowed because it is the second detection request's index.
        const QByteArray p = model.LoggedPacket(i);
        EXPECT_EQ(GetPacketType(p), PacketType::DownloadRequest);
        EXPECT_FALSE(GetPacketIndex(p) >= 0x2000 && GetPacketIndex(p) < 0x3000 && GetPacketIndex(p) != 0x2401)
            << std::hex << GetPacketIndex(p);
    }
}

}  // namespace

// A profile is refused whole, naming the place, before any slot starts.

#include <gtest/gtest.h>

#include <QFile>

#include "StationRig.h"

namespace {

// One way to spoil the rig's valid profile. make turns the valid JSON object into the bytes to
// parse, and place is text the error must contain.
struct BadProfile {
    const char* what;
    std::function<QByteArray(QJsonObject)> make;
    QString place;  // what the refusal must name
};

QByteArray Json(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

// Writes a copy of the line file with its middle byte changed, so the checksum case has a file
// that exists but fails its check.
TEST(StationProfile, RefusalsNameThePlace) {
    StationRig rig(2);
    QFile bad(rig.dir.filePath(QStringLiteral("damaged.scd")));
    QFile good(rig.file);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly) && bad.open(QIODevice::WriteOnly));
    QByteArray bytes = good.readAll();
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
    bad.write(bytes);
    bad.close();

    const std::vector<BadProfile> cases = {
        {"not JSON",
         [](QJsonObject) {
             return QByteArray("{\n  \"configIds\": [3],\n  \"file\": \"line7.scd\"\n  \"slots\": []\n}");
         },
         QStringLiteral("line 4")},
        {"unknown key",
         [](QJsonObject o) {
             o.insert(QStringLiteral("speed"), 2);
             return Json(o);
         },
         QStringLiteral("\"speed\"")},
        {"unknown slot key",
         [](QJsonObject o) {
             QJsonArray list = o.value(QStringLiteral("slots")).toArray();
             QJsonObject second = list[1].toObject();
             second.insert(QStringLiteral("lable"), QStringLiteral("x"));
             list[1] = second;
             o.insert(QStringLiteral("slots"), list);
             return Json(o);
         },
         QStringLiteral("slot 2 (\"B\"), key \"lable\"")},
        {"two slots on one port",
         [](QJsonObject o) {
             QJsonArray list = o.value(QStringLiteral("slots")).toArray();
             QJsonObject second = list[1].toObject();
             second.insert(QStringLiteral("port"), StationRig::PortOf(0));
             list[1] = second;
             o.insert(QStringLiteral("slots"), list);
             return Json(o);
         },
         QStringLiteral("slot 2 (\"B\"): port sim-slot-0 is taken by slot 1 (\"A\")")},
        {"checksum not valid",
         [](QJsonObject o) {
             o.insert(QStringLiteral("file"), QStringLiteral("damaged.scd"));
             return Json(o);
         },
         QStringLiteral("checksum of ")},
        {"file for another type",
         [](QJsonObject o) {
             // The line file belongs to device type 3, so asking for type 4 is refused with a
             // message naming type 3.
             o.insert(QStringLiteral("configIds"), QJsonArray{4});
             return Json(o);
         },
         QStringLiteral("device type 3")},
        {"identity",
         [](QJsonObject o) {
             // The refusal names the key whose value is rejected.
             o.insert(QStringLiteral("identity"), QStringLiteral("clone"));
             return Json(o);
         },
         QStringLiteral("key \"identity\"")},
    };
    for (const BadProfile& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        // Parse is given the rig's folder, against which the profile's relative file name is
        // resolved.
        EXPECT_FALSE(StationProfile::Parse(c.make(rig.Profile()), rig.dir.path(), &error));
        EXPECT_TRUE(error.contains(c.place)) << error.toStdString();
    }
}

// Load resolves "line7.scd" against the folder holding station.json. The result holds the rig's
// full file path and that file's bytes as read at load time.
TEST(StationProfile, AcceptedProfileTakesTheFileFromItsFolderAndReadsItOnce) {
    StationRig rig(2);
    // A label given in the profile must be kept on its slot.
    rig.labels[1] = QStringLiteral("9820000102");
    QFile file(rig.dir.filePath(QStringLiteral("station.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Json(rig.Profile()));
    file.close();

    QString error;
    const std::optional<StationProfile> profile = StationProfile::Load(file.fileName(), &error);
    ASSERT_TRUE(profile) << error.toStdString();
    EXPECT_EQ(profile->file, rig.file);
    EXPECT_EQ(profile->configIds, QList<int>{3});
    EXPECT_EQ(profile->identity, StationProfile::Identity::Keep);
    ASSERT_EQ(profile->slotList.size(), 2);
    EXPECT_EQ(profile->slotList[1].label, QStringLiteral("9820000102"));
    // SlotIndex finds slot "B" from the lower-case name "b".
    EXPECT_EQ(profile->SlotIndex(QStringLiteral("b")), 1);
    QFile scd(rig.file);
    ASSERT_TRUE(scd.open(QIODevice::ReadOnly));
    EXPECT_EQ(profile->fileBytes, scd.readAll());
}

}  // namespace

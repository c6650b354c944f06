/*
 * Reads a station profile from JSON and checks it, refusing at the first fault with a captioned
 * text in the chosen language. Load reads the file and hands its bytes and folder to Parse,
 * putting the path before any refusal. Parse runs a ProfileReader, which checks the top-level
 * keys, config ids, identity, calibration flag and slots. It then resolves the file against the
 * profile's folder and checks the file's name, readability, checksum and type. A profile that
 * passes carries the file's bytes.
 */
#include "station/StationProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "files/FileChecksum.h"
#include "files/ReadableFile.h"
#include "files/ScdParser.h"
#include "lang/CaptionTable.h"

namespace {

// Keys outside these lists are refused, so a misspelt key is not silently ignored.
const QStringList kProfileKeys = {QStringLiteral("configIds"), QStringLiteral("file"),
                                  QStringLiteral("identity"), QStringLiteral("calibration"),
                                  QStringLiteral("slots")};
const QStringList kSlotKeys = {QStringLiteral("name"), QStringLiteral("port"), QStringLiteral("label")};

// Checks one profile, keeping the language and the first refusal.
class ProfileReader {
  public:
    ProfileReader(QString* error, int language) : error_(error), language_(language) {}

    std::optional<StationProfile> Read(const QByteArray& json, const QString& folder) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        // A syntax error names the line of its byte offset and the parser's own message.
        if (parseError.error != QJsonParseError::NoError)
            return Refuse(Text("station.profile.notJson")
                              .arg(LineOf(json, parseError.offset))
                              .arg(parseError.errorString()));
        if (!document.isObject()) return Refuse(Text("station.profile.notObject"));
        const QJsonObject object = document.object();
        if (const QString unknown = UnknownKey(object, kProfileKeys); !unknown.isEmpty())
            return Refuse(Text("station.profile.unknownKey").arg(Key(unknown)));

        StationProfile profile;
        if (!ReadConfigIds(object.value(QStringLiteral("configIds")), &profile.configIds))
            return std::nullopt;
        const QJsonValue identity = object.value(QStringLiteral("identity"));
        // Absent or "keep" leaves the profile's default identity, "label" selects Label, and
        // anything else, a non-string included, is refused.
        if (identity == QJsonValue(QStringLiteral("label")))
            profile.identity = StationProfile::Identity::Label;
        else if (!identity.isUndefined() && identity != QJsonValue(QStringLiteral("keep")))
            return Refuse(Text("station.profile.identity").arg(Key(QStringLiteral("identity"))));
        const QJsonValue calibration = object.value(QStringLiteral("calibration"));
        // Absent means false; a bool written as the string "true" is refused.
        if (!calibration.isUndefined() && !calibration.isBool())
            return Refuse(Text("station.profile.calibration").arg(Key(QStringLiteral("calibration"))));
        profile.calibration = calibration.toBool(false);
        if (!ReadSlots(object.value(QStringLiteral("slots")), &profile.slotList)) return std::nullopt;

        const QJsonValue file = object.value(QStringLiteral("file"));
        if (!file.isString() || file.toString().trimmed().isEmpty())
            return Refuse(Text("station.profile.file").arg(Key(QStringLiteral("file"))));
        // A relative file is taken from the profile's folder: folder /etc/st with file ../a.scd
        // gives /etc/a.scd.
        profile.file = QDir::cleanPath(QDir(folder).absoluteFilePath(file.toString().trimmed()));
        if (!ReadFile(&profile)) return std::nullopt;
        return profile;
    }

    // Returns nullopt so a check can refuse in one return statement; with a null error, only the
    // empty result tells of the refusal.
    std::nullopt_t Refuse(const QString& text) {
        if (error_) *error_ = text;
        return std::nullopt;
    }

  private:
    QString Text(const char* key) const { return Caption(QString::fromLatin1(key), language_); }
    QString Key(const QString& name) const { return Text("station.profile.key").arg(name); }
    QString SlotPlace(int index, const QString& name) const {
        return Text("station.profile.slot").arg(index + 1).arg(name);
    }

    // The 1-based line of a byte offset, for a parse error a person can find.
    static int LineOf(const QByteArray& bytes, qsizetype offset) {
        return static_cast<int>(bytes.left(offset).count('\n')) + 1;
    }

    static QString UnknownKey(const QJsonObject& object, const QStringList& known) {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.contains(it.key())) return it.key();
        return {};
    }

    // Two links (/dev/serial/by-path/...) to one device are one port.
    static QString PortIdentity(const QString& port) {
        // A port that does not exist, such as an unplugged adapter, has no canonical path and is
        // compared by its text as given.
        const QString canonical = QFileInfo(port).canonicalFilePath();
        return canonical.isEmpty() ? port : canonical;
    }

    bool ReadConfigIds(const QJsonValue& value, QList<int>* ids) {
        const QJsonArray list = value.toArray();
        // An empty or missing list is refused; once ok goes false it stays false, so no later id
        // is appended.
        bool ok = value.isArray() && !list.isEmpty();
        for (const QJsonValue& id : list) {
            const double number = id.toDouble(-1);
            // Each id must be a whole number from 1 to 32767: 3.5, 0 and "3" are all refused.
            ok = ok && id.isDouble() && number == static_cast<int>(number) && number >= 1 && number <= 32767;
            if (ok) ids->append(static_cast<int>(number));
        }
        if (!ok) Refuse(Text("station.profile.configIds").arg(Key(QStringLiteral("configIds"))));
        return ok;
    }

    bool ReadSlots(const QJsonValue& value, QList<StationSlot>* slotList) {
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.isEmpty()) {
            Refuse(Text("station.profile.slots").arg(Key(QStringLiteral("slots"))));
            return false;
        }
        for (int i = 0; i < list.size(); ++i) {
            // A non-object entry becomes an empty object here, passes the key check and is refused
            // below by the isObject test.
            const QJsonObject object = list[i].toObject();
            const QString place = SlotPlace(i, object.value(QStringLiteral("name")).toString());
            if (const QString unknown = UnknownKey(object, kSlotKeys); !unknown.isEmpty()) {
                Refuse(Text("station.profile.unknownKey").arg(place + QStringLiteral(", ") + Key(unknown)));
                return false;
            }
            const QJsonValue name = object.value(QStringLiteral("name"));
            const QJsonValue port = object.value(QStringLiteral("port"));
            const QJsonValue label = object.value(QStringLiteral("label"));
            // Fields are trimmed before the empty checks, so a name of spaces counts as empty; an
            // absent label gives an empty one.
            const StationSlot slot{name.toString().trimmed(), port.toString().trimmed(),
                                   label.toString().trimmed()};
            if (!list[i].isObject() || !name.isString() || !port.isString() || slot.name.isEmpty() ||
                slot.port.isEmpty() || !(label.isUndefined() || label.isString())) {
                Refuse(Text("station.profile.slotFields").arg(place));
                return false;
            }
            // Each slot is checked against all earlier ones: names without regard to case, ports
            // by canonical path, and the message names both slots.
            for (int j = 0; j < slotList->size(); ++j) {
                const StationSlot& other = slotList->at(j);
                if (other.name.compare(slot.name, Qt::CaseInsensitive) == 0) {
                    Refuse(Text("station.profile.sameName").arg(place, SlotPlace(j, other.name)));
                    return false;
                }
                if (PortIdentity(other.port) == PortIdentity(slot.port)) {
                    Refuse(Text("station.profile.samePort").arg(place, slot.port, SlotPlace(j, other.name)));
                    return false;
                }
            }
            slotList->append(slot);
        }
        return true;
    }

    // The file every unit gets: readable, its checksum valid, made for a type the profile accepts.
    bool ReadFile(StationProfile* profile) {
        const QString place = Key(QStringLiteral("file"));
        const QString shown = QDir::toNativeSeparators(profile->file);
        QString reason;
        // The extension is checked without regard to case, so "A.SCD" is accepted.
        if (!profile->file.endsWith(QLatin1String(".scd"), Qt::CaseInsensitive)) {
            Refuse(Text("station.profile.file").arg(place));
            return false;
        }
        if (!ReadableFile::ReadAll(profile->file, &profile->fileBytes, &reason, language_)) {
            Refuse(Text("station.profile.fileUnreadable").arg(place, shown + QStringLiteral(": ") + reason));
            return false;
        }
        if (!FileChecksum::Verify(profile->fileBytes)) {
            Refuse(Text("station.profile.checksum").arg(place, shown));
            return false;
        }
        const ScdParseResult parsed = ParseScd(profile->fileBytes);
        const int fileType = ScdConfigIdValue(parsed.configIdText);
        // A file that names no config id passes; one that names an id must name one listed in
        // configIds.
        if (parsed.configIdGiven && !profile->configIds.contains(fileType)) {
            Refuse(Text("station.profile.fileType").arg(place, shown).arg(fileType));
            return false;
        }
        return true;
    }

    QString* error_;
    int language_;
};

}  // namespace

std::optional<StationProfile> StationProfile::Load(const QString& path, QString* error, int language) {
    ProfileReader reader(error, language);
    QByteArray bytes;
    QString reason;
    // A read failure and a parse failure both get the native path in front; only a profile that
    // loads through here gets its path set.
    if (!ReadableFile::ReadAll(path, &bytes, &reason, language))
        return reader.Refuse(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    QString inner;
    std::optional<StationProfile> profile = Parse(bytes, QFileInfo(path).absolutePath(), &inner, language);
    if (!profile) return reader.Refuse(QDir::toNativeSeparators(path) + QStringLiteral(": ") + inner);
    profile->path = path;
    return profile;
}

std::optional<StationProfile> StationProfile::Parse(const QByteArray& json, const QString& folder,
                                                    QString* error, int language) {
    return ProfileReader(error, language).Read(json, folder);
}

// Names are matched without regard to case, like the duplicate check, so at most one slot matches;
// -1 when none does.
int StationProfile::SlotIndex(const QString& name) const {
    for (int i = 0; i < slotList.size(); ++i)
        if (slotList[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

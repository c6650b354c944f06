#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One position of the fixture: its name as the operator reads it, the stable path of its port and,
// when the fixture binds a unit to it, the serial number the unit there must carry.
struct StationSlot {
    QString name;
    QString port;   // /dev/serial/by-path/... (the port's location on Windows)
    QString label;  // empty: none given; a scanned label overrides it for one unit
};

// What a production station does to every unit, read from a JSON file and checked whole before any
// slot starts, so that a line never runs half a profile.
struct StationProfile {
    enum class Identity {
        Keep,   // every unit keeps its own serial and production number
        Label,  // as Keep, and the unit's serial must equal the label of its slot
    };

    QList<int> configIds;  // the device types accepted
    QString file;          // absolute path of the .scd file written to every unit
    Identity identity = Identity::Keep;
    bool calibration = false;     // adjusted calibration values may be overwritten
    QList<StationSlot> slotList;  // the JSON key "slots"
    QString path;                 // the profile's own file, for messages
    QByteArray fileBytes;         // the .scd file as read and checked: every slot writes these bytes

    // Reads and checks the profile at `path`; a relative file path is taken from its folder.
    // On refusal returns nothing and `error` names the place (the line, the key or the slot), in
    // `language` (0 English, 1 German).
    static std::optional<StationProfile> Load(const QString& path, QString* error, int language = 0);
    // The same from bytes; `folder` stands for the profile's folder.
    static std::optional<StationProfile> Parse(const QByteArray& json, const QString& folder, QString* error,
                                               int language = 0);

    // The slot's index by name (any letter case), -1 when there is none.
    int SlotIndex(const QString& name) const;
};

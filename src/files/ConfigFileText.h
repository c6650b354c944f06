#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// What a config file or a backup is written from. The writer is pure: the caller gathers the
// values, names and dates.
struct ConfigFileContent {
    enum class Kind { ConfigFile, Backup };

    Kind kind = Kind::ConfigFile;
    // The safety copy before a write keeps the device's production date, where a backup otherwise
    // leaves it to the day the file is loaded: restoring the copy must not date the device anew.
    bool keepsProductionDate = false;
    QStringList description;  // the five description fields as typed (config file only)
    QString generatedOn;      // today's date in the system's short date format
    QString computerName;
    QString userName;
    QString toolName;     // MetaInfo1
    QString toolVersion;  // MetaInfo2
    QString hardware;     // the information tab's hardware text (backup only)
    QString interpreter;  // the information tab's interpreter text (backup only)
    int DeviceConfigID = 0;
    std::array<QString, 63> values;     // pending values by catalogue number
    std::array<bool, 63> applicable{};  // ParamForDevice by catalogue number
};

// The file's text, Latin-1 with CR LF line ends, without the checksum.
QByteArray ConfigFileText(const ConfigFileContent& content);

// The computer and user name of the header line "* on ... by ...": from the system, empty when unknown.
QString ComputerName();
QString UserName();

#pragma once

#include <QByteArray>
#include <QString>

// The program's and the system's versions, as a bundle's versions.txt holds them.
QString VersionsText(const QString& program);

// A unit's records, newest first, as the keeper of `dataFolder` (and the plant's database, when
// `centralUrl` names one) gives them, each with its chain hash: {serial, records, error?}. A records
// book that cannot be read is named in "error".
QByteArray UnitRecordsJson(const QString& dataFolder, const QString& centralUrl, const QString& serial);

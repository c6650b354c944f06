#pragma once

#include <QString>

// The plant's records database: `option` (--records-url) when given, else the environment's
// VELMORA_RECORDS_URL, else the line "url=..." of records.conf in `configFolder` (the folder of
// settings.cfg). Empty when none is configured.
QString CentralRecordsUrl(const QString& option, const QString& configFolder);
// records.conf in `configFolder`.
QString RecordsConfigPath(const QString& configFolder);

// Who makes a record: the computer's host name and the operating-system user.
QString StationHostName();
QString OperatingSystemUser();

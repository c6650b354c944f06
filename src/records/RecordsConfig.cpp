/*
 * Works out the central records URL from the option, then the environment, then records.conf, and
 * gives the host name and OS user stamped on records.
 */
#include "records/RecordsConfig.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace {

// A records.conf larger than this is not ours.
constexpr qint64 kConfigReadCap = 64 * 1024;

// Reads at most 64 KiB and returns the trimmed text after the first line that starts with "url=".
// Example: "url= x " gives "x". A missing file or no such line gives empty.
QString UrlLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QList<QByteArray> lines = file.read(kConfigReadCap).split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("url="))) return line.mid(4).trimmed();
    }
    return {};
}

}  // namespace

QString RecordsConfigPath(const QString& configFolder) {
    return QDir(configFolder).filePath(QStringLiteral("records.conf"));
}

QString CentralRecordsUrl(const QString& option, const QString& configFolder) {
    if (!option.isEmpty()) return option;
    const QString environment = qEnvironmentVariable("VELMORA_RECORDS_URL");
    if (!environment.isEmpty()) return environment;
    if (configFolder.isEmpty()) return {};
    return UrlLine(RecordsConfigPath(configFolder));
}

QString StationHostName() { return QSysInfo::machineHostName(); }

QString OperatingSystemUser() {
    const QString user = qEnvironmentVariable("USER");
    // USER is tried first, then USERNAME, which covers Unix and Windows environments.
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

/*
 * Builds two pieces of a support bundle. The first is a text block with the program's, Qt's and
 * the system's versions plus the UTC time of writing. The second is a JSON document of one unit's
 * records as the records keeper returns them.
 */
#include "support/BundleParts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include "core/ProgramVersion.h"
#include "records/RecordContent.h"
#include "records/RecordKeeper.h"

QString VersionsText(const QString& program) {
    // Both the Qt version the program runs with (qVersion) and the one it was built with
    // (QT_VERSION_STR) are listed, since the two can differ.
    return QStringLiteral("%1 %2 (%3)\nQt %4 (built with %5)\nSystem: %6, %7 %8, %9\n")
               .arg(program, QStringLiteral(VELMORA_VERSION), QStringLiteral(VELMORA_RELEASE_DATE),
                    QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
                    QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                    QSysInfo::currentCpuArchitecture()) +
           QStringLiteral("Bundle written: %1\n").arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}

QByteArray UnitRecordsJson(const QString& dataFolder, const QString& centralUrl, const QString& serial) {
    RecordKeeper keeper(dataFolder, centralUrl);
    QString error;
    QJsonArray records;
    // When the keeper cannot open, the records list stays empty and only the error is reported. A
    // History failure sets the error too, while whatever History returned is still listed.
    if (keeper.Open(&error)) {
        for (const UnitRecord& record : keeper.History(serial, &error)) {
            // Each record's content is parsed back into an object, and its chain hash is added
            // next to its fields.
            QJsonObject object = QJsonDocument::fromJson(RecordContent(record)).object();
            object.insert(QStringLiteral("hash"), record.hash);
            records.append(object);
        }
    }
    QJsonObject document{{QStringLiteral("serial"), serial}, {QStringLiteral("records"), records}};
    if (!error.isEmpty()) document.insert(QStringLiteral("error"), error);
    return QJsonDocument(document).toJson();
}

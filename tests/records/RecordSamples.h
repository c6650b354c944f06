/*
 * Shared helpers for the record tests: a sample record with every field set, a UTC time on a fixed
 * day of May 2026, and raw SQL run on a SQLite file outside the keeper. The functions are inline,
 * so any test file can include the header.
 */
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include "records/UnitRecord.h"

// A write's record with every field filled, started at `started` (UTC).
inline UnitRecord SampleRecord(const QString& serial, const QDateTime& started) {
    UnitRecord r;
    // Gives a fresh random id on each call, so records with the same serial and time still differ.
    r.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.kind = UnitRecord::kWrite;
    r.toolVersion = QStringLiteral("3.0.1");
    r.level = 40;
    // The accented user name, and later a file name with spaces and quotes, test that such text
    // survives the stored form.
    r.osUser = QStringLiteral("tech\u00e9");
    r.serial = serial;
    r.systemAddress = QStringLiteral("5");
    r.oemCode = QStringLiteral("0");
    r.prodGrp = QStringLiteral("98");
    r.productionNumber = QStringLiteral("4294967295");
    r.configId = 3;
    r.source = UnitRecord::kFile;
    r.sourceFile = QStringLiteral("line 4 \"final\".scd");
    r.sourceCrc = QStringLiteral("1A2B3C4D");
    r.changes = {{QStringLiteral("TransmitPower"), QStringLiteral("27"), QStringLiteral("20")},
                 {QStringLiteral("Name"), QString(), QStringLiteral("Kran 7")}};
    r.blocks = {{QStringLiteral("INTERPRETER"), 262144}};
    r.outcome = UnitRecord::kDone;
    r.backup = QStringLiteral("Backup_98-2000-0005.scd");
    r.journal = QStringLiteral("j-1");
    r.started = started;
    r.durationMs = 4321;
    return r;
}

// Returns the given day of May 2026 at the given whole hour in UTC; the search cases' dates rely
// on this.
inline QDateTime At(int day, int hour) {
    return QDateTime(QDate(2026, 5, day), QTime(hour, 0), QTimeZone::utc());
}

// Runs one statement on a SQLite file outside the keeper, as someone editing the file by hand would.
inline bool EditSqlite(const QString& path, const QString& sql, QString* error = nullptr) {
    bool ok = false;
    // A unique connection name on each call keeps it apart from every other Qt SQL connection.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(sql);
            if (!ok && error) *error = query.lastError().text();
            db.close();
        }
    }
    // The handle has already left its scope, so removeDatabase finds no live handle to the
    // connection.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

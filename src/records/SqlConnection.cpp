/*
 * Wraps one uniquely named Qt SQL connection and adds helpers that run statements and return the
 * driver's error text on failure.
 */
#include "records/SqlConnection.h"

#include <QSqlError>
#include <QUuid>

// The purpose plus a fresh UUID keeps two connections for the same purpose from clashing in Qt's
// global connection list.
SqlConnection::SqlConnection(const QString& driver, const QString& purpose)
    : name_(QStringLiteral("velmora-records-%1-%2")
                .arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces))) {
    QSqlDatabase::addDatabase(driver, name_);
}

SqlConnection::~SqlConnection() {
    {
        // The inner scope drops this handle before removeDatabase, which warns while any handle to
        // the connection is still alive.
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        if (database.isOpen()) database.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

// Passing false means the lookup never opens the connection.
QSqlDatabase SqlConnection::Database() const { return QSqlDatabase::database(name_, false); }

QSqlQuery SqlConnection::Query() const { return QSqlQuery(Database()); }

bool RunBound(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error) {
    // A failed prepare is reported without binding or running anything.
    if (!query.prepare(sql)) {
        if (error) *error = query.lastError().text();
        return false;
    }
    for (const QVariant& value : values) {
        // A null text would be stored as NULL; the books keep "no value" as the empty text.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (query.exec()) return true;
    if (error) *error = query.lastError().text();
    return false;
}

bool RunPlain(QSqlQuery& query, const QString& sql, QString* error) {
    if (query.exec(sql)) return true;
    if (error) *error = query.lastError().text();
    return false;
}

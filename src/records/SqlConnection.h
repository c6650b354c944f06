#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// One named Qt SQL connection that belongs to one book, so every keeper (one per thread) has its own.
// The name is removed again when the book goes.
class SqlConnection {
  public:
    SqlConnection(const QString& driver, const QString& purpose);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    QSqlDatabase Database() const;
    // A query on this connection.
    QSqlQuery Query() const;

  private:
    QString name_;
};

// Prepares `sql`, binds `values` in order to its "?" placeholders and runs it. False: `error` holds
// the driver's text.
bool RunBound(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error);
// Runs statements without values (schema, pragmas, transactions).
bool RunPlain(QSqlQuery& query, const QString& sql, QString* error);

#pragma once

#include <QString>

// A plant's database as "postgresql://user[:password]@host[:port]/database[?sslmode=..&connect_timeout=..]"
// ("postgres://" too), every part percent-decoded. A host starting with "/" is a socket folder.
struct CentralUrl {
    QString user;
    QString password;  // empty: libpq looks in ~/.pgpass
    QString host;
    int port = 5432;
    QString database;
    QString sslMode;
    int connectTimeoutSeconds = 5;
};

// Parses `text`; false with `error` saying what is wrong (never quoting the password).
bool ParseCentralUrl(const QString& text, CentralUrl* url, QString* error);
// The URL with its password replaced by "***", for every message and log line.
QString RedactedUrl(const QString& text);

#include "records/CentralUrl.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

QString Decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

bool Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

const QStringList kSslModes{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

bool TakeOption(const QString& pair, CentralUrl* url, QString* error) {
    const QString key = pair.section('=', 0, 0);
    const QString value = Decoded(pair.section('=', 1));
    if (key == QLatin1String("sslmode")) {
        if (!kSslModes.contains(value))
            return Fail(error, QStringLiteral("unknown sslmode \"%1\"").arg(value));
        url->sslMode = value;
        return true;
    }
    if (key == QLatin1String("connect_timeout")) {
        bool ok = false;
        url->connectTimeoutSeconds = value.toInt(&ok);
        if (!ok || url->connectTimeoutSeconds < 1)
            return Fail(error, "connect_timeout must be a number of seconds");
        return true;
    }
    return Fail(error, QStringLiteral("unknown option \"%1\"").arg(key));
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool TakeHostAndPort(const QString& text, CentralUrl* url, QString* error) {
    QString host = text;
    QString port;
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0) return Fail(error, "the host's \"[\" is not closed");
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(':')) return Fail(error, "text after the host");
        port = rest.mid(1);
    } else if (const qsizetype colon = text.lastIndexOf(':'); colon >= 0) {
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    url->host = Decoded(host);
    if (url->host.isEmpty()) return Fail(error, "no host");
    if (!port.isEmpty()) {
        bool ok = false;
        url->port = port.toInt(&ok);
        if (!ok || url->port < 1 || url->port > 65535)
            return Fail(error, "the port is no number from 1 to 65535");
    }
    return true;
}

}  // namespace

bool ParseCentralUrl(const QString& text, CentralUrl* url, QString* error) {
    *url = CentralUrl{};
    QString rest;
    for (const char* scheme : {"postgresql://", "postgres://"}) {
        if (text.startsWith(QLatin1String(scheme))) rest = text.mid(qstrlen(scheme));
    }
    if (rest.isEmpty()) return Fail(error, "the URL must start with postgresql://");
    const qsizetype at = rest.lastIndexOf('@');
    if (at < 0) return Fail(error, "no user name (user@host)");
    const QString userInfo = rest.left(at);
    url->user = Decoded(userInfo.section(':', 0, 0));
    url->password = Decoded(userInfo.section(':', 1));
    if (url->user.isEmpty()) return Fail(error, "no user name (user@host)");
    const QString location = rest.mid(at + 1).section('?', 0, 0);
    const QString query = rest.mid(at + 1).section('?', 1);
    const qsizetype slash = location.indexOf('/');
    if (slash < 0 || slash == location.size() - 1) return Fail(error, "no database name after the host");
    url->database = Decoded(location.mid(slash + 1));
    if (!TakeHostAndPort(location.left(slash), url, error)) return false;
    if (!query.isEmpty()) {
        for (const QString& pair : query.split('&', Qt::SkipEmptyParts)) {
            if (!TakeOption(pair, url, error)) return false;
        }
    }
    return true;
}

QString RedactedUrl(const QString& text) {
    // A password may also come as a query parameter, as libpq's URLs allow.
    static const QRegularExpression queryPassword(QStringLiteral("([?&]password=)[^&]*"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QString url = QString(text).replace(queryPassword, QStringLiteral("\\1***"));
    // Generous on purpose: everything from the user's ":" to the last "@" goes, so a password that
    // holds "/", "?" or "@" unencoded is hidden too.
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    if (schemeEnd < 0) return url;
    const qsizetype at = url.lastIndexOf('@');
    const qsizetype colon = url.indexOf(':', schemeEnd + 3);
    if (at < 0 || colon < 0 || colon > at) return url;
    return url.left(colon + 1) + QStringLiteral("***") + url.mid(at);
}

/*
 * Formats a CliReport as tab-separated text or as one indented JSON document, with CliJsonValue
 * deciding per value whether JSON gets a number or a string.
 */
#include "cli/CliReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Collapses each run of CR, LF and tab into one blank, so "a\r\n\tb" becomes "a b" and a value
// cannot add a line or a column to the text output.
QString OneLine(const QString& text) {
    static const QRegularExpression kBreaks(QStringLiteral("[\r\n\t]+"));
    return QString(text).replace(kBreaks, QStringLiteral(" "));
}

}  // namespace

QJsonValue CliJsonValue(const QString& text) {
    // At most 15 digits with an optional minus fits a double exactly: "0042" becomes 42, while
    // "1.5", "+3" or a 16-digit number stay strings.
    static const QRegularExpression kWhole(QStringLiteral("^-?\\d{1,15}$"));
    if (kWhole.match(text).hasMatch()) return QJsonValue(text.toLongLong());
    return QJsonValue(text);
}

QString CliReport::Text() const {
    QString text;
    for (const Parameter& p : parameters)
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(p.nr)
                    .arg(p.name, OneLine(p.value), OneLine(p.description));
    if (!parameters.isEmpty() && !info.isEmpty()) text += QLatin1Char('\n');
    for (const InfoItem& item : info)
        text += QStringLiteral("%1\t%2\n").arg(OneLine(item.label), OneLine(item.value));
    return text;
}

QByteArray CliReport::Json() const {
    QJsonObject root;
    root.insert(QStringLiteral("configId"), configId);
    if (!parameters.isEmpty()) {
        QJsonArray rows;
        for (const Parameter& p : parameters)
            rows.append(QJsonObject{{QStringLiteral("nr"), p.nr},
                                    {QStringLiteral("name"), p.name},
                                    {QStringLiteral("value"), CliJsonValue(p.value)},
                                    {QStringLiteral("description"), p.description}});
        root.insert(QStringLiteral("parameters"), rows);
    }
    if (!info.isEmpty()) {
        QJsonObject items;
        // Keys come from item.key, not the translated label, so the JSON is the same in every
        // language; a repeated key keeps its last value.
        for (const InfoItem& item : info) items.insert(item.key, CliJsonValue(item.value));
        root.insert(QStringLiteral("info"), items);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

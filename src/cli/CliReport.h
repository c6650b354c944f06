#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

// What a command prints: parameter rows and information items, as tab-separated text or as one
// JSON document. Pure formatting; the runner fills it from the core.
struct CliReport {
    struct Parameter {
        int nr = 0;
        QString name;
        QString value;
        QString description;
    };
    struct InfoItem {
        QString key;    // JSON member name ("hardware")
        QString label;  // caption on the information tab, in the chosen language
        QString value;
    };

    int configId = 0;
    QList<Parameter> parameters;
    QList<InfoItem> info;

    // One line per parameter: number, name, value, description, separated by tabs; then, after an
    // empty line when both are present, one "label<TAB>value" line per information item. Line
    // breaks inside values become blanks so every item stays on its line.
    QString Text() const;
    // {"configId": n, "parameters": [{"nr", "name", "value", "description"}...], "info": {key: value}}
    // with "parameters" and "info" present only when filled.
    QByteArray Json() const;
};

// A whole number as a JSON number, anything else (dates, texts) as a string.
QJsonValue CliJsonValue(const QString& text);

/*
 * Builds the text of a configuration file or backup from content the caller has gathered, and
 * supplies the computer and user names for its header. ConfigFileText writes, in order: the
 * description lines (config file only), a fixed header, the hardware and interpreter lines (backup
 * only), the parameter lines from ParameterLines and the ConfigID line. It encodes the result as
 * Latin-1 with CR LF line ends.
 */
#include "files/ConfigFileText.h"

#include <QSysInfo>

#include "params/ParamCatalog.h"

namespace {

const QString kSeparator = QStringLiteral("* -------------------------------------------------------------");

bool InfoTextShown(const QString& text) {
    const QString t = text.trimmed();
    return t != QLatin1String("-") && t != QLatin1String("???");
}

QStringList ParameterLines(const ConfigFileContent& c) {
    QStringList lines;
    // A parameter is written only when it applies to the device and its CfgId holds
    // "_<ConfigID>_", e.g. "_12_" for DeviceConfigID 12.
    const QString key = QStringLiteral("_%1_").arg(c.DeviceConfigID);
    for (int n = ParamCatalog::SystemAddress; n <= ParamCatalog::kLast; ++n) {
        const ParamDef& def = ParamCatalog::At(n);
        if (!c.applicable[static_cast<std::size_t>(n)] || !def.CfgId.contains(key)) continue;
        const QString& value = c.values[static_cast<std::size_t>(n)];
        // A backup leaves the production date to the day it is loaded; a config file keeps its own.
        const bool dateMarker = n == ParamCatalog::ProductionDate && !c.keepsProductionDate &&
                                (c.kind == ConfigFileContent::Kind::Backup || value.isEmpty());
        // A date marker writes "Name=?". Any other empty value writes no line at all.
        if (dateMarker)
            lines.append(def.Name + QStringLiteral("=?"));
        else if (!value.isEmpty())
            lines.append(def.Name + QLatin1Char('=') + value);
    }
    return lines;
}

}  // namespace

QByteArray ConfigFileText(const ConfigFileContent& c) {
    QStringList lines;
    if (c.kind == ConfigFileContent::Kind::ConfigFile)
        for (const QString& field : c.description)
            if (!field.isEmpty()) lines.append(QStringLiteral("* ") + field);
    lines.append(kSeparator);
    lines.append(QStringLiteral("* ZRT Config-File "));
    lines.append(QStringLiteral("* generated on ") + c.generatedOn);
    lines.append(QStringLiteral("* on ") + c.computerName + QStringLiteral(" by ") + c.userName);
    lines.append(QStringLiteral("* using ") + c.toolName + QLatin1Char(' ') + c.toolVersion);
    if (c.kind == ConfigFileContent::Kind::Backup) {
        if (InfoTextShown(c.hardware)) {
            lines.append(QStringLiteral("* "));
            lines.append(QStringLiteral("* Hardware: ") + c.hardware);
        }
        if (InfoTextShown(c.interpreter)) lines.append(QStringLiteral("* Interpreter: ") + c.interpreter);
    }
    lines << QString() << QString();
    lines += ParameterLines(c);
    lines << QString();
    lines.append(QStringLiteral("ConfigID=") + QString::number(c.DeviceConfigID));
    lines << QString() << QString();

    QByteArray text;
    // Every line, the last included, ends with CR LF. Characters outside Latin-1 are not kept as
    // written. The checksum is added by the caller after this text.
    for (const QString& line : lines) text += line.toLatin1() + "\r\n";
    return text;
}

QString ComputerName() { return QSysInfo::machineHostName(); }

QString UserName() {
    QString name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty()) name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    // The three variables are tried in turn: USERNAME, then USER, then LOGNAME. Anything from an
    // embedded NUL on is cut off.
    return name.section(QChar(u'\0'), 0, 0);
}

/*
 * Reads and writes the settings file and derives values from its fields. FormatSettings and
 * ParseSettings convert between SettingsValues and the file text. Both use NumberOf and
 * NumberText, so a number keeps the same text when written and read back. WriteSettingsBytes and
 * ReadSettingsBytes move the bytes to and from the path that GetSettingsFolder,
 * EnsureSettingsFolder and GetSettingsPath build.
 */
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "files/SaveFileCommit.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A value that is not a number counts as 0. A decimal comma is taken as well, since the delay
// field may have been typed on a German system.
double NumberOf(const QString& text) {
    QString trimmed = text.trimmed();
    // Only a single comma with no point is read as decimal, so "2,5" gives 2.5. "1,000.5" keeps
    // its comma, which the C locale rejects, giving 0.
    if (trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.')))
        trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString NumberText(double value) {
    if (value == 0.0) return QStringLiteral("0");  // also for -0
    // Gives the shortest text that reads back to the same value, without an exponent: 2.5 gives
    // "2.5" and 3.0 gives "3".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A stored port: a number stays a number (0 when it cannot be a 16-bit port number), anything else
// is a device path and stays as it is.
QString PortValue(const QString& value) {
    if (value.isEmpty()) return QStringLiteral("0");
    if (!AllDigits(value)) return value;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // "70000", or a number too long to fit in a long long, is stored as "0". "-1" has a non-digit,
    // so it is kept as text.
    return QString::number(ok && number <= 32767 ? number : 0);
}

// A value may not carry a line break into the file, or it would add or split lines.
QString OneLine(const QString& value) {
    QString line = value;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

// An unset field or 0 gives 0, and any other number gives 1.
int Flag(std::optional<int> value) { return value.value_or(0) != 0 ? 1 : 0; }

}  // namespace

QByteArray FormatSettings(const SettingsValues& values) {
    QString text;
    text += QStringLiteral("COM=") + OneLine(values.COM.value_or(QStringLiteral("0"))) + kCrLf;
    // Any language other than "DE", unset included, is written as "0".
    text += QStringLiteral("LNG=") +
            (values.LNG == QStringLiteral("DE") ? QStringLiteral("1") : QStringLiteral("0")) + kCrLf;
    text += QStringLiteral("OP1=") + QString::number(Flag(values.OP1)) + kCrLf;
    text += QStringLiteral("OP2=") + QString::number(Flag(values.OP2)) + kCrLf;
    text += QStringLiteral("OP3=") + QString::number(Flag(values.OP3)) + kCrLf;
    // The value passes through NumberOf and NumberText, so "2,5" is written as "2.5" and unset or
    // non-numeric text as "0".
    text += QStringLiteral("OP4=") + NumberText(NumberOf(values.OP4.value_or(QString()))) + kCrLf;
    text += QStringLiteral("AUT=") + OneLine(values.AUT.value_or(QString())) + kCrLf;
    return text.toLatin1();
}

SettingsValues ParseSettings(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes.left(kSettingsReadCap));
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    SettingsValues values;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The key is the line's first four characters, so it must start the line: " COM=3" and
        // "COM =3" match nothing.
        const QString key = line.left(4).trimmed();
        const QString value = line.mid(4).trimmed();
        if (key == QLatin1String("COM=")) {
            values.COM = PortValue(value);
        } else if (key == QLatin1String("LNG=")) {
            values.LNG = value == QLatin1String("1") ? QStringLiteral("DE") : QStringLiteral("EN");
        } else if (key == QLatin1String("OP1=")) {
            values.OP1 = NumberOf(value) != 0.0 ? 1 : 0;
        } else if (key == QLatin1String("OP2=")) {
            values.OP2 = NumberOf(value) != 0.0 ? 1 : 0;
        } else if (key == QLatin1String("OP3=")) {
            values.OP3 = NumberOf(value) != 0.0 ? 1 : 0;
        } else if (key == QLatin1String("OP4=")) {
            values.OP4 = NumberText(NumberOf(value));
        } else if (key == QLatin1String("AUT=")) {
            values.AUT = value;
        }
    }
    return values;
}

QString LongDelaySettingText(bool ChkLongDelay, const QString& txtLongDelay) {
    return ChkLongDelay ? NumberText(NumberOf(txtLongDelay)) : QStringLiteral("0");
}

int LongDelaySeconds(const QString& value) {
    // Halves are rounded to the even neighbour by hand after clamping: 2.5 gives 2, 3.5 gives 4,
    // 2.6 gives 3, and any negative number gives 0.
    const double limited = std::clamp(NumberOf(value), 0.0, 32767.0);
    const double lower = std::floor(limited);
    const double fraction = limited - lower;
    if (fraction > 0.5) return int(lower) + 1;
    if (fraction < 0.5) return int(lower);
    return int(lower) % 2 == 0 ? int(lower) : int(lower) + 1;
}

int LevelForPassword(const QString& text, const LevelPasswords& passwords) {
    // Returning here keeps an empty text from matching a level whose password is empty.
    if (text.isEmpty()) return 10;
    // The highest level comes first, so if two levels share a password, the higher level is
    // returned.
    const std::pair<const QString*, int> order[] = {
        {&passwords.Passwd_LevelEW, 60}, {&passwords.Passwd_LevelProd, 50}, {&passwords.Passwd_LevelSrv, 40},
        {&passwords.Passwd_Level3, 30},  {&passwords.Passwd_Level2, 20},
    };
    for (const auto& [password, level] : order)
        if (text.compare(*password, Qt::CaseInsensitive) == 0) return level;
    return 10;
}

QString GetSettingsFolder() {
#ifdef Q_OS_WIN
    if (!QStandardPaths::isTestModeEnabled()) {
        const QString appData = qEnvironmentVariable("APPDATA");
        if (!appData.isEmpty()) return QDir::cleanPath(appData + QStringLiteral("/Velmora"));
    }
#endif
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // If there is no writable location, the folder is empty, and EnsureSettingsFolder refuses it.
    if (base.isEmpty()) return QString();
    return QDir::cleanPath(base + QStringLiteral("/Velmora"));
}

bool EnsureSettingsFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

QString GetSettingsPath(const QString& folder) { return folder + QStringLiteral("/settings.cfg"); }

bool WriteSettingsBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return CommitWhole(file, nullptr);
}

std::optional<QByteArray> ReadSettingsBytes(const QString& path) {
    QFile file(path);
    // The isFile check comes before opening, so a folder, pipe or device at this path is never
    // opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.read(kSettingsReadCap);
}

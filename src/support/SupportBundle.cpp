#include "support/SupportBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "files/BackupFolder.h"
#include "files/WriteJournal.h"
#include "support/SecretScrubber.h"
#include "support/SessionLog.h"

namespace {

QStringList PasswordList(const LevelPasswords& p) {
    return {p.Passwd_Level2, p.Passwd_Level3, p.Passwd_LevelSrv, p.Passwd_LevelProd, p.Passwd_LevelEW};
}

// A text of ours (UTF-8) without any password a log scrubs, nor a level password in any form.
QByteArray Scrubbed(const QByteArray& text, const LevelPasswords& passwords) {
    return WithoutPasswords(ScrubSecrets(QString::fromUtf8(text)).toUtf8(), passwords);
}

std::optional<QByteArray> ReadFile(const QString& path, qint64 tailBytes = -1) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (tailBytes >= 0 && file.size() > tailBytes) file.seek(file.size() - tailBytes);
    return file.readAll();
}

// The stored password's line keeps its key and loses its value.
QByteArray SettingsWithoutPassword(const QByteArray& settings) {
    QList<QByteArray> lines = settings.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith("AUT=")) line = line.endsWith('\r') ? QByteArray("AUT=\r") : QByteArray("AUT=");
    return lines.join('\n');
}

// Newest first, as many as fit; the newest alone is cut to its end when it is larger than the limit.
void AddLogs(const BundleSources& s, QList<ZipMember>& members) {
    if (s.logFolder.isEmpty()) return;
    qint64 left = s.maxLogBytes;
    int taken = 0;
    for (const QString& path : SessionLog::RecentFiles(s.logFolder, s.maxLogs)) {
        if (left <= 0) break;
        const bool fits = QFileInfo(path).size() <= left;
        if (!fits && taken > 0) break;
        const std::optional<QByteArray> bytes = ReadFile(path, fits ? -1 : left);
        if (!bytes) continue;
        members.append({QStringLiteral("logs/") + QFileInfo(path).fileName(), Scrubbed(*bytes, s.passwords)});
        left -= bytes->size();
        ++taken;
    }
}

bool OfUnit(const JournalEntry& entry, const QString& serial) {
    return entry.serial == serial || BackupFolder::UnitOf(entry.serial, entry.configId) == serial;
}

void AddUnit(const BundleSources& s, QList<ZipMember>& members) {
    if (s.serial.isEmpty()) return;
    const QString base = QStringLiteral("unit/") + BackupFolder::UnitOf(s.serial, 0) + QLatin1Char('/');
    if (!s.backupFolder.isEmpty()) {
        for (const BackupEntry& backup : BackupFolder(s.backupFolder).List()) {
            if (backup.name.unit != s.serial) continue;
            if (const std::optional<QByteArray> bytes = ReadFile(backup.path))
                members.append(
                    {base + QStringLiteral("backups/") + QFileInfo(backup.path).fileName(), *bytes});
        }
    }
    if (!s.journalFolder.isEmpty()) {
        const QFileInfoList files =
            QDir(s.journalFolder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            const std::optional<QByteArray> bytes = ReadFile(file.filePath());
            if (!bytes) continue;
            const std::optional<JournalEntry> entry = ParseJournalEntry(*bytes);
            if (entry && OfUnit(*entry, s.serial))
                members.append(
                    {base + QStringLiteral("journal/") + file.fileName(), Scrubbed(*bytes, s.passwords)});
        }
    }
    if (s.recordsJson)
        members.append({base + QStringLiteral("records.json"), Scrubbed(*s.recordsJson, s.passwords)});
}

}  // namespace

QByteArray WithoutPasswords(const QByteArray& bytes, const LevelPasswords& passwords) {
    // Latin-1 maps every byte to one character and back, so the rest stays byte for byte.
    QString text = QString::fromLatin1(bytes);
    for (const QString& password : PasswordList(passwords)) {
        if (password.isEmpty()) continue;
        const QString mask(password.size(), QLatin1Char('*'));
        text.replace(password, mask);
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(password)),
                                        QRegularExpression::CaseInsensitiveOption),
                     mask);
    }
    return text.toLatin1();
}

QList<ZipMember> CollectBundle(const BundleSources& s) {
    QList<ZipMember> members;
    members.append({QStringLiteral("versions.txt"), Scrubbed(s.versions.toUtf8(), s.passwords)});
    if (s.settings)
        members.append({QStringLiteral("settings.cfg"),
                        WithoutPasswords(SettingsWithoutPassword(*s.settings), s.passwords)});
    members.append({QStringLiteral("doctor.json"), Scrubbed(s.doctorJson, s.passwords)});
    AddLogs(s, members);
    AddUnit(s, members);
    return members;
}

bool WriteBundle(const QString& path, const QList<ZipMember>& members, QString* error) {
    const std::optional<QByteArray> zip = BuildZip(members, error);
    if (!zip) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*zip) != zip->size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString DefaultBundleName(const QDateTime& now) {
    return QStringLiteral("velmora-support-%1.zip").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

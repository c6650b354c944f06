#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "files/LevelPasswords.h"
#include "support/ZipArchive.h"

// What goes into a support bundle. Folders that are empty or missing add nothing.
struct BundleSources {
    QString logFolder;  // the session logs (SessionLog's files)
    int maxLogs = 20;
    qint64 maxLogBytes = qint64(1024) * 1024;  // the logs' uncompressed bytes together
    QString versions;
    std::optional<QByteArray> settings;  // settings.cfg as read, when there is one
    QByteArray doctorJson;
    // The unit concerned, as `backups` names it (the serial number as file names carry it, or
    // ID<ConfigID>); empty for none.
    QString serial;
    QString backupFolder;
    QString journalFolder;
    std::optional<QByteArray> recordsJson;  // the unit's records, when they could be read
    LevelPasswords passwords;
};

// The members, in this order: versions.txt, settings.cfg, doctor.json, logs/ (the newest first, at
// most maxLogs files and maxLogBytes; a newest file larger than that comes as its last maxLogBytes),
// then unit/<serial>/ with its backups, journal entries and records.json. No text member holds a
// level password, and the settings file has its stored password removed.
QList<ZipMember> CollectBundle(const BundleSources& sources);

// Writes the archive of `members` to `path` whole or not at all. False with the reason otherwise.
bool WriteBundle(const QString& path, const QList<ZipMember>& members, QString* error);

// "velmora-support-<yyyyMMdd-HHmmss>.zip".
QString DefaultBundleName(const QDateTime& now);

// `bytes` with every level password replaced by asterisks (as written, and as a word in any letter case).
QByteArray WithoutPasswords(const QByteArray& bytes, const LevelPasswords& passwords);

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One file in a zip archive.
struct ZipMember {
    QString name;  // path inside the archive, with "/" between folders
    QByteArray data;
};

// A zip archive of `members` (deflated), built in memory; nothing when the library fails (`error` says
// why).
std::optional<QByteArray> BuildZip(const QList<ZipMember>& members, QString* error);

// Every member of a zip archive, uncompressed, in archive order; nothing when `bytes` is not one.
std::optional<QList<ZipMember>> ReadZip(const QByteArray& bytes, QString* error);

#include "support/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace {

QString ErrorText(zip_error_t* error) { return QString::fromLocal8Bit(zip_error_strerror(error)); }

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// A source over `bytes`, which must outlive it; its reference stays with the caller.
Source BufferSource(const QByteArray& bytes, zip_error_t* error) {
    return Source(zip_source_buffer_create(bytes.isEmpty() ? nullptr : bytes.constData(),
                                           static_cast<zip_uint64_t>(bytes.size()), 0, error));
}

std::optional<QByteArray> SourceBytes(zip_source_t* source, QString* error) {
    if (zip_source_open(source) < 0) {
        *error = ErrorText(zip_source_error(source));
        return std::nullopt;
    }
    QByteArray bytes;
    char chunk[65536];
    zip_int64_t got = 0;
    while ((got = zip_source_read(source, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
    if (got < 0) *error = ErrorText(zip_source_error(source));
    zip_source_close(source);
    if (got < 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<QByteArray> BuildZip(const QList<ZipMember>& members, QString* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    Source target = BufferSource(QByteArray(), &zipError);
    if (!target) {
        *error = ErrorText(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &zipError);
    if (!archive) {
        *error = ErrorText(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    zip_source_keep(target.get());  // the archive's close would free it otherwise
    for (const ZipMember& member : members) {
        zip_source_t* data =
            zip_source_buffer(archive, member.data.isEmpty() ? nullptr : member.data.constData(),
                              static_cast<zip_uint64_t>(member.data.size()), 0);
        const QByteArray name = member.name.toUtf8();
        if (!data || zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            *error = QString::fromLocal8Bit(zip_strerror(archive));
            if (data) zip_source_free(data);
            zip_discard(archive);
            return std::nullopt;
        }
    }
    if (zip_close(archive) < 0) {
        *error = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        return std::nullopt;
    }
    return SourceBytes(target.get(), error);
}

std::optional<QList<ZipMember>> ReadZip(const QByteArray& bytes, QString* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    Source source = BufferSource(bytes, &zipError);
    zip_t* archive =
        source ? zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    if (!archive) {
        *error = ErrorText(&zipError);
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    zip_source_keep(source.get());  // freed by `source`, after the archive lets go of it
    QList<ZipMember> members;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                               ? zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)
                               : nullptr;
        if (!file) {
            *error = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            return std::nullopt;
        }
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(stat.size)) {
            *error = QStringLiteral("member %1 is damaged").arg(QString::fromUtf8(stat.name));
            zip_discard(archive);
            return std::nullopt;
        }
        members.append({QString::fromUtf8(stat.name), data});
    }
    zip_discard(archive);
    return members;
}

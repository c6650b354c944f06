#include "files/ReadableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString Sparse(const QTemporaryDir& dir, const char* name, qint64 size) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.resize(size);  // sparse: no bytes are written
    return path;
}

}  // namespace

// Pipes, devices and folders are refused from their metadata, before anything could block or read
// without end; a file over 256 MB before it is read.
TEST(ReadableFile, OnlyRegularFilesUpToTheLimitAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.scd"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString small = dir.filePath(QStringLiteral("small.scd"));
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ConfigID=3\r\n");
    }
    using R = ReadableFile::Refusal;
    const struct Case {
        QString path;
        R refusal;
    } cases[] = {
        {small, R::None},
        {dir.filePath(QStringLiteral("missing.scd")), R::None},  // the open says why
        {Sparse(dir, "limit.scd", ReadableFile::kMaxBytes), R::None},
        {Sparse(dir, "big.scd", ReadableFile::kMaxBytes + 1), R::TooLarge},
        {fifo, R::NotRegular},
        {QStringLiteral("/dev/zero"), R::NotRegular},
        {dir.path(), R::NotRegular},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableFile::Check(c.path), c.refusal) << c.path.toStdString();
        if (c.refusal == R::None) continue;  // the file at the limit is not read: 256 MB of nothing
        QByteArray bytes;
        QString reason;
        EXPECT_FALSE(ReadableFile::ReadAll(c.path, &bytes, &reason, 0)) << c.path.toStdString();
        EXPECT_EQ(reason, ReadableFile::RefusalText(c.refusal, 0)) << c.path.toStdString();
    }

    QByteArray bytes;
    QString reason;
    EXPECT_TRUE(ReadableFile::ReadAll(small, &bytes, &reason, 0));
    EXPECT_EQ(bytes, "ConfigID=3\r\n");
    EXPECT_FALSE(ReadableFile::ReadAll(dir.filePath(QStringLiteral("missing.scd")), &bytes, &reason, 0));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_NE(ReadableFile::RefusalText(R::TooLarge, 1), ReadableFile::RefusalText(R::TooLarge, 0));
}

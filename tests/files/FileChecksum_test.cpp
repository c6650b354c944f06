/*
 * Checks FileChecksum. WithChecksum appends the text's zlib CRC-32 as four little-endian bytes,
 * and Verify, given bytes or a QIODevice, accepts input only when its last four bytes match the
 * CRC of everything before them. The tests also cover ChecksumVerdict's split by modification day
 * for files without a valid checksum. They also cover BackupUsedFile's .bak copy, AppendToFile,
 * and a failing append that leaves the file unchanged.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

#include "files/FileChecksum.h"
#include "support/FileSizeLimit.h"

namespace {

// zlib's crc32, started from 0, is the reference the appended bytes are compared against.
quint32 ZlibCrc(const QByteArray& bytes) {
    return static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Longer than one 4096-byte chunk, so the chunked read is exercised.
QByteArray SampleText() {
    QByteArray text;
    // Each line is 17 to 19 bytes, so 700 lines give at least 11900 bytes, nearly three chunks.
    for (int i = 0; i < 700; ++i) text += "TransmitPower=" + QByteArray::number(i) + "\r\n";
    return text;
}

}  // namespace

TEST(FileChecksum, AppendedBytesAreTheLittleEndianCrcOfTheText) {
    const QByteArray text = SampleText();
    const QByteArray file = FileChecksum::WithChecksum(text);
    ASSERT_EQ(file.size(), text.size() + 4);
    const quint32 crc = ZlibCrc(text);
    // Byte i holds bits 8i to 8i+7 of the CRC, so the least significant byte comes first.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<quint8>(file[text.size() + i]), (crc >> (8 * i)) & 0xFF);
    EXPECT_TRUE(FileChecksum::Verify(file));

    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    // Verifying through a device must give the same verdict as verifying the byte array.
    EXPECT_TRUE(FileChecksum::Verify(buffer));
}

TEST(FileChecksum, VerifyEdgeCases) {
    const QByteArray good = FileChecksum::WithChecksum(SampleText());
    QByteArray changed = good;
    // Flipping one bit inside the text must break the match.
    changed[100] = static_cast<char>(changed[100] ^ 0x01);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"empty file appended", FileChecksum::WithChecksum({}), true},
        {"empty file", {}, false},
        {"three bytes", "abc", false},
        {"changed text byte", changed, false},
        {"last byte removed", good.chopped(1), false},
        {"no checksum", SampleText(), false},
    };
    // Verify needs at least four bytes, so the empty input and "abc" fail, while the four appended
    // bytes alone pass.
    EXPECT_EQ(FileChecksum::WithChecksum({}), QByteArray(4, '\0'));
    for (const Case& c : cases) {
        EXPECT_EQ(FileChecksum::Verify(c.bytes), c.valid) << c.name;
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(FileChecksum::Verify(buffer), c.valid) << c.name;
    }
}

// The verdict is 0 for a valid checksum. Without one, it is 1 for a file last modified up to the
// cutoff day, and 2 from the next day on or when the date is unknown.
TEST(FileChecksum, VerdictCountsWholeLocalDays) {
    EXPECT_EQ(ChecksumVerdict(true, QDate(2001, 1, 1)), 0);
    EXPECT_EQ(ChecksumVerdict(false, QDate(2007, 6, 13)), 1);
    EXPECT_EQ(ChecksumVerdict(false, QDate(2007, 6, 14)), 2);
    EXPECT_EQ(ChecksumVerdict(false, QDate(2026, 1, 1)), 2);
    EXPECT_EQ(ChecksumVerdict(false, QDate()), 2);  // unknown date: not an old file

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.scd"));
    Write(path, SampleText());
    // A time of 23:59 local checks that the day is taken in local time; a shift to UTC could move
    // it across midnight.
    for (const auto& [date, verdict] : {std::pair{QDate(2007, 6, 13), 1}, std::pair{QDate(2007, 6, 14), 2}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Late in the evening of that day, local time.
        ASSERT_TRUE(f.setFileTime(QDateTime(date, QTime(23, 59)), QFileDevice::FileModificationTime));
        f.close();
        EXPECT_EQ(FileModifiedDate(path), date);
        EXPECT_EQ(ChecksumVerdict(FileChecksum::VerifyFile(path) == FileChecksum::FileVerdict::Valid,
                                  FileModifiedDate(path)),
                  verdict);
    }
    // A missing file is Unreadable rather than merely invalid.
    EXPECT_EQ(FileChecksum::VerifyFile(dir.filePath(QStringLiteral("missing.scd"))),
              FileChecksum::FileVerdict::Unreadable);
}

TEST(FileChecksum, ConvertTwiceStaysValidAndReplacesTheBackup) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.scd"));
    const QString bak = dir.filePath(QStringLiteral("plain.bak"));
    const QByteArray text = SampleText();
    Write(path, text);
    Write(bak, "an older backup");

    // BackupUsedFile copies the file over any existing .bak with the same base name.
    ASSERT_TRUE(FileChecksum::BackupUsedFile(path));
    EXPECT_EQ(FileChecksum::BackupPathFor(path), bak);
    EXPECT_EQ(ReadAll(bak), text);
    FileChecksum::AppendResult first = FileChecksum::AppendToFile(path);
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.lengthWarning);
    EXPECT_EQ(first.crc, ZlibCrc(text));
    EXPECT_EQ(ReadAll(path), FileChecksum::WithChecksum(text));

    ASSERT_TRUE(FileChecksum::BackupUsedFile(path));
    // The second backup holds the already-converted file, checksum included.
    EXPECT_EQ(ReadAll(bak), text + FileChecksum::ChecksumBytes(first.crc));
    ASSERT_TRUE(FileChecksum::AppendToFile(path).ok);
    const QByteArray twice = ReadAll(path);
    // Appending again adds four more bytes; the file still verifies because its last four bytes
    // are the CRC of all bytes before them.
    EXPECT_EQ(twice.size(), text.size() + 8);
    EXPECT_EQ(FileChecksum::VerifyFile(path), FileChecksum::FileVerdict::Valid);
    EXPECT_TRUE(FileChecksum::Verify(twice));
}

TEST(FileChecksum, FailedAppendLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.scd"));
    const QByteArray text = SampleText();
    Write(path, text);
    FileChecksum::AppendResult result;
    {
        // The disk fills up just before the four checksum bytes.
        FileSizeLimit full(static_cast<rlim_t>(text.size()));
        result = FileChecksum::AppendToFile(path);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // The failed append reports an error, keeps the original bytes, and leaves no other file in
    // the folder.
    EXPECT_EQ(ReadAll(path), text);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("full.scd")});
}

// The README's pictures: velmora-screenshots writes every picture, and each shows a window, not an
// empty or single-coloured area.

#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

TEST(Screenshots, EveryPictureIsWrittenAndShowsSomething) {
    QTemporaryDir dir;
    QProcess program;
    program.start(QStringLiteral(VELMORA_BINARY_DIR "/tools/velmora-screenshots"), {dir.path()});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    for (const char* name : {"overview.png", "configuration.png", "progress.png", "packet-console.png"}) {
        const QImage image(dir.filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_GE(image.width(), 200) << name;
        EXPECT_GE(image.height(), 100) << name;
        // A rendered window has text, frames and a background: many colours, none covering
        // (nearly) everything. A blank grab is one colour.
        QHash<QRgb, qsizetype> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++colours[image.pixel(x, y)];
        qsizetype commonest = 0;
        for (const qsizetype count : colours) commonest = std::max(commonest, count);
        EXPECT_LT(commonest, qsizetype(image.width()) * image.height() * 98 / 100) << name;
        EXPECT_GE(colours.size(), 3) << name;
    }
}

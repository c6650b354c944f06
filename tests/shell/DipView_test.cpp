/*
 * Draws the system address from the shadow values into the DIP switch box and reads the pixels
 * back. Each of the 16 switches has a top and a bottom half, coloured dark or light by its bit.
 * The tests also check the column lines and outline, the byte labels that appear from Service
 * level on, and where the bank captions sit at two window widths. A last test covers the DipSwitch
 * helpers that turn bit strings into decimal, hex and label text.
 */
#include "shell/DipView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include "files/DipSwitch.h"
#include "params/ParamCatalog.h"
#include "support/WindowRig.h"

namespace {

// 370 x 100 units: W = 360, H = 90, columns of 20, the halves split at 45.
constexpr int kColumn = 20;

// Holds the grabbed image of the switch box and the texts of the two byte labels after one
// drawing.
struct Drawn {
    QImage image;
    QString low;
    QString high;
};

// Each call builds a fresh rig and presets both labels to "kept", so a label the drawing leaves
// alone still reads "kept". The box is fixed at 370 x 100 so its columns match kColumn.
Drawn DrawAddress(const QString& address, int level) {
    WindowRig rig;
    rig.window.ValueLow->setText(QStringLiteral("kept"));
    rig.window.ValueHigh->setText(QStringLiteral("kept"));
    rig.logic.level.blnAuthLevel = static_cast<qint16>(level);
    rig.logic.shadow.ShadowValues[ParamCatalog::SystemAddress] = address;
    rig.window.pbxDip->setFixedSize(370, 100);
    rig.window.ShadowToDip();
    return {rig.window.pbxDip->grab().toImage(), rig.window.ValueLow->text(), rig.window.ValueHigh->text()};
}

// "D" dark, "L" light, "-" neither: the top and bottom halves of the 16 switches, bit 0 first.
QString Halves(const QImage& image, int y) {
    QString halves;
    for (int bit = 0; bit < 16; ++bit) {
        // Bits 0-7 fall in columns 0-7 and bits 8-15 in columns 10-17, leaving columns 8 and 9 as
        // the gap between the banks. The sample is taken at the column's centre; bit 8, for
        // example, is read at x = 10 * 20 + 10 = 210.
        const int column = bit < 8 ? bit : bit + 2;
        const QRgb pixel = image.pixel(column * kColumn + kColumn / 2, y);
        // Only these exact colours count; the background or a line gives '-'.
        if (pixel == qRgb(80, 80, 80))
            halves += QLatin1Char('D');
        else if (pixel == qRgb(220, 220, 220))
            halves += QLatin1Char('L');
        else
            halves += QLatin1Char('-');
    }
    return halves;
}

TEST(DipView, SwitchHalvesFollowTheAddressBits) {
    struct Case {
        const char* address;
        const char* top;
        const char* bottom;
    };
    // 258 = 256 + 2 sets bits 1 and 8, so those two switches have a dark top and a light bottom,
    // and every other switch the reverse. An empty or non-numeric address draws no halves. y = 22
    // lies in the top half and 67 in the bottom, either side of the split at 45.
    const Case cases[] = {
        {"1", "DLLLLLLLLLLLLLLL", "LDDDDDDDDDDDDDDD"},
        {"65535", "DDDDDDDDDDDDDDDD", "LLLLLLLLLLLLLLLL"},
        {"258", "LDLLLLLLDLLLLLLL", "DLDDDDDDLDDDDDDD"},
        {"", "----------------", "----------------"},
        {"no number", "----------------", "----------------"},
    };
    for (const Case& c : cases) {
        const Drawn drawn = DrawAddress(QString::fromLatin1(c.address), 10);
        EXPECT_EQ(Halves(drawn.image, 22), QString::fromLatin1(c.top)) << c.address;
        EXPECT_EQ(Halves(drawn.image, 67), QString::fromLatin1(c.bottom)) << c.address;
    }
}

TEST(DipView, LinesAndOutlinesAreDrawnWithOrWithoutAnAddress) {
    // With or without an address, the lines at x = k * 20 for the listed k and the outline at y 0
    // and 90 are black. Between the banks, x 180 and 185 have the same colour, so no line is drawn
    // there.
    for (const char* address : {"", "65535"}) {
        const QImage image = DrawAddress(QString::fromLatin1(address), 10).image;
        for (int k : {0, 1, 4, 8, 10, 13, 17, 18})
            EXPECT_EQ(image.pixel(k * kColumn, 30), qRgb(0, 0, 0)) << address << " k=" << k;
        EXPECT_EQ(image.pixel(9 * kColumn, 30), image.pixel(9 * kColumn + 5, 30))
            << "no line between the banks";
        EXPECT_EQ(image.pixel(50, 0), qRgb(0, 0, 0)) << "outline top";
        EXPECT_EQ(image.pixel(50, 90), qRgb(0, 0, 0)) << "outline bottom";
    }
}

TEST(DipView, ByteLabelsFromServiceLevelOn) {
    // Levels 40, 50 and 60 fill the labels. 42405 is 0xA5A5, so its low byte reads A5 = 165. Level
    // 30 leaves both labels at "kept", and so does level 60 with no address.
    const Drawn service = DrawAddress(QStringLiteral("1"), 40);
    EXPECT_EQ(service.low, QStringLiteral("01(h) = 1(d)"));
    EXPECT_EQ(service.high, QStringLiteral("00(h) = 0(d)"));
    const Drawn full = DrawAddress(QStringLiteral("65535"), 60);
    EXPECT_EQ(full.low, QStringLiteral("FF(h) = 255(d)"));
    EXPECT_EQ(full.high, QStringLiteral("FF(h) = 255(d)"));
    EXPECT_EQ(DrawAddress(QStringLiteral("42405"), 50).low, QStringLiteral("A5(h) = 165(d)"));

    const Drawn level3 = DrawAddress(QStringLiteral("1"), 30);
    EXPECT_EQ(level3.low, QStringLiteral("kept"));
    EXPECT_EQ(level3.high, QStringLiteral("kept"));
    const Drawn none = DrawAddress(QString(), 60);
    EXPECT_EQ(none.low, QStringLiteral("kept"));
}

TEST(DipView, EachCaptionStandsOverItsBankAtAnyWidth) {
    // One rig is resized to each width. column = (width - 10) / 18 follows the box's own split; at
    // 370 that gives (370 - 10) / 18 = 20. A caption's left edge, measured from the box, must lie
    // in columns 0-7 for Label9 and 9-17 for Label10; anywhere else gives -1.
    WindowRig rig;
    for (int width : {728, 1400}) {
        rig.window.resize(width, 600);
        rig.window.show();
        QCoreApplication::processEvents();
        const DipView* box = rig.window.pbxDip;
        const int column = (box->width() - 10) / 18;
        const auto bankOf = [&](const QLabel* caption) {
            const int x =
                caption->mapTo(&rig.window, QPoint(0, 0)).x() - box->mapTo(&rig.window, QPoint(0, 0)).x();
            return x < 8 * column ? 0 : x >= 9 * column && x < 18 * column ? 1 : -1;
        };
        EXPECT_EQ(bankOf(rig.window.Label9), 0) << width;
        EXPECT_EQ(bankOf(rig.window.Label10), 1) << width;
    }
}

// Bit strings are read with the most significant bit first: "0001111100000000" is 0x1F00 = 7936.
// BinToHex writes no leading zero, so "00000001" gives "1", and the empty string gives 0.
// DipByteLabel pads the hex to two digits, as in "0A".
TEST(DipSwitch, BitStrings) {
    EXPECT_TRUE(BitIsSet(258, 1));
    EXPECT_TRUE(BitIsSet(258, 8));
    EXPECT_FALSE(BitIsSet(258, 0));
    struct Case {
        const char* bits;
        const char* dec;
        const char* hex;
    };
    for (const Case c :
         {Case{"10100101", "165", "A5"}, Case{"00000000", "0", "0"}, Case{"00000001", "1", "1"},
          Case{"11111111", "255", "FF"}, Case{"0001111100000000", "7936", "1F00"}, Case{"", "0", "0"}}) {
        EXPECT_EQ(BinToDec(QString::fromLatin1(c.bits)), QString::fromLatin1(c.dec)) << c.bits;
        EXPECT_EQ(BinToHex(QString::fromLatin1(c.bits)), QString::fromLatin1(c.hex)) << c.bits;
    }
    EXPECT_EQ(DipByteLabel(QStringLiteral("00001010")), QStringLiteral("0A(h) = 10(d)"));
}

}  // namespace

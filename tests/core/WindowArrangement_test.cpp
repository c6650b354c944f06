#include "core/WindowArrangement.h"

#include <gtest/gtest.h>

namespace {

ArrangeInput Screen(int width, int height, int level, double dpi = 96) {
    ArrangeInput input;
    input.screen = QRect(0, 0, width, height);
    input.available = input.screen;
    input.dpi = dpi;
    input.blnAuthLevel = level;
    return input;
}

TEST(WindowArrangement, MainWindowAtAThirdForProductionAndCentredOtherwise) {
    for (int level : {10, 20, 30, 40, 50, 60}) {
        const WindowArrangement a = ArrangeWindowsGeometry(Screen(3000, 1440, level));
        EXPECT_EQ(a.main.size(), QSize(651, 584)) << level;
        const int centreX = level == 50 ? 3000 / 3 : 3000 / 2;
        EXPECT_NEAR(a.main.center().x(), centreX, 2) << level;
        EXPECT_NEAR(a.main.center().y(), 720, 2) << level;
        // Where they fit, the docked windows keep their places: 20 twips beside the main window.
        EXPECT_EQ(a.terminal, QRect(a.main.right() + 2, a.main.top(), 488, 584)) << level;
        EXPECT_EQ(a.console, QRect(a.main.left() - 2 - 559, a.main.top(), 560, 584)) << level;
    }
}

TEST(WindowArrangement, TwipsFollowTheLogicalDpi) {
    const WindowArrangement a = ArrangeWindowsGeometry(Screen(3840, 2160, 10, 144));
    EXPECT_EQ(a.main.size(), QSize(977, 876));
    EXPECT_NEAR(a.main.center().x(), 1920, 2);
}

TEST(WindowArrangement, EveryWindowStaysOnTheScreen) {
    struct Case {
        int width;
        int height;
        int level;
    };
    for (const Case c : {Case{1280, 800, 60}, Case{1280, 1024, 50}, Case{1024, 768, 60}, Case{800, 600, 60},
                         Case{640, 480, 10}}) {
        const ArrangeInput input = Screen(c.width, c.height, c.level);
        const WindowArrangement a = ArrangeWindowsGeometry(input);
        for (const QRect& window : {a.main, a.terminal, a.console}) {
            EXPECT_TRUE(input.available.contains(window)) << c.width << " level " << c.level;
            EXPECT_GT(window.width(), 0);
        }
    }
    // 1280 pixels at Development: the console would start at x = -244 and the terminal end past
    // the right edge; both are narrowed to the room beside the main window instead.
    const WindowArrangement a = ArrangeWindowsGeometry(Screen(1280, 800, 60));
    EXPECT_EQ(a.terminal.left(), a.main.right() + 2);
    EXPECT_EQ(a.terminal.right(), 1279);
    EXPECT_EQ(a.console.left(), 0);
    EXPECT_EQ(a.console.right(), a.main.left() - 2);
    // Too little room beside the main window: the docked window goes to the screen edge, over it.
    const WindowArrangement small = ArrangeWindowsGeometry(Screen(800, 600, 60));
    EXPECT_EQ(small.terminal.right(), 799);
    EXPECT_EQ(small.terminal.width(), 488);
    EXPECT_EQ(small.console.left(), 0);
}

TEST(WindowArrangement, PanelsOfTheScreenAreKeptClear) {
    ArrangeInput input = Screen(1920, 1080, 10);
    input.available = QRect(0, 40, 1920, 1000);
    const WindowArrangement a = ArrangeWindowsGeometry(Screen(1920, 400, 10));
    EXPECT_EQ(a.main.top(), 0);
    EXPECT_EQ(a.main.height(), 400);  // taller than the screen: shrunk to it
    const WindowArrangement b = ArrangeWindowsGeometry(input);
    EXPECT_TRUE(input.available.contains(b.main));
}

}  // namespace

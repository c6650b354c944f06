#pragma once

#include <QRect>

// Where the main window and the two diagnostic windows go: the main window at the middle of the
// screen (at a third of its width at Production level), the terminal docked to its right and the
// packet console to its left, all measured in twips and converted through the screen's logical DPI.
// Docked windows that would leave the screen's usable area are shrunk, or moved onto it.
struct WindowArrangement {
    QRect main;
    QRect terminal;
    QRect console;
};

struct ArrangeInput {
    QRect screen;     // the whole screen holding the main window, in pixels
    QRect available;  // its usable part (without panels)
    double dpi = 96;  // logical dots per inch
    int blnAuthLevel = 10;
};

namespace Arrange {
constexpr int kMainWidthTwips = 9765;
constexpr int kMainHeightTwips = 8760;
constexpr int kConsoleWidthTwips = 8400;  // the packet console's own width
constexpr int kDockGapTwips = 20;
constexpr int kMinDockedWidthPx = 240;  // narrower, a docked window is of no use
}  // namespace Arrange

int TwipsToPixels(int twips, double dpi);
WindowArrangement ArrangeWindowsGeometry(const ArrangeInput& input);

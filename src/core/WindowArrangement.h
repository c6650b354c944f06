#pragma once

#include <QRect>
#include <QSize>

// Where the main window and the two diagnostic windows go: the main window at the middle of the
// screen (at a third of its width at Production level), the terminal docked to its right and the
// packet console to its left, all measured in twips and converted through the screen's logical DPI.
// The main window is never made smaller than its real frame; a docked window is narrowed to the
// room beside it, and the main window moves aside to make that room where the screen allows. A
// window that still finds no room is not docked: it keeps its size at the screen edge.
struct WindowArrangement {
    QRect main;
    QRect terminal;
    QRect console;
    bool terminalDocked = true;
    bool consoleDocked = true;
};

struct ArrangeInput {
    QRect screen;     // the whole screen holding the main window, in pixels
    QRect available;  // its usable part (without panels)
    double dpi = 96;  // logical dots per inch
    int blnAuthLevel = 10;
    QSize mainFrame;  // the smallest outer size the main window can really take; empty: as planned
    bool terminalShown = true;
    bool consoleShown = true;
    int terminalMinWidth = 0;  // the narrowest each docked window can really be, outer measure
    int consoleMinWidth = 0;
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

#include "core/WindowArrangement.h"

#include <algorithm>
#include <cmath>

using namespace Arrange;

namespace {

// Keeps `rect` inside `area`, shrinking it only where it is larger than the area.
QRect KeepInside(QRect rect, const QRect& area) {
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

struct Docked {
    QRect rect;
    bool docked = true;
};

// The narrowest a docked window of `width` may be made, and still be of use.
int LeastWidth(int width, int minWidth) { return std::max(std::min(kMinDockedWidthPx, width), minWidth); }

// A docked window: as placed when it fits; else narrowed to the room beside the main window; when
// that room is too narrow, undocked at the screen edge with its own size.
Docked FitDocked(QRect rect, const QRect& area, bool rightOfMain, int room, int minWidth) {
    rect.setWidth(std::max(rect.width(), minWidth));
    if (rect.left() >= area.left() && rect.right() <= area.right()) return {KeepInside(rect, area)};
    if (room >= LeastWidth(rect.width(), minWidth)) {
        const int width = std::min(rect.width(), room);
        if (rightOfMain)
            rect.setWidth(width);
        else
            rect.setLeft(rect.right() - width + 1);
        return {KeepInside(rect, area)};
    }
    rect.moveLeft(rightOfMain ? area.right() - rect.width() + 1 : area.left());
    return {KeepInside(rect, area), false};
}

// Moves `main` sideways, within `area`, so that each shown docked window has at least its least
// useful width beside it, as far as the room on the other side allows.
QRect MakeRoom(QRect main, const QRect& area, int leftNeed, int rightNeed) {
    const int leftRoom = main.left() - area.left();
    const int rightRoom = area.right() - main.right();
    if (leftRoom < leftNeed && rightRoom > rightNeed)
        main.translate(std::min(leftNeed - leftRoom, rightRoom - rightNeed), 0);
    else if (rightRoom < rightNeed && leftRoom > leftNeed)
        main.translate(-std::min(rightNeed - rightRoom, leftRoom - leftNeed), 0);
    return main;
}

}  // namespace

int TwipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

WindowArrangement ArrangeWindowsGeometry(const ArrangeInput& in) {
    auto px = [&in](int twips) { return TwipsToPixels(twips, in.dpi); };
    const double twipsPerPixel = 1440.0 / in.dpi;
    const int screenWidth = static_cast<int>(std::lround(in.screen.width() * twipsPerPixel));
    const int screenHeight = static_cast<int>(std::lround(in.screen.height() * twipsPerPixel));

    // The planned size, or the real frame where the window cannot be made that small.
    const int widthPx = std::max(px(kMainWidthTwips), in.mainFrame.width());
    const int heightPx = std::max(px(kMainHeightTwips), in.mainFrame.height());
    const int width = static_cast<int>(std::lround(widthPx * twipsPerPixel));
    const int height = static_cast<int>(std::lround(heightPx * twipsPerPixel));
    const bool production = in.blnAuthLevel >= 50 && in.blnAuthLevel < 60;
    const int left = (production ? screenWidth / 3 : screenWidth / 2) - width / 2;
    const int top = screenHeight / 2 - height / 2;

    const int gap = px(kDockGapTwips);
    const int terminalWidth = px(width * 3 / 4);
    const int consoleWidth = px(kConsoleWidthTwips);
    const int leftNeed = in.consoleShown ? LeastWidth(consoleWidth, in.consoleMinWidth) + gap : 0;
    const int rightNeed = in.terminalShown ? LeastWidth(terminalWidth, in.terminalMinWidth) + gap : 0;

    WindowArrangement out;
    out.main =
        KeepInside(QRect(in.screen.x() + px(left), in.screen.y() + px(top), widthPx, heightPx), in.available);
    out.main = MakeRoom(out.main, in.available, leftNeed, rightNeed);
    const QRect& main = out.main;

    const QRect terminal(main.right() + 1 + gap, main.top(), terminalWidth, main.height());
    const Docked t = FitDocked(terminal, in.available, true, in.available.right() - terminal.left() + 1,
                               in.terminalMinWidth);
    out.terminal = t.rect;
    out.terminalDocked = t.docked;

    const int consoleOuter = std::max(consoleWidth, in.consoleMinWidth);
    const QRect console(main.left() - gap - consoleOuter, main.top(), consoleOuter, main.height());
    const Docked c = FitDocked(console, in.available, false, console.right() - in.available.left() + 1,
                               in.consoleMinWidth);
    out.console = c.rect;
    out.consoleDocked = c.docked;
    return out;
}

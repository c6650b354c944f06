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

// A docked window: as placed when it fits; else narrowed to the room beside the main window; when
// that room is too narrow, at the screen edge over the main window.
QRect FitDocked(QRect rect, const QRect& area, bool rightOfMain, int room) {
    if (rect.left() >= area.left() && rect.right() <= area.right()) return KeepInside(rect, area);
    if (room >= std::min(kMinDockedWidthPx, rect.width())) {
        const int width = std::min(rect.width(), room);
        if (rightOfMain)
            rect.setWidth(width);
        else
            rect.setLeft(rect.right() - width + 1);
        return KeepInside(rect, area);
    }
    rect.moveLeft(rightOfMain ? area.right() - rect.width() + 1 : area.left());
    return KeepInside(rect, area);
}

}  // namespace

int TwipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

WindowArrangement ArrangeWindowsGeometry(const ArrangeInput& in) {
    auto px = [&in](int twips) { return TwipsToPixels(twips, in.dpi); };
    const int screenWidth = static_cast<int>(std::lround(in.screen.width() * 1440.0 / in.dpi));
    const int screenHeight = static_cast<int>(std::lround(in.screen.height() * 1440.0 / in.dpi));

    const int width = kMainWidthTwips;
    const int height = kMainHeightTwips;
    const bool production = in.blnAuthLevel >= 50 && in.blnAuthLevel < 60;
    const int left = (production ? screenWidth / 3 : screenWidth / 2) - width / 2;
    const int top = screenHeight / 2 - height / 2;

    WindowArrangement out;
    out.main = KeepInside(QRect(in.screen.x() + px(left), in.screen.y() + px(top), px(width), px(height)),
                          in.available);
    const QRect& main = out.main;
    const int gap = px(kDockGapTwips);

    const QRect terminal(main.right() + 1 + gap, main.top(), px(width * 3 / 4), main.height());
    out.terminal = FitDocked(terminal, in.available, true, in.available.right() - terminal.left() + 1);

    const int consoleWidth = px(kConsoleWidthTwips);
    const QRect console(main.left() - gap - consoleWidth, main.top(), consoleWidth, main.height());
    out.console = FitDocked(console, in.available, false, console.right() - in.available.left() + 1);
    return out;
}

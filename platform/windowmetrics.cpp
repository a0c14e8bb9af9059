/*
 * Computes the screen, work and client rectangles from the default display mode and fixed frame
 * sizes.
 */
#include "platform/windowmetrics.h"

#include <algorithm>

#include "platform/display.h"

namespace platform {

Rect ScreenRect() {
    constexpr DisplayMode kScreen{};
    return {0, 0, kScreen.width, kScreen.height};
}

bool WorkArea(Rect& area) {
    area = ScreenRect();
    return true;
}

Rect CaptionedClientRect(const Rect& bounds) {
    // Bounds of 100 by 80 leave 96 by 56.
    return {0, 0, std::max(1, bounds.Width() - 2 * kDialogFrame),
            std::max(1, bounds.Height() - 2 * kDialogFrame - kCaptionHeight)};
}

}  // namespace platform

#include "tessel/screenclass.h"

#include <cmath>

#include "platform/windowmetrics.h"

int ScreenClass(int width, int height) {
    if (width <= 240 && height <= 240) return 4;
    if (width <= 240 && height <= 320) return 1;
    if (width <= 320 && height <= 240) return 3;
    if (width <= 800 && height <= 480) return 2;
    if (width <= 800 && height <= 600) return 0;
    // Larger screens go by their shape, in single precision as the panels judge it.
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    return std::fabs(ratio - 0.65f) > std::fabs(ratio - 0.75f) ? 0 : 2;
}

int ScreenClass() {
    const platform::Rect screen = platform::ScreenRect();
    return ScreenClass(screen.Width(), screen.Height());
}

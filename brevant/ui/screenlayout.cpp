#include "brevant/ui/screenlayout.h"

#include <cmath>

#include "brevant/graphics/qmdc.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

int ScreenLayoutTypeOf(int width, int height) {
    // A pair that fails one width band falls through to the next.
    if (width <= 240) {
        if (height <= 240) return 4;
        if (height <= 320) return 1;
    }
    if (width <= 320) {
        if (height <= 240) return 3;
        if (height <= 320) return 5;
    }
    if (width <= 800) {
        if (height <= 480) return 2;
        if (height <= 600) return 0;
    }
    const float r = static_cast<float>(height) / static_cast<float>(width);
    return std::fabs(r - 0.75f) < std::fabs(r - 0.65f) ? 0 : 2;
}

int GetScreenLayoutType() {
    if (g_pMainWnd) return ScreenLayoutTypeOf(g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight());
    const CQMRect screen = CQMDC::ScreenRect();
    return ScreenLayoutTypeOf(screen.width, screen.height);
}

int GetClientTypeCode() {
    static constexpr int kCodes[] = {0, 1, 6, 7, 8, 10};
    return kCodes[GetScreenLayoutType()];
}

int ChooseByScreenHeight(int height, int a, int b) { return g_pMainWnd && g_pMainWnd->GetHeight() < height ? a : b; }

int GetTopBarHeight() {
    if (!g_pMainWnd || !g_pTheme) return 0;
    return g_pMainWnd->GetHeight() / 4 * g_pTheme->Metric(31) / 100;
}

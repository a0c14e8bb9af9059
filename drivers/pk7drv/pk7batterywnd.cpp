/*
 * Paints a small battery gauge from lines and shaded rects: an outline with a terminal at the
 * right, then either a lightning sign while charging or a fill that follows the level. It keeps no
 * state of its own; each draw reads the level and power state from the device.
 */
#include "drivers/pk7drv/pk7batterywnd.h"

#include <algorithm>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr std::uint32_t kChargingOutline = 0xC832FF00;
constexpr std::uint32_t kOutline = 0x64FFFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr int kFullLevel = 255;

// Any other power state counts as not charging and shows the level.
bool Charging(int powerState) { return powerState == 1 || powerState == 2; }

}  // namespace

void CPK7BatteryWnd::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    const CPK7Device* device = Device();
    const int level = device ? device->Level() : 0;
    const bool charging = device && Charging(device->PowerState());
    const std::uint32_t outline = charging ? kChargingOutline : kOutline;
    const int x = Rect().x, y = Rect().y, w = Rect().width, h = Rect().height;
    stream.DrawLine(x + 1, y, x + w - 4, y, outline);
    stream.DrawLine(x, y + 1, x, y + h - 2, outline);
    stream.DrawLine(x + 1, y + h - 1, x + w - 4, y + h - 1, outline);
    stream.DrawLine(x + w - 3, y + 1, x + w - 3, y + 2, outline);
    stream.DrawLine(x + w - 3, y + h - 3, x + w - 3, y + h - 2, outline);
    stream.DrawLine(x + w - 3, y + 2, x + w - 1, y + 2, outline);
    stream.DrawLine(x + w - 3, y + h - 3, x + w - 1, y + h - 3, outline);
    stream.DrawLine(x + w - 1, y + 3, x + w - 1, y + h - 4, outline);
    if (charging) {
        stream.ShadeRect(CQMRect(x + 1, y + 1, w - 3, h - 2), kGreen, 0, 0, 25, 50);
        stream.ShadeRect(CQMRect(x + w - 3, y + 3, 2, h - 7), kGreen, 0, 0, 35, 45);
        // Drawn after the green shading so that the sign lies on top of it. The return that
        // follows leaves out the level fill.
        DrawLightning(stream, CQMRect(x + 2, y + 2, w - 4, h - 4), outline);
        return;
    }
    // The terminal fills once the body is full.
    const int full = (w - 4) * level / kFullLevel;
    // In a gauge 32 wide the scale is 28 pixels: level 128 fills 14, all in the body, and 255
    // fills 28, split into 26 for the body and 2 for the terminal. Levels below 10 round down to
    // nothing.
    const int body = std::min(full, w - 6);
    const int terminal = full - body;
    if (body >= 1) stream.ShadeRect(CQMRect(x + 2, y + 2, body, h - 4), kWhite, 0, 0, 75, 150);
    if (terminal >= 1) stream.ShadeRect(CQMRect(x + body + 2, y + 4, terminal, h - 8), kWhite, 0, 0, 90, 125);
}

void CPK7BatteryWnd::DrawLightning(CPK7Stream& stream, const CQMRect& area, std::uint32_t color) {
    CQMRect column = area;
    column.CenterDownTo(6, column.height);
    const int cx = column.x, cy = column.y, cw = column.width, ch = column.height;
    // The slanted strokes are doubled one pixel apart to look thicker. In a column 6 wide the
    // upper pair runs from x 3 and 4 to 0 and 1, the lower from 5 and 4 to 3 and 2.
    stream.DrawLine(cx + cw / 2, cy, cx, cy + ch / 2, color);
    stream.DrawLine(cx + cw / 2 + 1, cy, cx + 1, cy + ch / 2, color);
    stream.DrawLine(cx, cy + ch / 2, cx + cw - 1, cy + ch / 2, color);
    stream.DrawLine(cx + cw - 1, cy + ch / 2, cx + cw / 2, cy + ch - 1, color);
    stream.DrawLine(cx + cw - 2, cy + ch / 2, cx + cw / 2 - 1, cy + ch - 1, color);
}

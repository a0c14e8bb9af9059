#pragma once
#include "drivers/pk7drv/pk7window.h"

// The remote's battery: an outline with its terminal, filled to the level the remote reported,
// green with a lightning mark while it charges.
class CPK7BatteryWnd : public CPK7Window {
public:
    CPK7BatteryWnd(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {}

    void Draw(CPK7Stream& stream) override;

private:
    static void DrawLightning(CPK7Stream& stream, const CQMRect& area, std::uint32_t color);
};

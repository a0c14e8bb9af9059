#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace regiontest {

// Colours whose sums stay exact in RGB565, so that every rim pixel can be computed.
inline constexpr COLORREF kRim = RGB(64, 64, 64);
inline constexpr COLORREF kBody = RGB(80, 40, 120);
inline constexpr std::uint16_t kBody565 = ToRGB565(kBody);
inline constexpr std::uint16_t kTopEdge565 = ToRGB565(RGB(144, 104, 184));     // body + rim
inline constexpr std::uint16_t kBottomEdge565 = ToRGB565(RGB(112, 72, 152));   // body + 50 % rim
inline constexpr std::uint16_t kMarker = hosttest::kMarker;
inline const CQMRect kPlace(20, 30, 100, 60);

// A colour with a share of the rim added, as the side rims and dividers add it.
inline std::uint16_t WithRim565(COLORREF colour, int percent) {
    CDIBDC pixel(1, 1);
    pixel.FillRect(colour, 0, 0, 1, 1);
    const COLORREF add = ScaleColorPercent(percent, kRim);
    pixel.AddColorRect(GetRValue(add), GetGValue(add), GetBValue(add), {0, 0, 1, 1});
    return pixeltest::At(pixel, 0, 0);
}
inline std::uint16_t Side565() { return WithRim565(kBody, 75); }

// A theme with a flat body of kBody in a kRim rim, one-pixel border, no shadow; a host of
// 320 x 240 for the regions.
class RegionTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
        theme.SetColour(4, kRim);
        theme.SetColour(22, kBody);
        theme.SetColour(21, RGB(200, 40, 40));
        theme.SetColour(78, RGB(40, 200, 40));
        theme.SetColour(42, RGB(8, 16, 24));
        theme.SetColour(43, RGB(24, 16, 8));
        for (int metric : {13, 26, 27}) theme.SetMetric(metric, 0);
        theme.SetMetric(2, 2);
        theme.SetMetric(14, 50);
        theme.SetMetric(24, 6);
    }

    CRRegionWnd* MakeRegion(int style, const CQMRect& rect = kPlace, int radius = 8) {
        auto* region = new CRRegionWnd(host.get(), rect, style);
        region->SetCornerRadius(radius);
        host->AddChild(region);
        return region;
    }
    // A screen-sized image of the marker with the window painted into it.
    static std::unique_ptr<CDIBDC> Render(CQMWindow* window) {
        auto image = std::make_unique<CDIBDC>(320, 240, 0, 0, 0, 0);
        image->Clear(kMarker);
        window->Paint(image.get(), 0);
        return image;
    }
};

}  // namespace regiontest

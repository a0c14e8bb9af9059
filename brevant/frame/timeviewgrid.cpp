// The vertical time grid of the plot image: lines at round times for the span, fading out
// towards the plot's top and bottom.
#include <algorithm>
#include <array>
#include <memory>

#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr std::array<int, 10> kGridSteps{1, 2, 5, 10, 15, 20, 30, 60, 120, 240};
constexpr int kFadeRows = 30;

// One pixel wide, as high as the plot, faded into the face colour over its ends.
std::unique_ptr<CDIBDC> MakeLineImage(int height, COLORREF line, COLORREF face) {
    auto image = std::make_unique<CDIBDC>(1, height);
    image->FillRect(line, 0, 0, 1, height);
    const std::uint16_t face565 = ToRGB565(face);
    for (int r = 0; r < kFadeRows && r < height; ++r) {
        const int opacity = 255 * (kFadeRows - r) / kFadeRows;
        image->FillRectAlpha({0, r, 1, 1}, face565, opacity);
        image->FillRectAlpha({0, height - 1 - r, 1, 1}, face565, opacity);
    }
    return image;
}

// The times of the grid lines for a window, newest first.
std::vector<CQMTime> GridTimes(const CTimeZoom& zoom) {
    std::vector<CQMTime> times;
    const int span = zoom.SpanMinutes();
    CQMTime end;
    zoom.GetEnd(end);
    if (span <= 240) {
        int step = kGridSteps.back();
        for (int candidate : kGridSteps)
            if (span / candidate <= 10) {
                step = candidate;
                break;
            }
        CQMTime t = end;
        t.SetSecond(0);
        t.SetMSecond(0);
        const int minute = (end.Minute() / step + 1) * step;
        if (minute >= 60) {
            t.SetMinute(0);
            t.AddHours(1);
        } else {
            t.SetMinute(minute);
        }
        for (int i = 0; i <= span / step; ++i, t.AddMinutes(-step)) times.push_back(t);
    } else if (span <= 1800) {
        const int step = span <= 720 ? 1 : span <= 1440 ? 2 : 4;
        CQMTime t = end;
        t.SetMinute(0);
        t.SetSecond(0);
        t.SetMSecond(0);
        for (int h = 0; h <= span / 60; h += step, t.AddHours(-step)) times.push_back(t);
    } else {
        CQMTime start;
        zoom.GetStart(start);
        CQMTime t = end;
        t.SetHour(0);
        t.SetMinute(0);
        t.SetSecond(0);
        t.SetMSecond(0);
        for (; t >= start; t.AddDays(-1)) times.push_back(t);
    }
    return times;
}

}  // namespace

void CTimeView::DrawTimeGrid(CQMDC* dc, int top, int bottom, int drawLines) {
    const int left = GetLabelColumnWidth();
    dc->FillRect(m_backColor, left, top, GetImageWidth(), bottom - top + 1);
    DrawBackgroundHook(dc, 0, left + 1, left + GetImageWidth() - 2, top, bottom);
    if (!drawLines || bottom <= top) return;
    const auto line = MakeLineImage(bottom - top, BlendColorPercent(m_backColor, CTheme::CurrentColour(1), 25), m_faceColor);
    for (const CQMTime& t : GridTimes(*m_pZoom)) {
        const int x = TimeToX(t);
        if (x <= left) continue;  // the label column keeps no lines
        dc->BltFrom(x, top, line.get(), 0, 0, 1, bottom - top, 0);
    }
}

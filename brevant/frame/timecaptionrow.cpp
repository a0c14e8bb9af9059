/*
 * Builds one caption row by walking back from the end of the time window and adding a text label
 * for each period or tick. The constructor passes the zoom to BuildLabels, which takes the tick
 * distance from TickStep, pixel positions from RowX and labels from AddLabel. Positions rest on
 * the view's TimeToX, so the view and the zoom must describe the same window.
 */
#include "brevant/frame/timecaptionrow.h"

#include <algorithm>

#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/textlabel.h"

namespace {

// The date at 00:00, seconds and milliseconds kept.
CQMTime AtMidnight(CQMTime t) {
    t.SetHour(0);
    t.SetMinute(0);
    return t;
}

// Needs a day that the earlier month also has, so BuildLabels sets day 1 first. January 2024
// becomes December 2023.
void PreviousMonth(CQMTime& t) {
    if (t.Month() == 1) {
        t.SetYear(t.Year() - 1);
        t.SetMonth(12);
    } else {
        t.SetMonth(t.Month() - 1);
    }
}

int TextWidth(const CQMString& text) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(CTimeView::LabelFont(), text).width : 0;
}

}  // namespace

CTimeCaptionRow::CTimeCaptionRow(CQMWindow* bar, CTimeView* view, const CQMRect& rect, int level,
                                 const CTimeZoom& zoom, int flag)
    : CQMWindow(bar, rect, kKindPlain), m_pView(view), m_nLevel(level), m_nFlag(flag) {
    SetColors(bar->GetFaceColor(), bar->GetFaceColor());
    BuildLabels(zoom);
}

// Takes the smallest step that keeps ticks kMinTickSpacing pixels apart, else the largest one
// listed. A 600-pixel row over 60 minutes gets 50 pixels at step 5 and 100 at step 10, so 10 wins.
// From 13 hours on, the span alone decides.
int CTimeCaptionRow::TickStep(int level, int rowWidth, std::int32_t spanMinutes) {
    auto firstWide = [rowWidth](std::initializer_list<int> steps, std::int32_t whole, int none) {
        for (int step : steps)
            if (static_cast<std::int64_t>(rowWidth) * step / whole >= kMinTickSpacing) return step;
        return none;
    };
    if (level == CTimeZoom::kMinute) return spanMinutes > 0 ? firstWide({1, 2, 5, 10, 15, 30, 60}, spanMinutes, 60) : 1;
    const std::int32_t hours = spanMinutes / 60;
    if (hours <= 0) return 1;
    if (hours >= 97) return 24;
    if (hours >= 49) return 6;
    if (hours >= 25) return 4;
    if (hours >= 13) return 2;
    return firstWide({1, 2, 4, 6, 12}, hours, 12);
}

// Takes the bar's left and the row's own x off the view's coordinate, so 0 is the row's left edge.
int CTimeCaptionRow::RowX(const CQMTime& time) const {
    return m_pView->TimeToX(time) - m_pParent->GetLeft() - m_x;
}

CTextLabel* CTimeCaptionRow::AddLabel(int x, int width, const CQMString& text) {
    CTextLabel* label = CreateLabelEx({x, 0, std::max(width, 0), m_height}, text, CTimeView::LabelFont(), -1,
                                      kTextFormat, -1);
    label->SetColors(m_faceColor, m_backColor);
    return label;
}

// Backwards from the window's end, a period or a tick a pass, until a label reaches the row's
// left edge.
void CTimeCaptionRow::BuildLabels(const CTimeZoom& zoom) {
    CQMTime prev;
    zoom.GetEnd(prev);
    const std::int32_t span = zoom.SpanMinutes();
    const std::int32_t days = span / 60 / 24;
    const int step = m_nLevel >= CTimeZoom::kHour ? TickStep(m_nLevel, m_width, span) : 0;
    // A plot too narrow to spread the times never brings a label to the edge: a window's width
    // past the start ends the walk.
    CQMTime limit;
    zoom.GetStart(limit);
    limit.AddMinutes(-static_cast<std::int64_t>(span));
    // A row shows at most a label a pixel: a window of years at an hour's ticks, which would walk
    // for seconds, ends there too.
    for (int pass = 0; pass <= m_width; ++pass) {
        CQMTime t = prev;
        CQMString text;
        int left = 0;
        if (m_nLevel <= CTimeZoom::kSixHours) {
            if (m_nLevel == CTimeZoom::kMonth) {
                t = AtMidnight(t);
                t.SetDay(1);
                // Later passes start from the first of a month and so must go one month further
                // back. An end of 15 March gives 1 to 15 March, then 1 February to 1 March.
                if (pass > 0) PreviousMonth(t);
                text.Format(u"%s %d", static_cast<const char16_t*>(MonthName(t.Month())), t.Year());
            } else if (m_nLevel == CTimeZoom::kWeek) {
                t = AtMidnight(t);
                t.AddDays(-7);
                if (days < 15)
                    text.Format(u"%s %d/%d - %s %d/%d", static_cast<const char16_t*>(DayOfWeekName(t.DayOfWeek())),
                                t.Month(), t.Day(), static_cast<const char16_t*>(DayOfWeekName(prev.DayOfWeek())),
                                prev.Month(), prev.Day());
                else
                    text.Format(u"%d/%d-%d/%d", t.Month(), t.Day(), prev.Month(), prev.Day());
            } else {
                // The day runs back to 23:59:59 of the day before, because the next pass names its
                // label from prev and must find the earlier day there.
                t.SetHour(23);
                t.SetMinute(59);
                t.SetSecond(59);
                t.AddDays(-1);
                CQMString name = days < 3 ? DayOfWeekName(prev.DayOfWeek()) : DayOfWeekShortName(prev.DayOfWeek());
                text.Format(u"%s %d/%d", static_cast<const char16_t*>(name), prev.Month(), prev.Day());
            }
            left = std::max(RowX(t), 0);
            AddLabel(left, std::min(RowX(prev), m_width - 1) - left, text);
        } else {
            CQMTime tick;
            if (m_nLevel == CTimeZoom::kHour) {
                tick = prev;
                text.Format(u"%d %s", prev.Hour12(), static_cast<const char16_t*>(prev.AMPMText()));
                // The first tick is the end itself; the next is rounded down to a multiple of
                // step. With step 4 an end of 14:35 leads to ticks at 12:00 and 08:00.
                t.SetMinute(0);
                t.SetSecond(0);
                if (pass > 0)
                    t.AddHours(-step);
                else if (step > 1)
                    t.SetHour(t.Hour() / step * step);
            } else {
                // Here tick lies one step after t: with step 10 an end of 14:37 gives 14:30 and
                // 14:40, and the next pass 14:20 and 14:30.
                t.SetSecond(0);
                t.SetMinute(t.Minute() / step * step);
                if (pass > 0) t.AddMinutes(-step);
                tick = t;
                tick.AddMinutes(step);
                text = tick.TimeTextShort();
            }
            const int width = TextWidth(text);
            left = RowX(tick) - width / 2;
            if (left > 0 && left + width < m_width) AddLabel(left, width, text);
        }
        // A time past the calendar's first day cannot step back: the walk ends there too.
        if (left <= 0 || t < limit || (pass > 0 && !(t < prev))) break;
        prev = t;
    }
}

#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/qmtime.h"

class CTextLabel;
class CTimeView;
class CTimeZoom;

// One row of the navigation bar's captions: a label per month, week or day across the span it
// covers, or one centred on each hour or minute tick. The labels are placed once, from the
// window at construction; the bar makes the row again for every new window.
class CTimeCaptionRow : public CQMWindow {
public:
    static constexpr int kMinTickSpacing = 70;  // pixels between tick labels at least
    static constexpr int kTextFormat = 18;      // centred

    CTimeCaptionRow(CQMWindow* bar, CTimeView* view, const CQMRect& rect, int level, const CTimeZoom& zoom, int flag);

    int GetLevel() const { return m_nLevel; }
    // Hours for the hour row, minutes for the minute row.
    static int TickStep(int level, int rowWidth, std::int32_t spanMinutes);

private:
    void BuildLabels(const CTimeZoom& zoom);
    // The row's x of a time.
    int RowX(const CQMTime& time) const;
    CTextLabel* AddLabel(int x, int width, const CQMString& text);

    CTimeView* m_pView;
    int m_nLevel;
    [[maybe_unused]] int m_nFlag;  // 1 for the coarse row, 0 for the fine; kept, never read
};

/*
 * Divides its width evenly among the months and gives each one a child column bound to the same
 * seasonal map.
 */
#include "brevant/pages/irrigation/seasonalmapwnd.h"

#include "brevant/pages/irrigation/seasonalmap.h"
#include "brevant/pages/irrigation/seasonalmonthwnd.h"

CSeasonalMapWnd::CSeasonalMapWnd(CQMWindow* parent, const CQMRect& rect, CSeasonalMap& seasonalMap)
    : CQMWindow(parent, rect, kKindPlain) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // With a client width of 600, w is 50: March starts at x 102 and is 45 wide.
    const int w = GetClientRect().width / CSeasonalMap::kMonths;
    for (int month = 1; month <= CSeasonalMap::kMonths; ++month)
        AddChild(new CSeasonalMonthWnd(this, {2 + (month - 1) * w, 0, w - kColumnGap, m_height}, seasonalMap, month));
}

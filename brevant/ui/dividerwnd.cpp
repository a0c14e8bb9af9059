#include "brevant/ui/dividerwnd.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

COLORREF Colour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }

}  // namespace

CDividerWnd::CDividerWnd(CQMWindow* parent, const CQMRect& rect, int horizontal)
    : CQMWindow(parent, rect, kKindPlain), m_bHorizontal(horizontal) {}

void CDividerWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    CDIBDC* image = dc ? dc->GetDIB() : nullptr;
    if (!image) return;
    const CQMPoint o = image->GetOrigin();
    // The rim is added to what lies beneath, in the image's own coordinates.
    const auto add = [&](int percent, CQMRect r) {
        const COLORREF c = ScaleColorPercent(percent, Colour(4));
        image->AddColorRect(GetRValue(c), GetGValue(c), GetBValue(c), r.Translate(o.x, o.y));
    };
    if (m_bHorizontal) {
        add(50, {1, 0, m_width - 2, 1});
        add(100, {1, m_height - 1, m_width - 2, 1});
        dc->FillRect(Colour(2), 0, 1, m_width, m_height - 2);
        return;
    }
    add(75, {0, 0, 1, m_height});
    add(75, {m_width - 1, 0, 1, m_height});
    const bool extend = m_dwExtension & kExtendEnds;
    dc->FillRect(Colour(2), 1, extend ? -1 : 0, m_width - 2, extend ? m_height + 2 : m_height);
}

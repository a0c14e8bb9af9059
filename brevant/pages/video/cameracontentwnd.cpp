#include "brevant/pages/video/cameracontentwnd.h"

#include "brevant/graphics/roundrect.h"
#include "brevant/ui/theme.h"

CCameraContentWnd::CCameraContentWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}

void CCameraContentWnd::Paint(CQMDC* dc, int erase) {
    CQMWindow::Paint(dc, erase);
    if (!m_bShown || !m_pVideo || !m_pVideo->IsShown()) return;
    // One pixel out from the video on every side.
    const COLORREF colour = CTheme::CurrentColour(kFrameColour);
    CRoundRect frame(m_pVideo->GetWidth() + 2, m_pVideo->GetHeight() + 2, 0, 1, colour, colour, colour, ~0u, 0);
    dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    frame.Draw(dc, m_pVideo->GetLeft() - 1, m_pVideo->GetTop() - 1);
}

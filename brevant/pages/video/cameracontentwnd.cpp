#include "brevant/pages/video/cameracontentwnd.h"

#include "brevant/graphics/roundrect.h"
#include "brevant/ui/theme.h"

CCameraContentWnd::CCameraContentWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}

// The frame is part of the window's own face, so the controls standing over the video's edge
// hide it there as they hide the picture.
void CCameraContentWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!m_pVideo || !m_pVideo->IsShown()) return;
    // One pixel out from the video on every side.
    const COLORREF colour = CTheme::CurrentColour(kFrameColour);
    CRoundRect frame(m_pVideo->GetWidth() + 2, m_pVideo->GetHeight() + 2, 0, 1, colour, colour, colour, ~0u, 0);
    frame.Draw(dc, m_pVideo->GetLeft() - 1, m_pVideo->GetTop() - 1);
}

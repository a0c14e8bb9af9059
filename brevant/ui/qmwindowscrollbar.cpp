// The base window's attached scroll bar.
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/windowhost.h"

CQMScrollBar* CQMWindow::CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) {
    return new CQMScrollBar(parent, this, rect);
}

CQMScrollBar* CQMWindow::CreateScrollBar(CQMDC* dc, int redraw) {
    if (m_pScrollBar) return m_pScrollBar;
    if (!m_pParent) return nullptr;
    // The bar is cut from the window's right edge, using m_width before it shrinks: at x 10, width
    // 200 and bar width 16 it starts at 194, just where the narrowed window of 184 ends.
    CQMScrollBar* bar =
        CreateScrollBarWindow(m_pParent, {m_x + m_width - m_nScrollBarWidth, m_y, m_nScrollBarWidth, m_height});
    m_pScrollBar = bar;
    m_width -= m_nScrollBarWidth;
    m_pParent->AddChild(bar);
    bar->Show(m_bShown, 0);
    bar->SetKeepHidden(m_bKeepHidden);
    if (!m_bShown || !redraw) return bar;
    if (!dc) {
        bar->PaintNow(0);
        return bar;
    }
    CQMWindow* backdrop = m_pParent->GetBackdrop();
    const CQMPoint origin = dc->GetOrigin();
    const bool mine = origin.x == ToScreenX(0) && origin.y == ToScreenY(0);
    // If the backdrop's shadow falls on the bar, both are joined in an image first, so that the
    // bar does not appear on dc without its shadow.
    if (mine && backdrop && backdrop->CoversWithOverlay(bar)) {
        std::unique_ptr<CDIBDC> image = bar->RenderToImage(0);
        backdrop->DrawOverlay(image.get());
        dc->SetOriginFromWindow(bar);
        dc->BltFrom(0, 0, image.get(), 0, 0, image->m_width, image->m_height, 0);
    } else {
        bar->Paint(dc, 0);
    }
    // Drawing the bar moves the origin; the caller gets dc back set to this window.
    dc->SetOriginFromWindow(this);
    return bar;
}

// Without a bar this returns early, so the width is not given back twice.
void CQMWindow::RemoveScrollBar() {
    if (!m_pScrollBar || !m_pParent) return;
    CQMScrollBar* bar = m_pScrollBar;
    m_pParent->RemoveChild(bar);
    delete bar;  // clears m_pScrollBar
    m_width += m_nScrollBarWidth;
}

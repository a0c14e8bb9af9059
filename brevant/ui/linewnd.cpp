#include "brevant/ui/linewnd.h"

#include "brevant/graphics/qmdc.h"

CLineWnd::CLineWnd(CQMWindow* parent, const CQMRect& rect, COLORREF colour)
    : CQMWindow(parent, rect, kKindPlain), m_lineColor(colour) {}

void CLineWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_width < 2)
        dc->DrawLine(m_lineColor, 0, 0, 0, m_height - 1, 1);
    else if (m_height > 1)
        dc->DrawFrame(m_lineColor, 0, 0, m_width, m_height);
    else
        dc->DrawLine(m_lineColor, 0, 0, m_width - 1, 0, 1);
}

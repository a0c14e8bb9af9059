#include "brevant/frame/indicatorview.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/weatherindicator.h"

CIndicatorView::CIndicatorView(CQMWindow* owner, CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindPlain), m_pOwner(owner) {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    CTopBar* bar = main ? main->GetTopBar() : nullptr;
    m_pIndicator = bar ? bar->GetIndicator() : nullptr;
    if (m_pIndicator) m_pIndicator->AddSink(this);
}

CIndicatorView::~CIndicatorView() {
    if (m_pIndicator) m_pIndicator->RemoveSink(this);
}

int CIndicatorView::ToScreenX(int x) const { return m_pOwner ? m_pOwner->ToScreenX(m_x + x) : CQMWindow::ToScreenX(x); }

int CIndicatorView::ToScreenY(int y) const { return m_pOwner ? m_pOwner->ToScreenY(m_y + y) : CQMWindow::ToScreenY(y); }

void CIndicatorView::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_pIndicator && IsShown()) m_pIndicator->Draw(dc, CQMRect(0, 0, m_width, m_height));
}

int CIndicatorView::NotifyState(int item, int flags) { return NotifyState(item, flags, nullptr); }

int CIndicatorView::NotifyState(int, int flags, void*) {
    if (flags & CWeatherIndicator::kGone) {
        m_pIndicator = nullptr;
        return 0;
    }
    if (IsShown() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
    return 0;
}

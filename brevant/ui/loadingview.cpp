#include "brevant/ui/loadingview.h"

CLoadingView::CLoadingView(CQMWindow* parent, const CQMRect& rect) : CEditWnd(parent, rect, 1, 0) {}

bool CLoadingView::Continue(int done, int total) {
    if (total <= 0) return true;  // no steps to count yet
    const int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
    if (percent == m_nLastPercent) return true;
    SetBarColor(kLoadingColour);
    SetText(CQMString("Loading...", nullptr), 0, 0);
    SetValue(percent, 0, 0, 250);
    PaintNow(0);
    m_nLastPercent = percent;
    return true;
}

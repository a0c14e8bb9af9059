#include "brevant/ui/livevideownd.h"

CLiveVideoWnd::CLiveVideoWnd(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    s_pLive = this;
}

CLiveVideoWnd::~CLiveVideoWnd() {
    if (s_pLive == this) s_pLive = nullptr;
}

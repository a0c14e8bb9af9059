#include "brevant/frame/topbar.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/ui/theme.h"

CTopBar::CTopBar(CMainWnd* mainWnd, const CQMRect& rect) : CQMWindow(mainWnd, rect, kKindPlain) {}

int CTopBar::Height() {
    if (!g_pMainWnd || !g_pTheme) return 0;
    return g_pMainWnd->GetHeight() / 4 * g_pTheme->Metric(31) / 100;
}

#include "brevant/frame/topbar.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/ui/screenlayout.h"

CTopBar::CTopBar(CMainWnd* mainWnd, const CQMRect& rect) : CQMWindow(mainWnd, rect, kKindPlain) {}

int CTopBar::Height() { return GetTopBarHeight(); }

/*
 * Supplies the item windows of a tab that defines none itself: one fixed height, whatever the
 * item, and a CItemWnd.
 */
#include "brevant/frame/itemwnd.h"
#include "brevant/frame/maintab.h"

namespace {
constexpr int kItemWindowHeight = 100;
}  // namespace

int CMainTab::GetItemWindowHeight(CTabItem*) { return kItemWindowHeight; }

CQMWindow* CMainTab::CreateItemWindow(CTabItem* item, CTabView* view, CQMWindow* column, const CQMRect& rect) {
    return new CItemWnd(column, rect, item, view);
}

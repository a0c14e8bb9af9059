/*
 * Does the work common to the tab views: deactivation and refresh go to the page base first and
 * then to the tab, if there is one, and the selected tile's screen rectangle is built from the
 * derived view's own geometry.
 */
#include "brevant/frame/tabview.h"

#include "brevant/frame/maintab.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "platform/clock.h"

CTabView::CTabView(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, int kind)
    : CPageWnd(parent, rect, nullptr), m_dwCreationTick(platform::TickCount()), m_pTab(tab), m_nKind(kind) {
    SetFaceColor(CTheme::CurrentColour(2));
}

void CTabView::OnDeactivate() {
    m_bPreparePending = 0;
    CPageWnd::OnDeactivate();
    if (m_pTab) m_pTab->OnViewDeactivated();
}

void CTabView::Refresh() {
    CPageWnd::Refresh();
    if (m_pTab) m_pTab->OnViewRefreshed();
    // Only a request: the horizontal view's OnIdle prepares the pages later and clears the flag.
    m_bPreparePending = 1;
}

void CTabView::OpenItemPage(CQMWindow* page, const CQMRect&) {
    QMAssert("tabview", 218, 1);
    // The call takes ownership, so the caller must not touch the page afterwards.
    delete page;
}

void CTabView::CloseItemPage() { QMAssert("tabview", 228, 1); }

CQMRect CTabView::GetSelectedTileRect() {
    CQMRect tile = GetItemRect(GetSelected());
    if (tile.IsEmpty()) {
        const int width = g_pMainWnd ? g_pMainWnd->GetWidth() : 0;
        const int height = g_pMainWnd ? g_pMainWnd->GetHeight() : 0;
        return {width / 2 - 1, height / 2 - 1, 2, 2};
    }
    // A horizontal item's rectangle also holds the band under the tile, which is cut off here.
    if (m_nKind != kVertical) tile.height = GetTileHeight();
    tile.Translate(ToScreenX(0), ToScreenY(0));
    return tile;
}

#include "brevant/frame/tabview.h"

#include "brevant/frame/maintab.h"
#include "brevant/ui/theme.h"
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
    m_bPreparePending = 1;
}

void CTabView::OpenItemPage(CPageWnd* page, const CQMRect&) {
    QMAssert("tabview", 218, 1);
    delete page;
}

void CTabView::CloseItemPage() { QMAssert("tabview", 228, 1); }

#include "brevant/frame/tabitem.h"

#include "brevant/ui/pagewnd.h"

CTabItem::CTabItem(CMainTab* tab, int index, int widthShare) : m_pTab(tab), m_nIndex(index), m_nWidthShare(widthShare) {}

CTabItem::~CTabItem() { DeletePage(); }

void CTabItem::DeletePage() {
    delete m_pPage;
    m_pPage = nullptr;
}

void CTabItem::SetPage(CPageWnd* page) {
    if (page == m_pPage) return;
    DeletePage();
    m_pPage = page;
}

void CTabItem::UpdateTile(const CQMRect&, CDIBDC*) { Broadcast(m_nIndex, 0); }

#include "brevant/frame/maintab.h"

#include "brevant/frame/tabitem.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kTileHeight = 300;

}  // namespace

CMainTab::CMainTab(int type) : m_nType(type) {}

CMainTab::~CMainTab() {
    while (!m_items.IsEmpty()) delete static_cast<CTabItem*>(m_items.RemoveHead());
    DeleteGroups();
}

CTabItem* CMainTab::AddItem(const CQMString& name, int widthShare) {
    auto* item = new CTabItem(this, m_items.GetCount(), widthShare);
    item->SetName(name);
    m_items.AddTail(item);
    return item;
}

CTabItem* CMainTab::GetItem(int index) const {
    if (index < 0 || index >= m_items.GetCount()) return nullptr;
    return static_cast<CTabItem*>(m_items.GetAt(m_items.FindIndex(index)));
}

CPageWnd* CMainTab::GetPage(int index, int tileSized) {
    CTabItem* item = GetItem(index);
    if (!item) return nullptr;
    if (item->GetPage()) return item->GetPage();
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    const CQMRect rect = tileSized || !main ? GetItemSize(item) : main->GetPageRect();
    item->SetPage(CreateItemPage(index, tileSized, g_pMainWnd, item, rect));
    return item->GetPage();
}

CQMString CMainTab::GetIconName() const {
    switch (m_nType) {
        case 5000:
        case 5012: return CQMString("MAIN\\128PT\\SYS\\HOME_MAIN");
        case 5001: return CQMString("MAIN\\128PT\\SYS\\SECURITY");
        case 5002:
        case 5003:
        case 5004: return CQMString("MAIN\\128PT\\SYS\\CLIMATE");
        case 5005: return CQMString("MAIN\\128PT\\SYS\\LIGHTING");
        case 5006: return CQMString("MAIN\\128PT\\SYS\\MEDIA");
        case 5007: return CQMString("MAIN\\128PT\\SYS\\MESSAGING");
        case 5008: return CQMString("MAIN\\128PT\\SYS\\IRRIGATION");
        case 5009: return CQMString("MAIN\\128PT\\SYS\\VIDEO");
        case 5010: return CQMString("MAIN\\128PT\\SYS\\POOL_SPA");
        case 5011: return CQMString("MAIN\\128PT\\SYS\\PHOTOS");
        default: return CQMString("");
    }
}

int CMainTab::GetTileIconInset() const { return 2 * CTheme::CurrentMetric(4); }

CQMRect CMainTab::GetItemSize(const CTabItem* item) const {
    return {0, 0, (GetTileIconInset() + kTileHeight) * item->GetWidthShare() / 100, kTileHeight};
}

void CMainTab::ReleasePages(CPageWnd* keep) {
    for (CQMPos pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CTabItem*>(m_items.GetNext(pos));
        if (item->GetPage() != keep) item->DeletePage();
    }
}

CPageWnd* CMainTab::CreateItemPage(int, int, CQMWindow*, CTabItem*, const CQMRect&) { return nullptr; }

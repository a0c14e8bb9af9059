#include "brevant/frame/maintab.h"

#include <algorithm>

#include "brevant/frame/maintabpage.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colormap.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {

constexpr int kTileHeight = 300;

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

}  // namespace

CMainTab::CMainTab(int type) : m_nType(type) {}

CMainTab::~CMainTab() {
    delete m_pPage;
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
    if (index == -1) return GetOwnPage();
    CTabItem* item = GetItem(index);
    if (!item) return nullptr;
    if (!item->GetPage()) MakeItemPage(item, tileSized);
    return item->GetPage();
}

CPageWnd* CMainTab::GetOwnPage() {
    if (m_pPage) return m_pPage;
    CMainWnd* main = MainWnd();
    if (!main) return nullptr;
    CQMRect rect = main->GetPageRect();
    if (CTopBar::ThemeHasTabStrip()) rect.height -= CTopBar::StripExtraHeight();
    m_pPage = new CMainTabPage(main, rect, this, 0);
    return m_pPage;
}

void CMainTab::MakeItemPage(CTabItem* item, int tileSized) {
    CMainWnd* main = MainWnd();
    const CQMRect rect = tileSized || !main ? GetItemSize(item) : main->GetPageRect();
    item->SetPage(CreateItemPage(item->GetIndex(), tileSized, g_pMainWnd, item, rect));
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
    if (m_pPage && m_pPage != keep) {
        delete m_pPage;
        m_pPage = nullptr;
    }
    if (NoItemHasPage()) OnPagesReleased();
}

void CMainTab::ReleasePage(CPageWnd* page) {
    if (!page) return;
    if (page == m_pPage) {
        m_pPage->SetActive(0);
        delete m_pPage;
        m_pPage = nullptr;
        return;
    }
    for (CQMPos pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CTabItem*>(m_items.GetNext(pos));
        if (item->GetPage() == page) item->DeletePage();
    }
}

void CMainTab::ReleaseOwnPage() {
    CMainWnd* main = MainWnd();
    if (!m_pPage || (main && main->GetCurrentPage() == m_pPage)) return;
    delete m_pPage;
    m_pPage = nullptr;
}

void CMainTab::ReleaseItemImages() {
    for (CQMPos pos = m_items.GetHeadPosition(); pos;) static_cast<CTabItem*>(m_items.GetNext(pos))->FreeImages();
}

bool CMainTab::NoItemHasPage() const {
    for (CQMPos pos = m_items.GetHeadPosition(); pos;)
        if (static_cast<CTabItem*>(m_items.GetNext(pos))->GetPage()) return false;
    return true;
}

bool CMainTab::HoldsPage(const CPageWnd* page) const {
    if (!page) return false;
    if (page == m_pPage) return true;
    for (CQMPos pos = m_items.GetHeadPosition(); pos;)
        if (static_cast<CTabItem*>(m_items.GetNext(pos))->GetPage() == page) return true;
    return false;
}

int CMainTab::PreparePages(CTabView*, int first, int last, int, int, int tileSized, int) {
    CMainWnd* main = MainWnd();
    const int count = GetItemCount();
    int before = std::clamp(first, 0, count);
    int after = std::clamp(count - 1 - last, 0, count);
    int front = 0;
    int back = count - 1;
    while (main && main->GetFreeMemory() < kLowMemory && (before > 0 || after > 0)) {
        int index;
        if (before > after) {
            index = front++;
            --before;
        } else {
            index = back--;
            --after;
        }
        CQMString trace;
        trace.Format(u"Deleteing Index : %d", index);
        QMTrace(static_cast<const char16_t*>(trace));
        CTabItem* item = GetItem(index);
        if (item->GetPage() && item->GetPage() != main->GetCurrentPage()) item->DeletePage();
        item->FreeImages();
    }
    for (int i = std::max(first, 0); i <= last && i < count; ++i) {
        CTabItem* item = GetItem(i);
        if (item->GetPage()) continue;
        MakeItemPage(item, tileSized);
        return 1;
    }
    return 0;
}

CPageWnd* CMainTab::CreateItemPage(int, int, CQMWindow*, CTabItem*, const CQMRect&) { return nullptr; }

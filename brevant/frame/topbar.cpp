/*
 * Builds and tears down the bar, keeps the ordered list of tabs, and passes deactivation, refresh
 * and idle passes on to them. The web tab is held outside that list, so loops over the list miss
 * it and FindTab has to answer it separately. The current tab is a plain pointer that owns
 * nothing, which is why it is cleared before the tabs are deleted. Idle passes also drive the
 * auto-hide, which puts the bar back to mode 0 once its delay has run out.
 */
#include "brevant/frame/topbar.h"

#include "brevant/core/tabprefetch.h"
#include "brevant/frame/hometab.h"
#include "brevant/frame/mainmenutab.h"
#include "brevant/frame/menupanel.h"
#include "brevant/frame/tabclasses.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/weatherindicator.h"
#include "brevant/frame/webtab.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/theme.h"
#include "common/qmserver.h"
#include "platform/clock.h"

CTopBar::CTopBar(CMainWnd* mainWnd, const CQMRect& rect) : CQMWindow(mainWnd, rect, kKindPlain) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pWebTab = std::make_unique<CWebTab>();
    m_nFontSize = CTheme::CurrentMetric(4);
    m_pBarPanel = new CScrollPanel(this, {0, 0, m_width, Height()});
    AddChild(m_pBarPanel);
    m_pTabPanel = m_pBarPanel;
    m_dwAutoHideStart = platform::TickCount();
    m_pIndicator = std::make_unique<CWeatherIndicator>(this);
}

CTopBar::~CTopBar() {
    // The panels show tabs and reach back to the bar: they go first, out of the popup.
    CloseMenus();
    ShowTabStrip(0);
    // The bar panel is deleted with the children unless the strip took its place.
    if (!IsListed(m_pBarPanel)) delete m_pBarPanel;
    m_pIndicator.reset();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // The list holds plain pointers and frees nothing by itself.
    DeleteTabs();
}

int CTopBar::Height() { return GetTopBarHeight(); }

// Without a main window the answer is 0; a window 600 pixels high gives 30 unless the strip is
// tall.
int CTopBar::StripExtraHeight() {
    if (g_pTheme && (g_pTheme->GetFlags() & kThemeTallStrip)) return Height();
    return g_pMainWnd ? g_pMainWnd->GetHeight() / 20 : 0;
}

int CTopBar::BarOffset() const {
    return ThemeHasTabStrip() && m_nBarMode == 1 ? StripExtraHeight() : 0;
}

CMainTab* CTopBar::FindTab(int type) const {
    if (type == kTypeWeb) return m_pWebTab.get();
    for (int i = 0; i < GetTabCount(); ++i)
        if (CMainTab* tab = GetTabAt(i); tab->GetType() == type) return tab;
    return nullptr;
}

int CTopBar::IndexOfTab(const CMainTab* tab) const {
    for (int i = 0; i < GetTabCount(); ++i)
        if (GetTabAt(i) == tab) return i;
    return -1;
}

int CTopBar::AddTab(CTabPrefetch* descriptor) {
    CMainTab* tab = MakeTab(descriptor->GetKind(), descriptor->GetFirstQuery(), descriptor->GetSecondQuery());
    tab->SetName(descriptor->GetName());
    m_tabs.AddTail(tab);
    return 1;
}

// Leaves no current tab; the caller has to choose one with SetCurrentTab.
void CTopBar::ResetTabs() {
    DeleteTabs();
    m_tabs.AddTail(new CHomeTab(nullptr));
}

// The order matters: the menu panels show tabs, and the main menu tab is built over m_tabs, so
// both go before the list is emptied. The web tab survives.
void CTopBar::DeleteTabs() {
    CloseMenus();
    m_pCurrentTab = nullptr;
    m_pMainMenuTab.reset();
    while (!m_tabs.IsEmpty()) delete static_cast<CMainTab*>(m_tabs.RemoveHead());
}

CMainTab* CTopBar::GetTabAt(int index) const {
    if (index < 0 || index >= m_tabs.GetCount()) return nullptr;
    return static_cast<CMainTab*>(m_tabs.GetAt(m_tabs.FindIndex(index)));
}

void CTopBar::SetCurrentTab(CMainTab* tab) {
    if (!tab) return;
    // Resets the item even when the tab is already current, so an item index has to be set after
    // this call, not before.
    tab->SetCurrentItemIndex(-1);
    // Choosing the current tab again releases nothing, though it still gets OnActivate(1) below.
    if (m_pCurrentTab && m_pCurrentTab != tab) {
        m_pCurrentTab->ReleaseItemImages();
        m_pCurrentTab->ReleasePages(nullptr);
        m_pCurrentTab->OnActivate(0);
    }
    m_pCurrentTab = tab;
    tab->OnActivate(1);
}

int CTopBar::HasOverlayPage() const {
    auto* main = static_cast<CMainWnd*>(GetParent());
    auto* page = dynamic_cast<CPageWnd*>(main->GetCurrentPage());
    // A current page that is no CPageWnd does not count as an overlay.
    if (!page) return 0;
    if (!m_pCurrentTab || !m_pCurrentTab->HoldsPage(page)) return 1;
    return m_pItemMenuPanel != nullptr;
}

// Empties what the bar displays, not the list of tabs; DeleteTabs does that.
void CTopBar::ClearTabs() {
    m_pBarPanel->ResetEdges();
    m_pBarPanel->DestroyChildren();
}

void CTopBar::OnDeactivate() {
    // Leaves the web tab first, so the tabs are told only after the switch to Home was requested.
    if (m_pCurrentTab && m_pCurrentTab->GetType() == kTypeWeb) SelectTab(CMainTab::kTypeHome, 0, nullptr, 0);
    for (int i = 0; i < GetTabCount(); ++i) GetTabAt(i)->OnViewDeactivated();
}

void CTopBar::Refresh() {
    for (int i = 0; i < GetTabCount(); ++i) GetTabAt(i)->OnViewRefreshed();
}

int CTopBar::OnIdle(int busy) {
    StepAutoHide();
    for (int i = 0; i < GetTabCount(); ++i) GetTabAt(i)->OnFrameIdle();
    return CQMWindow::OnIdle(busy);
}

void CTopBar::StepAutoHide() {
    auto* main = static_cast<CMainWnd*>(GetParent());
    // A delay of 0 keeps the strip down indefinitely. A modal window only postpones hiding: the
    // clock runs on, so the strip may go at the first idle pass after it closes.
    if (m_nBarMode == 0 || m_nAutoHideDelay == 0 || main->GetModalWindow()) return;
    const std::uint32_t now = platform::TickCount();
    std::uint32_t elapsed = now - m_dwAutoHideStart;
    if (now < m_dwAutoHideStart) --elapsed;  // the counter wrapped meanwhile
    // Strictly more than the delay: with 2000 the strip is still down at 2000 ms and goes at 2001.
    if (elapsed > static_cast<std::uint32_t>(m_nAutoHideDelay)) SetBarMode(0);
}

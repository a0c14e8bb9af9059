// The top bar's menus: the main menu (9500) over a tab of all main tabs and the current tab's
// item menu (9501), each a panel opened as the main window's popup under the bar, or, when the
// theme drops the main tabs as a strip, the strip in place of the main menu.
#include <memory>
#include <utility>

#include "brevant/frame/mainmenutab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/menupanel.h"
#include "brevant/frame/tabselectorpanel.h"
#include "brevant/frame/fadingtabstrip.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagewnd.h"
#include "platform/clock.h"

namespace {

// Takes the place of the bar's initial delay of 3000 once the main menu has dropped the strip.
constexpr int kMainMenuDelayMs = 2000;

}  // namespace

// Each member is null before its panel's destructor runs, so code reaching back to the bar from
// there finds no half-deleted panel.
void CTopBar::DeleteMenus() {
    delete std::exchange(m_pMainMenuPanel, nullptr);
    delete std::exchange(m_pItemMenuPanel, nullptr);
}

void CTopBar::CloseMenus() {
    auto* main = static_cast<CMainWnd*>(GetParent());
    for (CMenuPanel* panel : {m_pMainMenuPanel, m_pItemMenuPanel}) {
        if (!panel) continue;
        // Closed here, not picked from: no transition.
        panel->Dismiss();
        // The main window must let go of the panel before DeleteMenus frees it. A popup that is
        // not one of the two menus stays open.
        if (main->GetPopupContent() == panel) main->OpenPopupWindow(nullptr);
    }
    DeleteMenus();
}

int CTopBar::IdleVisibleBar(int busy) {
    // Calls the base class directly, so neither the auto-hide nor the tabs' OnFrameIdle runs on
    // this path.
    if (m_nBarMode == 0) return CQMWindow::OnIdle(busy);
    return m_pTabStrip ? m_pTabStrip->OnIdle(busy) : 0;
}

void CTopBar::OpenMainMenu() {
    auto* main = static_cast<CMainWnd*>(GetParent());
    if (ThemeHasTabStrip() && m_pCurrentTab && m_pCurrentTab->GetItemCount() > 1) {
        OpenItemMenu();
        return;
    }
    // From the web tab the command only asks for Home and opens no menu.
    if (m_pCurrentTab && m_pCurrentTab->GetType() == kTypeWeb) {
        main->SetPendingTab(CMainTab::kTypeHome, 0);
        return;
    }
    main->UpdateScreen();
    if (ThemeHasTabStrip()) {
        CPopupWnd* popup = main->GetPopupContent();
        // Only a foreign popup is closed; an open menu panel of the bar stays under the strip.
        if (popup && popup != m_pMainMenuPanel && popup != m_pItemMenuPanel) main->ClosePopup(1);
        ShowTabStrip(1);
        m_pTabStrip->Show(1, 1);
        m_pTabStrip->GetFadingStrip()->FinishGlide();
        SetBarMode(1);
        m_dwAutoHideStart = platform::TickCount();
        // While the item menu is open the delay is 0, which StepAutoHide takes as no hiding at
        // all.
        m_nAutoHideDelay = m_pItemMenuPanel ? 0 : kMainMenuDelayMs;
        return;
    }
    const CMenuOrigin origin = CMenuOrigin::Of(main->GetCurrentPage());
    std::unique_ptr<CDIBDC> screenshot;
    if (m_pItemMenuPanel) {
        // Taken before CloseMenus, while the item menu is still open.
        screenshot = main->CaptureScreen();
        CloseMenus();
    }
    // With the main menu already open, the command goes to its panel instead of building a second
    // one. After the branch above the pointer is null, so this concerns only a main menu open by
    // itself.
    if (m_pMainMenuPanel) {
        m_pMainMenuPanel->SendCommand(kCmdMainMenu);
        return;
    }
    main->ClosePopup(1);
    if (!screenshot) screenshot = main->CaptureScreen();
    // Kept between openings; DeleteTabs drops it together with the list it is built over.
    if (!m_pMainMenuTab) m_pMainMenuTab = std::make_unique<CMainMenuTab>(m_tabs);
    m_pMainMenuTab->SetCurrentItemIndex(IndexOfTab(m_pCurrentTab));
    const int top = Height();
    // The panel fills the window below the bar: with a height of 600 and a bar of 60 it starts at
    // 60 and is 540 high. The screenshot still belongs to this function and is freed on return.
    m_pMainMenuPanel = new CMenuPanel(main, {0, top, main->GetWidth(), main->GetHeight() - top}, this,
                                      m_pMainMenuTab.get(), screenshot.get(), origin);
    main->OpenPopupWindow(m_pMainMenuPanel);
    main->InvalidateWindow(m_pMainMenuPanel);
}

void CTopBar::OpenItemMenu() {
    auto* main = static_cast<CMainWnd*>(GetParent());
    main->UpdateScreen();
    const CMenuOrigin origin = CMenuOrigin::Of(main->GetCurrentPage());
    // Captured before the page hears of the menu and before the main menu closes, so neither step
    // affects the picture.
    std::unique_ptr<CDIBDC> screenshot = main->CaptureScreen();
    if (auto* page = dynamic_cast<CPageWnd*>(main->GetCurrentPage())) page->OnItemMenu();
    if (m_pMainMenuPanel) CloseMenus();
    if (ThemeHasTabStrip()) {
        ShowTabStrip(1);
        m_nBarMode = 1;
        m_pTabStrip->Show(1, 1);
        // Only a strip that is not yet a child is put in place and held down with delay 0; one
        // already there keeps its delay.
        if (!IsListed(m_pTabStrip)) {
            ShowBarChild(1);
            m_nAutoHideDelay = 0;
            m_dwAutoHideStart = platform::TickCount();
        }
        main->InvalidateWindow(this);
    }
    // Without a current tab the strip may have dropped by now, but no panel follows.
    if (!m_pCurrentTab) return;
    if (m_pItemMenuPanel) {
        m_pItemMenuPanel->SendCommand(kCmdItemMenu);
        return;
    }
    main->ClosePopup(0);
    // BarOffset depends on m_nBarMode, so the mode must be set above first. With a bar of 60 and a
    // strip of 30 the panel starts at 90, clear of the strip.
    const int top = Height() + BarOffset();
    m_pItemMenuPanel = new CMenuPanel(main, {0, top, main->GetWidth(), main->GetHeight() - top}, this,
                                      m_pCurrentTab, screenshot.get(), origin);
    main->OpenPopupWindow(m_pItemMenuPanel);
    main->InvalidateWindow(m_pItemMenuPanel);
}

#include "brevant/frame/menupanel.h"

#include <algorithm>

#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabpage.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabview.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kTitleInset = 2;
constexpr int kTitleFormat = 0x12;
constexpr int kIconWidthPercent = 150;
constexpr int kIconSquarePercent = 75;

}  // namespace

CMenuOrigin CMenuOrigin::Of(CQMWindow* page) {
    CMenuOrigin origin;
    auto* shown = dynamic_cast<CPageWnd*>(page);
    if (!shown) return origin;
    origin.right = shown->GetRightReserve();
    origin.bottom = shown->GetBottomReserve();
    origin.rect = shown->GetAnchorRect(0, 0);
    return origin;
}

CMenuPanel::CMenuPanel(CMainWnd* main, const CQMRect& rect, CTopBar* bar, CMainTab* tab, CDIBDC* screenshot,
                       const CMenuOrigin& origin)
    : CPopupWnd(main, rect, u""), m_pTab(tab), m_pBar(bar), m_dwLastActivity(platform::TickCount()) {
    auto* shown = dynamic_cast<CPageWnd*>(main->GetCurrentPage());
    if (shown) shown->Show(0, 0);
    bar->ClearTabs();
    if (shown) shown->DetachBar(bar->GetBarPanel());
    m_pPage = new CMainTabPage(this, {0, 0, m_width, m_height}, tab, 1);
    AddChild(m_pPage);
    m_pPage->SetActive(1);
    m_nFirstItem = tab->GetCurrentItemIndex();
    m_strText = tab->GetAllItemsName();
    BuildTitle();
    CTabView* view = GetTabView();
    if (!view) return;
    view->FadeSelection(100, 0);
    view->FadeScrollBar(0, 0);
    const CQMRect tile = view->GetSelectedTileRect();
    if (screenshot) {
        if (view->GetKind() == CTabView::kVertical)
            RunVerticalOpening(screenshot, tile);
        else
            RunHorizontalOpening(screenshot, origin, tile);
    }
    view->FadeSelection(0, 1);
    view->FadeScrollBar(CTheme::CurrentMetric(29), 1);
    if (CTabItem* first = tab->GetItem(m_nFirstItem)) {
        view->RedrawItem(first);
        view->ScrollItemIntoView(first, 1);
    }
}

CMenuPanel::~CMenuPanel() = default;

CTabView* CMenuPanel::GetTabView() const { return m_pPage ? dynamic_cast<CTabView*>(m_pPage->GetTabView()) : nullptr; }

void CMenuPanel::Paint(CQMDC* dc, int) { CPopupWnd::Paint(dc, 1); }

int CMenuPanel::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) return 0;
    if (CQMWindow::OnPenDown(x, y, keyState)) {
        m_dwLastActivity = platform::TickCount();
        return 1;
    }
    m_nCloseState = kCloseNow;
    return 0;
}

int CMenuPanel::OnPenMove(int x, int y, int keyState) {
    const int handled = CQMWindow::OnPenMove(x, y, keyState);
    if (handled) m_dwLastActivity = platform::TickCount();
    return handled;
}

CQMWindow* CMenuPanel::SendCommand(int id) {
    if (id == kCmdChosen) m_nCloseState = kCloseNow;
    return this;
}

int CMenuPanel::OnIdle(int busy) {
    const int barResult = m_pBar->IdleVisibleBar(busy);
    if (barResult == -1) return -1;
    const int result = CPopupWnd::OnIdle(busy | barResult);
    if (result == -1) return -1;
    CTabView* view = GetTabView();
    const std::uint32_t timeout = m_nCloseState == kOpen ? kIdleTimeoutMs : 0;
    if ((view && view->IsSliding()) || TicksSince(m_dwLastActivity) < timeout) return result;
    if (m_nCloseState == kOpen && view && view->GetPageMode()) {
        m_dwLastActivity = platform::TickCount();
        return result;
    }
    RunCloseTransition();
    m_dwLastActivity = platform::TickCount();
    m_bClosed = true;
    // The top bar deletes the panel on the notice: nothing of it is touched after.
    CTopBar* bar = m_pBar;
    if (g_pMainWnd) {
        g_pMainWnd->OpenPopupWindow(nullptr);
        g_pMainWnd->InvalidateRect({0, 0, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight()}, 0);
    }
    bar->BroadcastCommand(CMainWnd::kCommandPopupClosed);
    return -1;
}

bool CMenuPanel::PlayCloseEffect() {
    if (!m_bClosed) RunCloseTransition();
    m_bClosed = true;
    return true;
}

void CMenuPanel::RunCloseTransition() {
    m_bClosed = true;
    CTabView* view = GetTabView();
    if (!view) {
        m_pBar->OpenTabItem(this, nullptr, nullptr);
        return;
    }
    const CQMRect tile = view->GetSelectedTileRect();
    view->HideScrollBar();
    view->FadeSelection(100, 0);
    // The picked tile shows highlighted before its page zooms out of it.
    if (std::unique_ptr<CDIBDC> image = RenderPart(tile)) {
        CQMDC screen(g_pMainWnd);
        screen.SetScreenOrigin(0, 0);
        screen.BltFrom(tile.x, tile.y, image.get(), 0, 0, tile.width, tile.height, 0);
    }
    m_pBar->OpenTabItem(this, view, view->GetSelectedItem());
}

std::unique_ptr<CDIBDC> CMenuPanel::RenderPart(const CQMRect& screenRect) {
    if (screenRect.IsEmpty()) return nullptr;
    auto image = std::make_unique<CDIBDC>(screenRect.width, screenRect.height, screenRect.x, screenRect.y, 2, 0);
    image->FillRect(CTheme::CurrentColour(2), 0, 0, screenRect.width, screenRect.height);
    Paint(image.get(), 1);
    return image;
}

void CMenuPanel::FadeInScrollBar() {
    CTabView* view = GetTabView();
    if (!view) return;
    view->FadeScrollBar(0, 0);
    view->FadeScrollBar(kScrollBarFadeLevel, 1);
}

void CMenuPanel::BuildTitle() {
    auto* main = static_cast<CMainWnd*>(GetParent());
    CScrollPanel* panel = m_pBar->GetBarPanel();
    CQMRect band(0, 0, main->GetWidth(), CTopBar::Height());
    band.Inset(kTitleInset, 0);
    const bool itemMenu = m_pTab->GetType() != CMainTab::kTypeMainMenu;
    if (itemMenu) band = main->AddMenuButton(band);
    const int fontSize = CTheme::CurrentMetric(4);
    const int textWidth = g_pFontServer ? g_pFontServer->GetTextExtent(fontSize, m_strText).width : 0;
    int x = main->GetWidth() / 2 - textWidth / 2;
    if (itemMenu && !CTopBar::ThemeHasTabStrip()) {
        const int iconWidth = band.height * kIconWidthPercent / 100;
        x = main->GetWidth() / 2 - (textWidth + iconWidth) / 2;
        const int side = CTopBar::Height() * kIconSquarePercent / 100;
        auto* icon = new CIconView(panel, {x + iconWidth / 2 - side / 2, band.y + band.height / 2 - side / 2, side, side}, 0);
        icon->SetIcon(m_pTab->GetIconName());
        panel->AddChild(icon);
        x += iconWidth;
    }
    auto* label = new CTextLabel(panel, {x, band.y, textWidth, band.height}, CTextLabel::Title{});
    label->SetText(m_strText, 0, 0);
    label->SetFontSize(fontSize);
    label->SetTextFormat(kTitleFormat);
    panel->AddChild(label);
}

// The top bar's navigation between main tabs and their items.
#include <algorithm>
#include <functional>
#include <memory>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/frame/mainmenutab.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabselectorpanel.h"
#include "brevant/frame/tabslide.h"
#include "brevant/frame/tabview.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webpage.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"
#include "platform/programwindow.h"

namespace {

constexpr int kSlideSpeed = 30000;
constexpr int kSlideAcceleration = 30000;
constexpr int kStripChangeDelayMs = 1500;
constexpr int kStripHideDelayMs = 1000;
constexpr int kFullOpacity = 100;

}  // namespace

std::unique_ptr<CDIBDC> CTopBar::PaintedImage(CMainWnd* main, const CQMRect& rect) {
    auto image = std::make_unique<CDIBDC>(rect.width, rect.height, rect.x, rect.y, 2, 0);
    main->PaintUnderPopup(image.get(), 1);
    return image;
}

// Null, a window that is no CPageWnd and a page without a CTabView all give null, so callers pass
// GetCurrentPage() straight in and test the result.
CTabView* CTopBar::ViewOf(CQMWindow* page) {
    auto* shown = dynamic_cast<CPageWnd*>(page);
    return shown ? dynamic_cast<CTabView*>(shown->GetTabView()) : nullptr;
}

// Makes tab, which must not be null, current together with its default item. The page leaves the
// main window before the old tab releases it, so the window is not left pointing at a released
// page.
void CTopBar::HandOver(CMainTab* tab) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    CMainTab* old = m_pCurrentTab;
    if (old) {
        if (auto* page = dynamic_cast<CPageWnd*>(main->GetCurrentPage())) page->SetActive(0);
        main->SetCurrentPage(nullptr, nullptr, nullptr);
        old->ReleaseItemImages();
        old->ReleasePages(nullptr);
        old->OnActivate(0);
        old->ReleaseOwnPage();
    }
    m_pCurrentTab = tab;
    tab->OnActivate(1);
    tab->SetCurrentItemIndex(tab->GetDefaultIndex());
}

// Switches to an item of a main tab: the old bar and page are captured, the pages swapped, the new
// state painted into pictures, and RunSlide animates between the two. The low two bits of flags
// choose the bar's transition; an index of -1 stands for the tab's default item.
void CTopBar::SelectTab(int tabType, int index, CQMWindow* from, int flags) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    if (ThemeHasTabStrip() && !m_pTabStrip) {
        // Made now so that it is ready to drop; it is not shown.
        ShowTabStrip(1);
        m_pTabStrip->Show(0, 1);
        RemoveChild(m_pTabStrip);
    }
    int transition = flags & 3;
    if (m_nBarMode != 0) transition = 0;
    CMainTab* tab = FindTab(tabType);
    if (!tab) return;
    // With no current tab there is nothing to hand over: the tab becomes current here and the
    // same-tab path below is taken, which returns early if index is already its current item.
    if (!m_pCurrentTab) {
        m_pCurrentTab = tab;
        tab->OnActivate(1);
    }
    int offset = BarOffset();
    SelectStripTab(tab, m_nBarMode == 1);
    // With the strip down, its buttons get the idle calls of RunSlide, so the highlight started
    // just above keeps moving during the slide.
    if (!from && m_nBarMode == 1) from = GetStripButtons();
    int direction = kForward;
    CQMRect area = main->GetPageRect();
    // The old view goes with its page: what the slide needs of it is taken now.
    CTabView* oldView = ViewOf(main->GetCurrentPage());
    const bool oldHasView = oldView != nullptr;
    const int oldFloor = oldView ? oldView->GetFloorY() : 0;
    const int oldFloorY = oldView ? oldView->GetScreenRect().y + oldFloor : 0;
    CQMRect oldArea = area;
    oldArea.Translate(0, offset);
    std::unique_ptr<CDIBDC> oldBar;
    std::unique_ptr<CDIBDC> oldPage;
    if (tab == m_pCurrentTab) {
        if (index == tab->GetCurrentItemIndex()) return;
        oldBar = main->CaptureRect({0, 0, m_width, Height()});
        oldPage = main->CaptureRect(oldArea);
        CloseMenus();
        // Compared before the index is clamped: stepping back from item 0 arrives as -1 and still
        // counts as backward.
        if (index < tab->GetCurrentItemIndex()) direction = kBackward;
        auto* shown = dynamic_cast<CPageWnd*>(main->GetCurrentPage());
        main->SetCurrentPage(nullptr, nullptr, nullptr);
        tab->ReleasePage(shown);
    } else {
        if (ThemeHasTabStrip()) {
            if (m_nBarMode == 0) transition = 1;
            else {
                m_nAutoHideDelay = kStripChangeDelayMs;
                m_dwAutoHideStart = platform::TickCount();
            }
        }
        oldBar = main->CaptureRect({0, 0, m_width, Height()});
        // Moved down by offset, the rectangle would end below the page area. With y 40, height 440
        // and offset 60 it now spans 100 to 480 instead of 540.
        oldArea.height -= offset;
        oldPage = main->CaptureRect(oldArea);
        CloseMenus();
        // Decided before HandOver, which overwrites m_pCurrentTab.
        if (IndexOfTab(tab) < IndexOfTab(m_pCurrentTab)) direction = kBackward;
        HandOver(tab);
    }
    // Brings index into the range -1 to count - 1: of three items 7 becomes 2, and in an empty tab
    // 0 becomes -1. GetPage receives the -1 as it is; the default index replaces it for the calls
    // after that.
    index = std::max(index, -1);
    if (index >= tab->GetItemCount()) index = tab->GetItemCount() - 1;
    CPageWnd* page = tab->GetPage(index, 0);
    if (!page) return;
    if (index == -1) index = tab->GetDefaultIndex();
    tab->SetCurrentItemIndex(index);
    main->SetCurrentPage(page, tab, tab->GetItem(index));
    page->SetRect({area.x, area.y + offset, area.width, page->GetHeight()});
    CTabView* newView = ViewOf(page);
    // Replaces any delay set by the tab change: 0 for a page with a tab view, otherwise 1000 ms
    // counted from this moment.
    m_nAutoHideDelay = newView ? 0 : kStripHideDelayMs;
    m_dwAutoHideStart = platform::TickCount();
    if (newView) newView->FadeSelection(0, 0);

    CTabSlide slide;
    slide.area = area;
    slide.direction = direction;
    // The shaded edge is used where exactly one of the two pages has a view. Between two views the
    // difference of their floors is passed on instead, for example 300 - 280 = 20.
    slide.edge = oldHasView != (newView != nullptr) ? kSlideEdge : 0;
    slide.floorShift = oldHasView && newView ? oldFloor - newView->GetFloorY() : 0;
    slide.oldTop = oldArea.y;
    slide.newTop = area.y;
    slide.barHeight = Height();
    const int bandY = newView ? newView->GetScreenRect().y + newView->GetFloorY() : oldFloorY;
    // Area, direction and edge must be set by now, since SlideInImage reads them. The slide holds
    // plain pointers, so the four pictures stay owned here until RunSlide returns.
    std::unique_ptr<CDIBDC> newPage = SlideInImage(main, slide, bandY, newView != nullptr, offset);
    std::unique_ptr<CDIBDC> newBar = PaintedImage(main, {0, 0, m_width, Height()});
    slide.oldPage = oldPage.get();
    slide.newPage = newPage.get();
    slide.oldBar = oldBar.get();
    slide.newBar = newBar.get();
    RunSlide(slide, from, transition);
    // The browser program draws the page area of the web tab itself.
    if (tab->GetType() == kTypeWeb && CWebPage::IsBrowserWindowPresent()) CWebPage::HandScreenToBrowser(Height());
}

// Paints the new page off screen, widened by the edge on the side that meets the old page: an area
// 800 wide at x 0 with an edge of 20 spans -20 to 800 forward and 0 to 820 backward. Face colour
// and shade go in first because the window tree is painted over them.
std::unique_ptr<CDIBDC> CTopBar::SlideInImage(CMainWnd* main, const CTabSlide& slide, int bandY, bool toView,
                                              int offset) {
    const CQMRect& area = slide.area;
    const bool forward = slide.direction == kForward;
    const CQMRect rect(forward ? area.x - slide.edge : area.x, area.y, area.width + slide.edge, area.height + offset);
    auto image = std::make_unique<CDIBDC>(rect.width, rect.height, rect.x, rect.y, 2, 0);
    const COLORREF face = CTheme::CurrentColour(2);
    image->FillRect(face, 0, 0, rect.width, rect.height);
    if (slide.edge && g_pTheme) {
        const int column = forward ? 0 : area.width;
        const int band = g_pTheme->Metric(37);
        const int y = bandY - rect.y;
        image->DrawColorMap(main->GetShadePainter(), column, y, 0, 0, slide.edge, band, kFullOpacity);
        // The band fades out towards the page without a view.
        const bool rising = forward != toView;
        // Forward to a view, rising is false: the face colour starts at 255 beside the old page
        // and drops to 0 beside the new view, where the shade shows fully.
        image->FillRectAlphaRamp({column, y, slide.edge, band}, ToRGB565(face), rising ? 0 : 255, rising ? 255 : 0);
    }
    main->Paint(image.get(), 1);
    return image;
}

void CTopBar::RunSlide(const CTabSlide& slide, CQMWindow* from, int transition) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    CQMDC screen(this);
    screen.SetScreenOrigin(0, 0);
    CNavAccelMove motion(0, slide.Distance(), kSlideAcceleration, kSlideSpeed, 0);
    // Forgets the last position drawn, so that the first frame is not skipped as a repeat of an
    // earlier slide's.
    m_nLastBarSlide = -1;
    const std::function<int(int)> idle = [from](int busy) { return from ? from->OnIdle(busy) : 0; };
    int position = 0;
    while (position < slide.Distance()) {
        if (g_pDisplay) g_pDisplay->WaitForSync(idle, nullptr);
        int next = position;
        if (!motion.Step(&next) || next == position) continue;
        position = next;
        // Pen-down messages that arrive early in the slide are dropped; from kSlideTapGuard on
        // they stay in the queue.
        if (position < kSlideTapGuard) platform::RemoveWindowMessages(main->GetHandle(), platform::kWmPenDown);
        slide.DrawFrame(&screen, position);
        const int progress = position * 1000 / slide.Distance();
        if (transition == kBarFlip)
            DrawBarFlip(&screen, slide.oldBar, slide.newBar, progress);
        else if (transition == kBarSlide)
            DrawBarSlide(&screen, slide.oldBar, slide.newBar, slide.direction, progress);
        if (from) from->OnIdle(0);
    }
    // The strip's own idle passes moved its highlight meanwhile: it is painted again as it is now.
    if (m_nBarMode == 1)
        static_cast<CMainWnd*>(GetParent())->InvalidateWindow(m_pTabStrip);
    else
        screen.BltFrom(0, 0, slide.newBar, 0, 0, slide.newBar->m_width, slide.barHeight, 0);
}

// Opens item, or the current item of the view's tab, and plays the transition that fits the view's
// kind. If there is nothing to change, the page already there is shown again with a rebuilt bar.
int CTopBar::OpenTabItem(CQMWindow*, CQMWindow* view, CTabItem* item) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    auto* tabView = dynamic_cast<CTabView*>(view);
    if (m_nBarMode == 1) {
        m_nBarMode = 0;
        ShowBarChild(0);
    }
    CMainTab* tab = item ? item->GetTab() : tabView ? tabView->GetTab() : nullptr;
    if (tab && tab == m_pMainMenuTab.get()) {
        // The main menu's tiles stand for the main tabs: the tab's highlighted item, or the item
        // it shows when it is the current one.
        tab = item ? GetTabAt(item->GetIndex()) : m_pCurrentTab;
        if (item && tab) item = tab->GetItem(tab == m_pCurrentTab ? tab->GetCurrentItemIndex() : tab->GetHighlightIndex());
    }
    // Taken while the old page is still up, since the tile's place and the old bar are read from
    // it.
    ZoomPictures pictures = TakeZoomPictures(tabView);
    const int index = item ? item->GetIndex() : -1;
    CPageWnd* page = tab ? tab->GetPage(index, 0) : nullptr;
    // A change needs a tab, plus an item or a different tab, and its page must not be the current
    // one already. A null page still counts as a change.
    const bool change = tab && (item || tab != m_pCurrentTab) && (!page || page != main->GetCurrentPage());
    if (tabView) tabView->SetActive(0);
    if (!change) {
        if (auto* shown = dynamic_cast<CPageWnd*>(main->GetCurrentPage())) {
            ClearTabs();
            main->BuildPageBar(shown, m_pCurrentTab, m_pCurrentTab ? m_pCurrentTab->GetItem(m_pCurrentTab->GetCurrentItemIndex()) : nullptr);
            shown->Show(1, 0);
        }
    } else {
        CMainTab* old = m_pCurrentTab;
        main->SetCurrentPage(page, tab, tab->GetItem(index));
        if (tab != m_pCurrentTab) {
            m_pCurrentTab = tab;
            tab->OnActivate(1);
        }
        tab->SetCurrentItemIndex(index);
        // The old tab is emptied after the new page is in place, the reverse of HandOver's order.
        if (old && old != tab) {
            old->ReleaseItemImages();
            old->ReleasePages(nullptr);
            old->OnActivate(0);
        }
    }
    if (pictures.kind == CTabView::kHorizontal)
        RunZoom(pictures);
    else if (pictures.kind == CTabView::kVertical)
        RunVerticalTransition(pictures);
    return 1;
}

void CTopBar::ZoomToItemPage(const CQMRect&, CDIBDC*, CQMWindow* view) {
    auto* tabView = dynamic_cast<CTabView*>(view);
    OpenTabItem(nullptr, view, tabView ? tabView->GetSelectedItem() : nullptr);
}

CQMWindow* CTopBar::SendCommand(int id) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    switch (id) {
        case kCmdPreviousItem:
        case kCmdNextItem:
            if (!m_pCurrentTab) return nullptr;
            main->UpdateScreen();
            // No range check here: SelectTab clamps the index, and previous at item 0 passes -1,
            // which leads to the default item.
            SelectTab(m_pCurrentTab->GetType(), m_pCurrentTab->GetCurrentItemIndex() + (id == kCmdNextItem ? 1 : -1),
                      nullptr, 2);
            return nullptr;
        case kCmdMainMenu: OpenMainMenu(); return nullptr;
        case kCmdItemMenu: OpenItemMenu(); return nullptr;
        case kCmdMenusClosed: DeleteMenus(); return nullptr;
        default: return nullptr;
    }
}

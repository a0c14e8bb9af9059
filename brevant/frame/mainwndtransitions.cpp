// The main window's animated changes: the connecting screen's zoom, the page slide and the
// updater page sliding in.
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/tabletupdatepage.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/connectingwnd.h"
#include "brevant/ui/navgeo.h"

namespace {

constexpr std::uint32_t kOverLower = 8;   // blended over the lower layer
constexpr std::uint32_t kEveryFrame = 4;  // redrawn every frame
constexpr std::uint32_t kUpdaterSlideMs = 500;

CQMRect PlaceOf(const CDIBDC& image) { return {image.m_posX, image.m_posY, image.m_width, image.m_height}; }

}  // namespace

void CMainWnd::ZoomScreens(CDIBDC* leaving, CDIBDC* coming) {
    const CQMRect whole(0, 0, m_width, m_height);
    CQMRect inset = whole;
    inset.Inset(m_width / 8, m_height / 8);
    CAnimationSet set(whole, nullptr, nullptr, whole, 0);
    set.AddMove(leaving, whole, inset, 1, 0, 0, 100, 0)->m_dwFlags = kOverLower;
    set.AddMove(coming, whole, whole, 0, 0, 0, 100, 100)->m_dwFlags = kEveryFrame;
    set.Run();
}

void CMainWnd::ShowConnectingScreen() {
    if (m_pConnectingWnd) return;
    std::unique_ptr<CDIBDC> before = CaptureWindow(this);
    m_pConnectingWnd = std::make_unique<CConnectingWnd>(this, CQMRect(0, 0, m_width, m_height));
    std::unique_ptr<CDIBDC> connecting = m_pConnectingWnd->RenderToImage(2);
    ZoomScreens(before.get(), connecting.get());
}

void CMainWnd::HideConnectingScreen() {
    if (!m_pConnectingWnd) return;
    if (m_nDisplayState == kDisplayOff) {
        m_pConnectingWnd.reset();
        return;
    }
    std::unique_ptr<CDIBDC> connecting = CaptureWindow(this);
    m_pConnectingWnd.reset();
    std::unique_ptr<CDIBDC> after = RenderToImage(2);
    ZoomScreens(connecting.get(), after.get());
}

void CMainWnd::SlidePageTransition(CDIBDC* oldImage, CDIBDC* newImage, CQMWindow* window, int direction) {
    const CQMRect page = GetPageRect();
    m_dirty.Subtract(&page);
    const CQMRect oldPlace = PlaceOf(*oldImage);
    CQMRect newPlace = PlaceOf(*newImage);
    const int top = std::min(oldPlace.y, newPlace.y);
    const int bottom = std::max(oldPlace.y + oldPlace.height, newPlace.y + newPlace.height);
    const CQMRect area(0, top, m_width, bottom - top);
    const int dx = direction == 2 ? -m_width : m_width;
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    set.m_pHookWindow = window;
    CAnimation* leaving = set.AddMoveBy(oldImage, oldPlace, dx / 4, 0, 0, 0, 0);
    leaving->m_dwFlags = kEveryFrame;
    leaving->SetEndValue(0);
    newPlace.Translate(-dx, 0);
    CAnimation* coming = set.AddMoveBy(newImage, newPlace, dx, 0, 1, 0, 0);
    coming->m_dwFlags = kOverLower;
    coming->SetStartValue(0);
    set.Run();
}

void CMainWnd::OpenUpdaterPage() {
    if (m_pUpdaterPage) return;
    m_pUpdaterPage = new CTabletUpdatePage(this, GetPageRect());
    SlideInUpdaterPage(m_pUpdaterPage);
    m_pUpdaterPage->SetActive(1);
}

void CMainWnd::SlideInUpdaterPage(CPageWnd* page) {
    const CQMRect barArea(0, 0, m_width, CTopBar::Height());
    // The bar steps from what it shows now to the new page's bar as the page slides in.
    std::unique_ptr<CDIBDC> oldBar = m_pTopBar ? CaptureRect(barArea) : nullptr;
    if (m_pTopBar) {
        m_pTopBar->ClearTabs();
        m_pTopBar->OnDeactivate();
    }
    if (m_pCurrentPage) {
        DetachCurrentPage();
        RemoveCurrentPage();
    }
    if (m_pTopBar) m_pTopBar->SetRect({0, 0, m_width, m_height});
    AddChild(page);
    BuildPageBar(page, nullptr, nullptr);
    const CQMRect area = page->GetScreenRect();
    auto image = std::make_unique<CDIBDC>(area.width, area.height, area.x, area.y, 0, 0);
    image->SetOriginFromWindow(page);
    page->Paint(image.get(), 1);
    std::unique_ptr<CDIBDC> newBar = m_pTopBar ? CTopBar::PaintedImage(this, barArea) : nullptr;
    CQMDC screen(this);
    screen.SetScreenOrigin(0, 0);
    CNavEased motion(0, m_width, kUpdaterSlideMs);
    int previous = 0;
    while (previous < area.width) {
        int progress = previous;
        if (!motion.Step(&progress)) continue;
        const int step = std::min(progress, area.width) - previous;
        if (step <= 0) continue;
        screen.CopyRectFrom(area.x, area.y, &screen, area.x + step, area.y, area.width - step, area.height, nullptr);
        screen.BltFrom(area.x + area.width - step, area.y, image.get(), previous, 0, step, area.height, 0);
        previous += step;
        if (m_pTopBar) m_pTopBar->DrawPageSlideBar(oldBar.get(), newBar.get(), previous * 1000 / area.width, 2, 0);
    }
}

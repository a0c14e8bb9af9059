// The menu's opening out of the page that was shown, from the screenshot taken before and the
// panel's own rendering, each played to its end before the panel's constructor returns.
#include <memory>
#include <vector>

#include "brevant/frame/groupstrip.h"
#include "brevant/frame/maintabpage.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/menupanel.h"
#include "brevant/frame/tabview.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/transition.h"

namespace {

constexpr int kBackLayer = 0;
constexpr int kPartLayer = 1;
constexpr int kAsideLayer = 2;
constexpr int kBandLayer = 3;
constexpr int kOpaque = 100;

CQMRect Moved(CQMRect rect, int dx, int dy) {
    rect.Translate(dx, dy);
    return rect;
}

}  // namespace

void CMenuPanel::AddBarBands(CAnimationSet& set, CDIBDC* screenshot, CDIBDC* band, bool fade) {
    const int width = band->m_width;
    const int reach = band->m_height;
    const int barHeight = CTopBar::Height();
    // The old bar sinks away fading (horizontal) or rises out (vertical) as the new one comes down.
    const CQMRect oldBand(0, 0, width, barHeight);
    CAnimation* leaving = fade ? set.AddAnimation(screenshot, oldBand, Moved(oldBand, 0, reach), kBandLayer, 0, 0,
                                                  width, barHeight, kOpaque, 0)
                               : set.AddAnimation(screenshot, oldBand, Moved(oldBand, 0, -barHeight), kBandLayer, 0,
                                                  0, width, barHeight, kOpaque, kOpaque);
    if (fade) leaving->m_dwFlags |= CAnimation::kBlendOverLower;
    const CQMRect place(0, 0, width, reach);
    set.AddMove(band, Moved(place, 0, -reach), place, kBandLayer, 0, 0, kOpaque, kOpaque);
}

void CMenuPanel::RunHorizontalOpening(CDIBDC* screenshot, const CMenuOrigin& origin, const CQMRect& tile) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    const int width = main->GetWidth();
    const int height = main->GetHeight();
    const CQMRect screen(0, 0, width, height);
    const CQMRect page = GetScreenRect();
    const int reach = CTopBar::Height() + m_pBar->BarOffset();
    CTabView* view = GetTabView();

    // What no picture covers shows the face with the shade band at the floor line of the tiles.
    CDIBDC background(width, height, 0, 0, 2, 0);
    background.FillRect(CTheme::CurrentColour(2), 0, 0, width, height);
    background.DrawColorMap(main->GetShadePainter(), 0, view->ToScreenY(view->GetFloorY()), 0, 0, width,
                            CTheme::CurrentMetric(37), kOpaque);

    // The page's parts left of the tile and from the tile on, without the group strip, which has
    // a picture of its own.
    CGroupStrip* strip = m_pPage->GetGroupStrip();
    if (strip) strip->Show(0, 1);
    const CQMRect leftRect(page.x, page.y, tile.x - page.x, page.height);
    const CQMRect rightRect(tile.x, page.y, page.Right() + 1 - tile.x, page.height);
    std::unique_ptr<CDIBDC> left = RenderPart(leftRect);
    std::unique_ptr<CDIBDC> right = RenderPart(rightRect);
    std::unique_ptr<CDIBDC> stripImage;
    if (strip) {
        strip->Show(1, 1);
        stripImage = RenderPart(strip->GetScreenRect());
    }
    std::unique_ptr<CDIBDC> band = CTopBar::PaintedImage(main, {0, 0, width, reach});

    CAnimationSet set(screen, &background, nullptr, screen, 0);
    // The old page (or the control that asked for the menu) shrinks into the tile.
    const CQMRect shrinking = origin.rect ? *origin.rect : page;
    set.AddAnimation(screenshot, shrinking, tile, kBackLayer, shrinking.x, shrinking.y, shrinking.width,
                     shrinking.height, kOpaque, kOpaque);
    if (left) set.AddMoveBy(left.get(), Moved(leftRect, -leftRect.width, 0), leftRect.width, 0, kPartLayer, 0, 0);
    if (right)
        set.AddMoveBy(right.get(), Moved(rightRect, rightRect.width, 0), -rightRect.width, 0, kPartLayer, 0, 0);
    if (stripImage) {
        const CQMRect place = strip->GetScreenRect();
        set.AddMoveBy(stripImage.get(), Moved(place, 0, place.height), 0, -place.height, kPartLayer, 0, 0);
    }
    // A side bar of the old page moves out of the way.
    if (origin.right > 0) {
        const CQMRect side(page.Right() + 1 - origin.right, page.y, origin.right, page.height);
        set.AddAnimation(screenshot, side, Moved(side, origin.right, reach), kAsideLayer, side.x, side.y, side.width,
                         side.height, kOpaque, kOpaque);
    } else if (origin.bottom > 0) {
        const CQMRect side(page.x, page.Bottom() + 1 - origin.bottom, page.width, origin.bottom);
        set.AddAnimation(screenshot, side, Moved(side, 0, origin.bottom), kAsideLayer, side.x, side.y, side.width,
                         side.height, kOpaque, kOpaque);
    }
    AddBarBands(set, screenshot, band.get(), true);
    set.Run();
}

void CMenuPanel::RunVerticalOpening(CDIBDC* screenshot, const CQMRect& tile) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    const CQMRect screen(0, 0, main->GetWidth(), main->GetHeight());
    const CQMRect page = GetScreenRect();
    std::unique_ptr<CDIBDC> rendering = RenderPart(page);
    std::unique_ptr<CDIBDC> band = CTopBar::PaintedImage(main, {0, 0, screen.width, CTopBar::Height() + m_pBar->BarOffset()});
    CDIBDC item(tile.width, tile.height, tile.x, tile.y, 2, 0);
    item.BltFrom(0, 0, screenshot, tile.x - screenshot->m_posX, tile.y - screenshot->m_posY, tile.width, tile.height, 0);

    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    // The old look in the item window grows into the page; the rest of the page comes in around it.
    set.Add(new CStretchAnimation(&set, &item, rendering.get(), tile, page, nullptr, nullptr));
    CRectList pieces;
    pieces.AddRect(&page);
    pieces.Subtract(&tile);
    for (int i = 0; i < pieces.count; ++i) {
        const CQMRect piece = pieces.RectAtIndex(i);
        set.AddAnimation(rendering.get(), CScrollPanel::PushedAside(piece, tile), piece, kBackLayer, piece.x - page.x,
                         piece.y - page.y, piece.width, piece.height, kOpaque, kOpaque);
    }
    if (CGroupStrip* strip = m_pPage->GetGroupStrip()) {
        const CQMRect place = strip->GetScreenRect();
        set.AddAnimation(rendering.get(), Moved(place, 0, screen.height - place.y), place, kPartLayer,
                         place.x - page.x, place.y - page.y, place.width, place.height, kOpaque, kOpaque);
    }
    AddBarBands(set, screenshot, band.get(), false);
    set.Run();
}

// The transitions of OpenTabItem: the new page zooms out of the tapped tile while the rest of
// the row parts to both sides and the new bar fades in as the old one rises; from a vertical
// view the page stretches out of the item window, the rest of the old page pushed aside.
#include <memory>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabview.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/scrollpanel.h"

namespace {

constexpr std::uint32_t kFadeInOverBar = CAnimation::kOverBackground | CAnimation::kBlendOverLower;

}  // namespace

CTopBar::ZoomPictures CTopBar::TakeZoomPictures(CTabView* view) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    ZoomPictures pictures;
    if (!view) return pictures;
    pictures.kind = view->GetKind();
    pictures.barRect = {0, 0, m_width, Height() + BarOffset()};
    if (pictures.kind == CTabView::kVertical) {
        pictures.screen = main->CaptureRect(main->GetPageRect());
        pictures.tile = view->GetSelectedTileRect();
        return pictures;
    }
    pictures.oldBar = main->CaptureRect(pictures.barRect);
    pictures.tile = view->GetSelectedTileRect();
    const int rows = pictures.tile.height + view->GetReflectionHeight() + 1;
    pictures.leftRect = {0, pictures.tile.y, pictures.tile.x, rows};
    pictures.rightRect = {pictures.tile.x + pictures.tile.width, pictures.tile.y,
                          m_width - pictures.tile.x - pictures.tile.width, rows};
    if (!pictures.leftRect.IsEmpty()) pictures.left = main->CaptureRect(pictures.leftRect);
    if (!pictures.rightRect.IsEmpty()) pictures.right = main->CaptureRect(pictures.rightRect);
    return pictures;
}

void CTopBar::RunZoom(const ZoomPictures& pictures) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    const CQMRect screen(0, 0, m_width, main->GetHeight());
    const CQMRect pageArea = main->GetPageRect();
    std::unique_ptr<CDIBDC> page = PaintedImage(main, pageArea);
    std::unique_ptr<CDIBDC> bar = PaintedImage(main, pictures.barRect);
    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    if (pictures.left) set.AddMoveBy(pictures.left.get(), pictures.leftRect, -pictures.leftRect.width, 0, 0, 0, 0);
    if (pictures.right) set.AddMoveBy(pictures.right.get(), pictures.rightRect, pictures.rightRect.width, 0, 0, 0, 0);
    set.AddAnimation(page.get(), pictures.tile, pageArea, 1, 0, 0, page->m_width, page->m_height, 100, 100);
    if (pictures.oldBar)
        set.AddMoveBy(pictures.oldBar.get(), pictures.barRect, 0, -pictures.barRect.height, 2, 0, 0);
    CAnimation* arriving = set.AddMove(bar.get(), pictures.barRect, pictures.barRect, 3, 0, 0, 0, 100);
    arriving->m_dwFlags |= kFadeInOverBar;
    set.Run();
    ShowFinal(page.get(), bar.get());
}

void CTopBar::ShowFinal(CDIBDC* page, CDIBDC* bar) {
    // The last frame of a set need not lie exactly on its end: the end itself is put on screen.
    CQMDC dc(this);
    dc.SetScreenOrigin(0, 0);
    for (CDIBDC* image : {page, bar})
        if (image) dc.BltFrom(image->m_posX, image->m_posY, image, 0, 0, image->m_width, image->m_height, 0);
}

void CTopBar::RunVerticalTransition(const ZoomPictures& pictures) {
    auto* main = static_cast<CMainWnd*>(GetParent());
    const CQMRect pageArea = main->GetPageRect();
    std::unique_ptr<CDIBDC> page = PaintedImage(main, pageArea);
    std::unique_ptr<CDIBDC> bar = PaintedImage(main, pictures.barRect);
    if (pictures.screen && page && !pictures.tile.IsEmpty())
        CScrollPanel::StretchUncover(pictures.screen.get(), page.get(), 0, pageArea, pictures.tile, nullptr);
    ShowFinal(page.get(), bar.get());
}

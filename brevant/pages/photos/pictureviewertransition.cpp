// The viewer's zoom between the tapped thumbnail and the full screen: the picture grows out of
// its cell (or shrinks back into it) while the screen around the cell parts in five pieces.
#include <algorithm>

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/pages/photos/pictureslot.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/windowhost.h"

namespace {

CQMRect Centre(const CQMRect& screen) { return {screen.width / 2, screen.height / 2, 1, 1}; }

// A rectangle of the list moved to screen coordinates; an empty one becomes the screen's centre.
CQMRect OnScreen(CQMRect rect, const CPhotoList& list, const CQMRect& screen) {
    if (rect.IsEmpty()) return Centre(screen);
    rect.Translate(list.ToScreenX(0), list.ToScreenY(0));
    return rect;
}

}  // namespace

void CPictureViewer::PlayTransition(int opening) {
    if (g_pDisplay) g_pDisplay->SetFlipping(0);
    if (!opening && m_pList) m_pList->SelectIndex(m_nIndex, 1);
    std::unique_ptr<CDIBDC> image = RenderToImage(0);
    image->MoveToVideoMemory();

    const CQMRect screen(0, 0, m_width, m_height);
    CDIBDC* picture = FullImage(m_pCurrent.get());
    const CQMRect full = picture ? PictureRect(picture, 0) : screen;
    const CQMRect thumb = m_pList ? OnScreen(m_pList->GetSelectedPictureRect(), *m_pList, screen) : Centre(screen);
    const CQMRect cell = m_pList ? OnScreen(m_pList->GetSelectedCellRect(), *m_pList, screen) : thumb;
    if (!opening) {
        m_pPrevious.reset();
        m_pCurrent.reset();
        m_pNext.reset();
    }

    // The screen under the viewer: the page, scrolled to the thumbnail when closing.
    Show(0, 1);
    std::unique_ptr<CDIBDC> snapshot = g_pMainWnd ? g_pMainWnd->RenderToImage(0) : RenderToImage(0);
    Show(1, 1);
    snapshot->MoveToVideoMemory();

    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    set.m_pHookWindow = m_pTransitionHook;
    CAnimation* zoom = opening ? set.AddAnimation(image.get(), thumb, screen, 1, full.x, full.y, full.width, full.height, 100, 100)
                               : set.AddAnimation(image.get(), screen, thumb, 1, 0, 0, m_width, m_height, 100, 100);
    if (opening)
        zoom->SetSourceTo(screen);
    else
        zoom->SetSourceTo(full);

    const int bar = std::min(CTopBar::Height(), m_height);
    const int top = std::max(cell.y, bar);
    const int below = std::min(cell.y + cell.height, m_height);
    const int right = std::min(cell.x + cell.width, m_width);
    const auto piece = [&](const CQMRect& rest, int dx, int dy) {
        if (rest.IsEmpty()) return;
        CQMRect away = rest;
        away.Translate(dx, dy);
        if (opening)
            set.AddAnimation(snapshot.get(), rest, away, 0, rest.x, rest.y, rest.width, rest.height, 100, 100);
        else
            set.AddAnimation(snapshot.get(), away, rest, 0, rest.x, rest.y, rest.width, rest.height, 100, 100);
    };
    piece({0, 0, m_width, bar}, 0, -top);
    piece({0, bar, cell.x, m_height - bar}, -cell.x, 0);
    piece({right, bar, m_width - right, m_height - bar}, m_width - right, 0);
    piece({cell.x, bar, cell.width, top - bar}, 0, -top);
    piece({cell.x, below, cell.width, m_height - below}, 0, m_height - below);
    set.Run();
}

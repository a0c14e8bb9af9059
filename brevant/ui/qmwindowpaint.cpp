// Painting and invalidation of the window tree.
#include <algorithm>
#include <cstdlib>

#include "brevant/core/gcudisplay.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"

namespace {

// Painting runs down the tree, parent before children and earlier siblings before later ones,
// while requests for a background climb the parents until a window paints it or a colour is used
// instead. Invalidation only hands the window to the main window; PaintNow and EraseUnder instead
// compose an off-screen image and copy it to the screen in one step. The screen origin of the dc
// is shared by the whole walk, so code that lends the dc to other windows sets the origin again
// afterwards.
bool HasDisplaySurfaces() { return g_pDisplay && g_pDisplay->GetDirectDraw(); }

}  // namespace

// Without a clip rectangle everything counts as visible. The comparisons include the edges, so a
// window that just touches the clip is still painted.
int CQMWindow::IsVisibleIn(CQMDC* dc) const {
    if (!dc) return 0;
    const CQMRect* clip = dc->GetClipRect();
    if (!clip) return 1;
    return ToScreenX(m_width) >= clip->x && ToScreenY(m_height) >= clip->y && ToScreenX(0) <= clip->Right() &&
           ToScreenY(0) <= clip->Bottom();
}

void CQMWindow::Invalidate() {
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

void CQMWindow::InvalidateIfOnScreen() {
    if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

void CQMWindow::InvalidateIfNoPopup() {
    if (m_bShown && g_pMainWnd && !g_pMainWnd->IsWindowBlocked(nullptr)) g_pMainWnd->InvalidateWindow(this);
}

void CQMWindow::Paint(CQMDC* dc, int erase) {
    if (!m_bShown || !IsVisibleIn(dc)) return;
    const int left = ToScreenX(0);
    const int top = ToScreenY(0);
    // A postponed redraw is settled only when this pass covers the whole window; a clip that cuts
    // off even one column leaves the flag set for a later paint.
    if (m_bPendingRedraw) {
        const CQMRect* clip = dc->GetClipRect();
        if (!clip || (clip->x <= left && clip->Right() >= ToScreenX(m_width - 1) && clip->y <= top &&
                      clip->Bottom() >= ToScreenY(m_height - 1)))
            m_bPendingRedraw = 0;
    }
    dc->SetScreenOrigin(left, top);
    if (erase) PaintBackground(dc);
    Draw(dc);
    m_bDrawn = 1;
    // Children get erase 0 because they draw over the pixels this window has just laid down;
    // erasing would repeat the background for each of them.
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->Paint(dc, 0);
    // The children have moved the origin to their own corners.
    dc->SetScreenOrigin(left, top);
}

void CQMWindow::Draw(CQMDC*) { m_bDrawn = 1; }

void CQMWindow::PaintWindowsAbove(CQMDC* dc) const {
    const CQMRect mine = GetScreenRect();
    // Starts with this window's later siblings, then those of each ancestor. Higher levels come
    // last because they lie on top of the lower ones.
    for (const CQMWindow* level = this; level->m_pParent; level = level->m_pParent)
        for (CQMWindow* above = level->m_pNextSibling; above; above = above->m_pNextSibling)
            if (above->m_bShown && above->IntersectsScreenRect(mine.x, mine.y, mine.Right(), mine.Bottom()))
                above->Paint(dc, 0);
    dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
}

void CQMWindow::PaintBackground(CQMDC* dc) {
    // The parent is asked, not this window, since a window that is its own backdrop would
    // otherwise paint itself as its background.
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    if (!backdrop) {
        dc->FillRect(m_backColor, 0, 0, m_width, m_height);
        return;
    }
    if (!backdrop->PaintChildBackground(dc, this, 0, 0, m_width, m_height))
        dc->FillRect(backdrop->GetFaceColor(), 0, 0, m_width, m_height);
}

// The child and its rectangle go up unchanged, so x and y stay in the child's coordinates. The
// base paints nothing itself: the climb ends with 0 at the root or at a window with its own
// background, unless an override paints.
int CQMWindow::PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) {
    if (m_pParent && !m_bOwnBackground) return m_pParent->PaintChildBackground(dc, child, x, y, width, height);
    return 0;
}

// The first answer is kept, even a null one, so the parent must be set before the first call; a
// later SetParent does not change it.
CQMWindow* CQMWindow::GetBackdrop() {
    if (!m_bBackdropResolved) {
        m_pBackdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
        m_bBackdropResolved = true;
    }
    return m_pBackdrop;
}

void CQMWindow::PaintNow(int flag) {
    if (!m_bShown || m_nOpacity <= 0 || m_width <= 0 || m_height <= 0) return;
    const CQMRect place = GetScreenRect();
    CDIBDC image(m_width, m_height, place.x, place.y, 0, flag ? 0x20 : 0);
    Paint(&image, 1);
    // The overlay goes in after the window and its children, as it must lie over them, and before
    // the copy, so the screen never shows the window without it.
    if (CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr)
        if (backdrop->CoversWithOverlay(this)) backdrop->DrawOverlay(&image);
    CQMDC screen(this);
    CopyImageToScreen(screen, image, place);
}

CQMWindow* CQMWindow::GetBackgroundOwner() {
    if (m_bOwnBackground) return this;
    return m_pParent ? m_pParent->GetBackgroundOwner() : nullptr;
}

std::unique_ptr<CDIBDC> CQMWindow::RenderAt(int mode, const CQMRect& r, bool clearFirst) {
    // Mode 2 falls back to an ordinary image when there is no DirectDraw.
    const bool toDisplay = mode == 2 && HasDisplaySurfaces();
    auto image = std::make_unique<CDIBDC>(r.width, r.height, r.x, r.y, 0, 0);
    if (clearFirst && !toDisplay) image->FillRect(g_pTheme ? g_pTheme->Colour(2) : 0, 0, 0, r.width, r.height);
    // Either the fill above or the window's own background prepares the image, not both: erasing
    // here would paint over the fill.
    Paint(image.get(), clearFirst && !toDisplay ? 0 : 1);
    if (!toDisplay) return image;
    auto inDisplay = std::make_unique<CDIBDC>(r.width, r.height, r.x, r.y, 2, 0);
    inDisplay->BltFrom(0, 0, image.get(), 0, 0, r.width, r.height, 0);
    return inDisplay;
}

std::unique_ptr<CDIBDC> CQMWindow::RenderRectToImage(int mode, const CQMRect& screenRect) {
    return RenderAt(mode, screenRect, false);
}

std::unique_ptr<CDIBDC> CQMWindow::RenderToImage(int mode) { return RenderAt(mode, GetScreenRect(), false); }

std::unique_ptr<CDIBDC> CQMWindow::RenderToImageOver(int mode, CQMWindow* window) {
    if (!window) return RenderToImage(mode);
    const CQMRect mine = GetScreenRect();
    const CQMRect over = window->GetScreenRect();
    if (!mine.IsInside(&over)) return RenderToImage(mode);
    return RenderAt(mode, over, true);
}

void CQMWindow::EraseRect(CQMDC* dc, int x, int y, int w, int h, CQMWindow* source) {
    if (source && source->PaintChildBackground(dc, this, x, y, w, h)) return;
    FillBack(dc, x, y, w, h);
}

void CQMWindow::EraseRectWith(CQMDC* dc, int x, int y, int w, int h, CQMWindow* window) {
    if (!window) {
        FillBack(dc, x, y, w, h);
        return;
    }
    const CQMPoint origin = dc->GetScreenOrigin();
    // A copy, so that putting the clip back does not depend on the old pointer outliving
    // SetClipRect.
    std::unique_ptr<CQMRect> clip(dc->GetClipRect() ? new CQMRect(*dc->GetClipRect()) : nullptr);
    dc->SetClipRect(nullptr);
    // With the origin at (x, y) of this window, the other window's Draw puts its own top left
    // corner there. The size w by h matters only for the plain fill above.
    dc->SetScreenOrigin(ToScreenX(x), ToScreenY(y));
    window->Draw(dc);
    dc->SetClipRect(clip.get());
    dc->SetScreenOrigin(origin.x, origin.y);
}

void CQMWindow::EraseUnder(CQMWindow* child) {
    if (!child) {
        QMAssert("qmwindow", 488, 1);
        return;
    }
    if (!m_bShown) return;
    const CQMRect place = child->GetScreenRect();
    CDIBDC image(place.width, place.height, place.x, place.y, 0, 0);
    // The image covers the child's place, but EraseRect works in this window's coordinates. With
    // this window at screen x 100 and the child at 130, the erase starts at x 30.
    image.SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    EraseRect(&image, place.x - ToScreenX(0), place.y - ToScreenY(0), place.width, place.height, GetBackdrop());
    CQMDC screen(this);
    CopyImageToScreen(screen, image, place);
}

void CQMWindow::SlideContents(int distance, std::uint32_t duration, CDIBDC* image, int leftMargin, int rightMargin,
                              int top, int bottom, CQMWindow* progressWindow) {
    leftMargin = std::clamp(leftMargin, 0, m_width);
    rightMargin = std::clamp(rightMargin, 0, m_width);
    // Only this band moves; the margins and the rows outside top and bottom stay still.
    const int bandWidth = m_width - (leftMargin + rightMargin);
    const int bandTop = ToScreenY(top);
    const int bandHeight = m_height - top - bottom;
    const int left = ToScreenX(0);
    CQMDC screen(this);
    const std::uint32_t start = platform::TickCount();
    const std::uint64_t d = static_cast<std::uint64_t>(std::abs(distance));
    // Scaled so that the slide covers half the distance in half the time, in whole numbers. For
    // 100 pixels in 200 ms k is 1000: at 50 ms the target is 12, at 100 ms 50 and at 150 ms 88.
    const std::uint64_t k = duration ? d * 400000 / (static_cast<std::uint64_t>(duration) * duration) : 0;
    std::uint64_t moved = 0;
    while (moved < d) {
        const std::uint64_t t = TicksSince(start);
        std::uint64_t target = d;  // a slide without time, or past its time, is at its end
        if (t < duration / 2)
            target = t * t * k / 200000;
        else if (t < duration)
            target = d - std::min(d, (duration - t) * (duration - t) * k / 200000);
        // A target below moved (compared unsigned) is past the end: jump there.
        const int step = static_cast<int>(std::min(target >= moved ? target - moved : d - moved, d - moved));
        if (step == 0) {
            // No whole pixel is due yet. The time goes to the progress window's idle work, and the
            // thread sleeps only when that reports nothing done.
            if (!progressWindow || !progressWindow->OnIdle(0)) platform::Sleep(1);
            continue;
        }
        const int kept = bandWidth - step;
        if (distance <= 0) {
            // Moving left uncovers a strip at the right end, filled with the next image columns.
            // With width 200, no margins, 30 moved and a step of 10, columns 30 to 39 land at 190
            // to 199.
            MoveOnScreen(screen, {left + leftMargin + step, bandTop, kept, bandHeight}, left + leftMargin, bandTop);
            if (image)
                CopyImageToScreen(screen, *image, leftMargin + static_cast<int>(moved), top,
                                  {left + m_width - step - rightMargin, bandTop, step, bandHeight});
        } else {
            // Moving right takes the image from its right end backwards: with the same numbers and
            // an image 200 wide, columns 160 to 169 land at 0 to 9.
            MoveOnScreen(screen, {left + leftMargin, bandTop, kept, bandHeight}, left + leftMargin + step, bandTop);
            if (image)
                CopyImageToScreen(screen, *image, image->m_width - step - static_cast<int>(moved) - rightMargin, top,
                                  {left + leftMargin, bandTop, step, bandHeight});
        }
        if (progressWindow) progressWindow->OnIdle(0);
        moved += static_cast<std::uint64_t>(step);
    }
}

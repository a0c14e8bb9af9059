/*
 * Draws a scroll bar and keeps its position in step with the window it scrolls. Drags, paging and
 * line commands end in ScrollOwner, which clamps, stores and passes the position on; SetPosition
 * is the way in from outside and does not call the owner. The thumb's edges are valid only after
 * Layout, so drawing, a pen press and each page step call it first. Paging takes its repeats from
 * the timer and its gliding movement from a ramp stepped in OnIdle.
 */
#include "brevant/ui/qmscrollbar.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"

CQMScrollBar::CQMScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindList), m_pOwner(owner), m_dwPressTick(platform::TickCount()) {
    m_nReserved2 = 4;
    m_nCornerRadius = std::min({m_nCornerRadius, m_width / 2, m_height / 3});
}

CQMScrollBar::~CQMScrollBar() {
    // The owner's destructor deletes the bar it still holds, so it must hear that this one is
    // going.
    if (m_pOwner) m_pOwner->DetachScrollBar(this);
}

void CQMScrollBar::SetRect(const CQMRect& rect) {
    const int oldHeight = m_height;
    CQMWindow::SetRect(rect);
    if (m_height != oldHeight) ReleaseImages();
}

void CQMScrollBar::ReleaseImages() {
    m_bDrawn = 0;
    m_pTrackImage.reset();
    m_pThumbImage.reset();
}

void CQMScrollBar::SetRange(int page, int total) {
    m_nPage = page;
    // With a page of 10 and a total of 100 the last position is 90, so 95 comes back to 90;
    // content shorter than a page gives 0.
    if (m_nPosition > total - page) m_nPosition = std::max(total - page, 0);
    m_nTotal = total;
    // The thumb's length follows from page and total, so the cached thumb no longer fits.
    ReleaseImages();
}

// The lower limit is applied last: with a total below the page the upper limit is negative, and
// the result must still be 0.
int CQMScrollBar::Clamp(int position) const { return std::max(std::min(position, m_nTotal - m_nPage), 0); }

// Geometry.

int CQMScrollBar::Layout() {
    m_nTrackLength = m_height;
    if (m_nTotal < 1 || m_height < 1) {
        m_nThumbTop = m_nThumbBottom = 0;
        return 0;
    }
    // The thumb covers the same share of the bar as the page does of the total, at most the whole
    // bar. Computed in double so that the product cannot overflow an int.
    const int computed = std::min(static_cast<int>(static_cast<double>(m_height) * m_nPage / m_nTotal), m_height);
    int thumbLength = computed;
    if (thumbLength < kMinThumb) {
        thumbLength = kMinThumb;
        // The track gives up what the thumb gained, so that the thumb still ends at the bottom.
        // Height 200, page 10 and total 1000 give a length of 2, raised to 40, and a track of 162;
        // position 990 then puts the top at 160 and the bottom at 200.
        m_nTrackLength = m_height + computed - kMinThumb;
    }
    // On a bar lower than the minimum thumb the track can fall below 1, and then there is no
    // thumb.
    if (!HasRange()) {
        m_nThumbTop = m_nThumbBottom = 0;
        return 0;
    }
    m_nThumbTop = static_cast<int>(static_cast<double>(m_nTrackLength) / m_nTotal * m_nPosition);
    m_nThumbBottom = m_nThumbTop + thumbLength;
    return thumbLength;
}

// Drawing.

std::unique_ptr<CAlphaDIBDC> CQMScrollBar::MakeCapsule(int width, int height) {
    auto image = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, 0);
    image->FillRect(0, 0, 0, width, height);
    image->FillAlpha(0);
    image->DrawRoundRect(RGB(255, 255, 255), 0, 0, width, height, (std::min(width, height) - 1) / 2);
    // The outline is found by colour, which is why the ground was filled with black and the
    // outline drawn in white.
    image->SetAlphaExceptColor(0, 255);
    return image;
}

void CQMScrollBar::DrawBar(CQMDC* dc) {
    if (m_width < 1 || m_height < 1) return;
    const int thumbLength = Layout();
    // The cached thumb is not checked against its length here. It relies on SetRange and SetRect
    // releasing the images, and any new code that changes page or total must do the same.
    if (!m_pThumbImage && thumbLength > 0) m_pThumbImage = MakeCapsule(m_width, thumbLength);
    if (m_pTrackImage && m_pTrackImage->m_height != m_height) m_pTrackImage.reset();
    if (!m_pTrackImage) {
        m_pTrackImage = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, 0);
        m_pTrackImage->FillRect(m_backColor, 0, 0, m_width, m_height);
        MakeCapsule(m_width, m_height)->DrawInto(m_pTrackImage.get(), 0, 0, 0, 0, m_width, m_height, 16);
    }
    // The thumb goes onto a copy, so the cached groove stays unmarked and the finished bar reaches
    // the context in one transfer.
    std::unique_ptr<CDIBDC> bar = m_pTrackImage->Clone(-1);
    if (thumbLength > 0 && m_pThumbImage)
        m_pThumbImage->DrawInto(bar.get(), 0, m_nThumbTop, 0, 0, m_width, thumbLength, 16);
    dc->BltFrom(0, 0, bar.get(), 0, 0, m_width, m_height, 0);
    m_bDrawn = 1;
}

void CQMScrollBar::RedrawThumb(int, int, int) { PaintNow(0); }

void CQMScrollBar::DrawToScreen() {
    CQMDC screen(this);
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    if (!backdrop || !backdrop->CoversWithOverlay(this)) {
        DrawBar(&screen);
        return;
    }
    const CQMRect place = GetScreenRect();
    // Under an overlay the bar is put together off screen, so the screen never shows it without
    // the overlay on top.
    CDIBDC image(m_width, m_height, place.x, place.y, 0, 0);
    image.SetOriginFromWindow(this);
    DrawBar(&image);
    backdrop->DrawOverlay(&image);
    CopyImageToScreen(screen, image, place);
}

bool CQMScrollBar::StepFade() {
    if (!m_pFade) return false;
    int value = 0;
    const bool changed = m_pFade->Step(&value);
    // The value has been read by now, so a finished fade can go before the opacity is stored.
    if (m_pFade->IsDone()) m_pFade.reset();
    if (changed) m_nOpacity = value;
    return changed;
}

// Position.

void CQMScrollBar::SetPosition(int position, int redraw) {
    position = Clamp(position);
    // A blocked bar still takes the new position but paints nothing.
    const bool blocked = g_pMainWnd && g_pMainWnd->IsWindowBlocked(this);
    if (position != m_nPosition) {
        const int old = m_nPosition;
        m_nPosition = position;
        if (redraw && !blocked) RedrawThumb(old, position, 0);
    } else if (!blocked && !m_bDrawn && redraw) {
        PaintNow(0);
    }
}

void CQMScrollBar::ScrollOwner(int position) {
    position = Clamp(position);
    if (position == m_nPosition) return;
    const int old = m_nPosition;
    // Stored before the owner is called: if the owner answers by setting this same position on the
    // bar, SetPosition finds nothing changed.
    m_nPosition = position;
    if (!(m_dwOptions & kOwnerRedraws)) RedrawThumb(old, position, 0);
    if (!m_pOwner) return;
    CQMDC dc(m_pOwner);
    m_pOwner->ScrollTo(&dc, position);
}

int CQMScrollBar::OnCommand(int id, int count) {
    if (id == kCommandLineUp) {
        ScrollOwner(m_nPosition - count * m_nLineStep);
        // Answers 1 even at the end of the range, so the command does not climb on to further
        // parents.
        return 1;
    }
    if (id == kCommandLineDown) {
        ScrollOwner(m_nPosition + count * m_nLineStep);
        return 1;
    }
    return 0;
}

// The pen.

void CQMScrollBar::SetReadyBoth(int ready) {
    SetReady(ready);
    if (m_pOwner) m_pOwner->SetReady(ready);
}

int CQMScrollBar::OnPenDown(int x, int y, int keyState) {
    if (!IsShown() || !IsEnabled() || !HitTest(x, y) || (m_dwOptions & kIgnorePen)) return 0;
    const int ly = y - ToScreenY(0);
    if (ly < 0 || ly > m_height) return CQMWindow::OnPenDown(x, y, keyState);
    // Position or range may have changed since the last drawing, and the tests below need the
    // present edges.
    Layout();
    if (ly > 0 && ly < m_nThumbTop) {
        m_nPressedPart = kPartAbove;
    } else if (ly > m_nThumbBottom && ly < m_height) {
        m_nPressedPart = kPartBelow;
    } else if (ly > m_nThumbTop && ly < m_nThumbBottom) {
        m_nPressedPart = kPartThumb;
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        m_nDragStartPosition = m_nPosition;
    }
    if (m_nPressedPart != kPartNone) SetReadyBoth(1);
    m_nPressY = m_nLastY = ly;
    // Must follow the line that stores m_nPressY, because the first page step compares the thumb
    // with it at once.
    if (m_nPressedPart == kPartAbove || m_nPressedPart == kPartBelow) StartPaging();
    return 1;
}

int CQMScrollBar::OnPenMove(int x, int y, int keyState) {
    if (m_nPressedPart != kPartThumb) return 0;
    if (keyState == 0) {
        OnPenUp(x, y, keyState);  // the pen went up unseen
        return 1;
    }
    const int ly = y - ToScreenY(0);
    // Movements of less than two pixels are left to add up, since m_nLastY is not moved.
    if (std::abs(ly - m_nLastY) < 2 || !HasRange()) return 0;
    m_nLastY = ly;
    const float unitsPerPixel = static_cast<float>(m_nTotal) / static_cast<float>(m_nTrackLength);
    // Measured from the start of the drag and not from the last move, so rounding does not build
    // up. With a total of 1000 on a track of 200, 10 pixels down from position 100 lead to 150.
    ScrollOwner(m_nDragStartPosition + static_cast<int>(unitsPerPixel * static_cast<float>(ly - m_nPressY)));
    return 1;
}

int CQMScrollBar::OnPenUp(int x, int y, int keyState) {
    // Stops the repeats, but a ramp already under way is left to finish its page in OnIdle.
    KillTimer();
    if (m_nPressedPart == kPartNone) return CQMWindow::OnPenUp(x, y, keyState);
    SetReadyBoth(0);
    if (m_nPressedPart == kPartThumb) {
        CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
        if ((backdrop && backdrop->CoversWithOverlay(this)) || !(m_dwOptions & kRedrawByInvalidate))
            DrawToScreen();
        else
            Invalidate();
    }
    m_nPressedPart = kPartNone;
    return 1;
}

// Paging.

void CQMScrollBar::StartPaging() {
    m_dwPressTick = platform::TickCount();
    SetTimer(kRepeatMs);
    m_dwTimerTick = m_dwPressTick;
    // The first page moves at once. The timer ticks every 100 ms, but OnTimer ignores ticks until
    // 250 ms after the press, so a short tap moves one page only.
    PageStep();
}

void CQMScrollBar::OnTimer() {
    if (TicksSince(m_dwPressTick) >= kPageMs) PageStep();
}

void CQMScrollBar::PageStep() {
    const bool hadRamp = m_pRamp != nullptr;
    m_pRamp.reset();
    Layout();
    int step = 0;
    if (!HasRange()) {
        KillTimer();
    } else if (m_nPressedPart == kPartAbove) {
        // The thumb has reached the pen, so paging stops instead of running past it.
        if (m_nThumbTop < m_nPressY)
            KillTimer();
        else
            step = m_nLineStep - m_nPage;
    } else if (m_nPressedPart == kPartBelow) {
        if (m_nThumbBottom > m_nPressY)
            KillTimer();
        else
            step = m_nPage - m_nLineStep;
    } else {
        KillTimer();
    }
    if (step == 0) return;
    // The previous glide was not finished: it has been dropped, and the position jumps a whole
    // step from where it had got to.
    if (hadRamp) {
        ScrollOwner(m_nPosition + step);
        return;
    }
    // The owner's own movement would otherwise compete with the ramp for the position.
    if (m_pOwner) m_pOwner->StopFling();
    m_pRamp = std::make_unique<CNavLinear>(m_nPosition, m_nPosition + step, kPageMs);
}

int CQMScrollBar::OnIdle(int busy) {
    busy = CQMWindow::OnIdle(busy);
    if (busy == -1 || !m_pRamp) return busy;
    const int before = m_nPosition;
    int value = 0;
    if (m_pRamp->Step(&value)) ScrollOwner(value);
    if (m_pRamp->IsDone()) m_pRamp.reset();
    // Busy is reported only if the position really moved; a ramp value clamped to the present
    // position does not count.
    return m_nPosition != before ? 1 : busy;
}

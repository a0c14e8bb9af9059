/*
 * Draws a scroll bar in one of two ways. The opaque bar joins a kept groove and a kept thumb in a
 * copy and puts that out in one go; the overlay draws its frame and thumb at the current opacity,
 * and for fades does so over a fresh picture of the parent. UpdateTrack turns page, total and
 * height into the thumb's length and travel, from which both DrawBar and RedrawThumb place it.
 * SetReady starts a fade that OnIdle steps and shows.
 */
#include "brevant/ui/skinscrollbar.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr std::uint32_t kThumbImageFlags = 0x400;
constexpr std::uint32_t kBackdropModes = 0x18;

}  // namespace

CSkinScrollBar::CSkinScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, std::uint32_t options)
    : CQMScrollBar(parent, owner, rect) {
    m_dwOptions = options;
    m_backColor = CTheme::CurrentColour(23);
    m_nOpacity = CTheme::CurrentMetric(29);
    m_nTrackLength = m_height;
}

CSkinScrollBar::~CSkinScrollBar() = default;

COLORREF CSkinScrollBar::ThumbColour(int percent) const {
    return BlendColorPercent(m_backColor, CTheme::CurrentColour(m_pFrame ? 4 : 32), percent);
}

void CSkinScrollBar::SetFrame(int mode, int radius, int edge) {
    // The groove and thumb are shaped to fit the frame, so they go with it and DrawBar makes them
    // again when needed.
    m_pFrame.reset();
    m_pGroove.reset();
    m_pThumb.reset();
    if (mode == kNoFrame) return;
    const std::uint32_t corners = mode == 3 ? 0xC : mode == 2 ? 3 : 0;
    std::uint32_t style = mode == 3 ? 1 : mode == 2 ? 2 : 0;
    if (GetBackdrop()) style |= kBackdropModes;
    const COLORREF face = m_pOwner ? m_pOwner->GetFaceColor() : m_faceColor;
    // Two columns narrower than the bar, because DrawBar has the opaque bar's frame start at x 2:
    // a bar 20 wide gets a frame of 18.
    m_pFrame = std::make_unique<CRoundRect>(m_width - 2, m_height, radius, edge, CTheme::CurrentColour(4), m_backColor,
                                            face, corners, style);
    m_nFrameRadius = radius;
}

// Geometry.

int CSkinScrollBar::UpdateTrack(int* shift) {
    const int minimum = CTheme::CurrentMetric(10);
    // The height taken off is twice the shift, so the thumb keeps the same gap at top and bottom.
    // With a metric of 3 the shift is 7 and the track loses 14.
    const int usable = m_pFrame ? m_height - 4 * CTheme::CurrentMetric(26) - 2 : m_height;
    *shift = m_pFrame ? 2 * CTheme::CurrentMetric(26) + 1 : 0;
    m_nTrackLength = usable;
    // An empty range has no thumb, and the division below needs a total above 0.
    if (m_nTotal < 1) return 0;
    int length = m_nPage * usable / m_nTotal;
    if (length < minimum) {
        // What the thumb gains in length the track loses, so that the last position still ends at
        // the bottom. With 200 usable, a total of 1000, a page of 50 and a minimum of 16, the
        // length goes from 10 to 16 and the track to 194; position 950 then gives top 184 and
        // bottom 200, where an uncut track would give 206.
        m_nTrackLength = usable - minimum + length;
        length = minimum;
    }
    return length;
}

// Drawing.

void CSkinScrollBar::MakeGroove(int inset) {
    m_pGroove = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, 0);
    CQMWindow* backdrop = GetBackdrop();
    EraseRect(m_pGroove.get(), 0, 0, m_width, m_height, backdrop);
    if (!m_pFrame) return;
    if (!backdrop) {
        m_pFrame->DrawFrame(m_pGroove.get(), inset, 0, 1);
        return;
    }
    const COLORREF fill = m_pOwner ? m_pOwner->GetFaceColor() : m_faceColor;
    const int r = std::max(m_nFrameRadius - 1, 0);
    m_pGroove->FillRoundRect(fill, inset + 1, 1, m_width - inset - 2, m_height - 2, r, 0);
    // Squares off the left side of the rounded fill, leaving only its right corners round.
    m_pGroove->FillRect(fill, inset + 1, 1, r, m_height - 2);
    EraseRect(m_pGroove.get(), 0, 0, inset, m_height, backdrop);
    m_pFrame->Draw(m_pGroove.get(), inset, 0);
}

void CSkinScrollBar::MakeThumb(int length, int inset, COLORREF colour) {
    m_pThumb = std::make_unique<CAlphaDIBDC>(m_width, length, 0, 0, kThumbImageFlags);
    m_pThumb->FillRect(m_backColor, 0, 0, m_width, length);
    // Starts wholly transparent, so only the parts given alpha below will show.
    m_pThumb->FillAlpha(0);
    if (!m_pFrame) {
        CQMRect face(0, 0, m_width, length);
        face.Inset(2, 1);
        if (face.width < 1 || face.height < 1) return;
        // Percent to a byte: 40 becomes 102.
        m_pThumb->FillAlphaRect(face, static_cast<std::uint8_t>(std::clamp(m_nOpacity, 0, 100) * 255 / 100));
        const COLORREF base = CTheme::CurrentColour(32);
        m_pThumb->FillGradient(face, AddColorsSaturated(base, RGB(50, 50, 50)), base, 3, nullptr);
        CRoundRect rim(face.width, face.height, 0, 1, CTheme::CurrentColour(41), 0, 0, 0xF, CRoundRect::kAdditive);
        rim.Draw(m_pThumb.get(), face.x, face.y);
        return;
    }
    const int s = 2 * CTheme::CurrentMetric(26) + 1;
    const int x0 = s + inset;
    const int w = m_width - 2 * x0;
    if (w < 1) return;
    const int radius = std::max(m_nFrameRadius - s - 1, 0);
    m_pThumb->FillRoundRect(colour, x0, 0, w, length, radius, 0);
    const COLORREF rimColour =
        BlendColorPercent(m_backColor, CTheme::CurrentColour(4), std::min(m_nOpacity + 25, 100));
    CRoundRect rim(w, length, radius, 1, rimColour, m_backColor, colour, 0xF, 0);
    rim.DrawFrame(m_pThumb.get(), x0, 0, 1);
    // Whatever differs from the back colour filled in at the start becomes opaque, which leaves
    // the area around the rounded corners clear.
    m_pThumb->SetAlphaExceptColor(ToRGB565(m_backColor), 255);
}

void CSkinScrollBar::DrawBar(CQMDC* dc) {
    if ((dc->GetFlags() & 0x800000) || m_nTotal < 1 || m_width < 1 || m_height < 1) return;
    // The opaque bar's thumb has the opacity worked into its pixels and must be made again when
    // that changes. The overlay applies it while drawing and keeps its thumb.
    if (m_nOpacity != m_nThumbOpacity) {
        if (!IsOverlay()) m_pThumb.reset();
        m_nThumbOpacity = m_nOpacity;
    }
    int shift = 0;
    const int length = UpdateTrack(&shift);
    if (length < 1 || m_nTrackLength < 1) return;
    const int inset = IsOverlay() ? 0 : 2;
    const COLORREF colour = IsOverlay() ? CTheme::CurrentColour(32) : ThumbColour(m_nOpacity);
    // Position 500 of 1000 on a track of 194 lies 97 below the shift.
    m_nThumbTop = static_cast<int>(static_cast<double>(m_nTrackLength) / m_nTotal * m_nPosition) + shift;
    if (!IsOverlay() && !m_pGroove) MakeGroove(inset);
    if (!m_pThumb || m_pThumb->m_height != length) MakeThumb(length, inset, colour);
    m_nThumbBottom = m_nThumbTop + m_pThumb->m_height;
    m_bDrawn = 1;
    if (!IsOverlay()) {
        // Drawn on a copy, so the kept groove never gets a thumb in it, and the target receives
        // groove and thumb together.
        std::unique_ptr<CDIBDC> bar = m_pGroove->Clone(-1);
        m_pThumb->DrawInto(bar.get(), 0, m_nThumbTop, 0, 0, m_width, length, 16);
        dc->BltFrom(0, 0, bar.get(), 0, 0, m_width, m_height, 0);
        return;
    }
    if (!m_pFrame) {
        const int w = m_width - inset;
        // Capped to fit a narrow bar: a width of 9 allows at most 4.
        const int radius = std::min(CTheme::CurrentMetric(9), (w - 1) / 2);
        m_pFrame = std::make_unique<CRoundRect>(w, m_height, radius, 1, CTheme::CurrentColour(32), 0, 0, 0xF,
                                                GetBackdrop() ? kBackdropModes : 0);
    }
    m_pFrame->Draw(dc, inset, 0);
    // DrawInto takes levels up to 16, so 40 percent becomes 6.
    const int level = m_nOpacity < 100 ? std::max(m_nOpacity, 0) * 16 / 100 : 16;
    m_pThumb->DrawInto(dc, inset, m_nThumbTop, 0, 0, m_width, length, level);
}

void CSkinScrollBar::RedrawThumb(int oldPosition, int newPosition, int force) {
    if (m_nTotal <= 0) return;
    int shift = 0;
    const int length = UpdateTrack(&shift);
    const int oldTop = m_nTrackLength * oldPosition / m_nTotal + shift;
    const int newTop = m_nTrackLength * newPosition / m_nTotal + shift;
    // A small change of position may not move the thumb by a pixel. A fade passes force, since
    // there the look changes and not the place.
    if (oldTop == newTop && !force) return;
    const int top = std::min(oldTop, newTop);
    // Spans the old and the new thumb: tops 20 and 50 with a length of 30 give 61 rows from 20.
    const CQMRect span(0, top, m_width, std::max(oldTop, newTop) + length + 1 - top);
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    CQMDC screen(this);
    // Where an overlay covers the bar, bar and overlay are joined off screen and only the changed
    // rows are copied, so the overlay is not drawn over.
    if (backdrop && backdrop->CoversWithOverlay(this)) {
        const CQMRect place = GetScreenRect();
        CDIBDC image(m_width, m_height, place.x, place.y, 0, 0);
        image.SetOriginFromWindow(this);
        DrawBar(&image);
        backdrop->DrawOverlay(&image);
        CQMRect onScreen(span);
        onScreen.Translate(place.x, place.y);
        CopyImageToScreen(screen, image, 0, top, onScreen);
        return;
    }
    // The first drawing must be whole, because the clip below would leave the rest of the bar
    // unpainted.
    if (!m_bDrawn) {
        DrawBar(&screen);
        return;
    }
    screen.PushClip(&span);
    DrawBar(&screen);
    screen.PopClip();
}

void CSkinScrollBar::PaintNow(int) {
    if (IsOverlay()) return;
    DrawToScreen();
}

void CSkinScrollBar::DrawOverParent() {
    if (!m_pParent) return;
    const CQMRect place = GetScreenRect();
    // Hidden while the parent renders itself, so that the picture does not already contain the bar
    // at its earlier opacity.
    m_bShown = 0;
    std::unique_ptr<CDIBDC> image = m_pParent->RenderRectToImage(0, place);
    m_bShown = 1;
    image->SetOriginFromWindow(this);
    DrawBar(image.get());
    CQMDC screen(this);
    CopyImageToScreen(screen, *image, place);
}

// Fades.

void CSkinScrollBar::SetReady(int ready) {
    // Either fade starts from the present opacity, so turning round half way makes no jump.
    if (ready)
        m_pFade = std::make_unique<CNavDelayedLinear>(m_nOpacity, CTheme::CurrentMetric(30), kFadeInDelayMs, kFadeMs);
    else
        m_pFade = std::make_unique<CNavLinear>(
            m_nOpacity, (m_dwOptions & kFadeToNothing) ? 0 : CTheme::CurrentMetric(29), kFadeMs);
}

int CSkinScrollBar::OnIdle(int busy) {
    busy = CQMScrollBar::OnIdle(busy);
    if (busy == -1 || !StepFade()) return busy;
    // The fade has moved on even when nothing may be drawn, and 1 reports that it is still at
    // work.
    if ((g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) || !IsShown()) return 1;
    if (IsOverlay()) {
        DrawOverParent();
    } else if (!m_pFrame) {
        CQMDC screen(this);
        DrawBar(&screen);
    } else {
        RedrawThumb(m_nPosition, m_nPosition, 1);
    }
    return 1;
}

/*
 * Draws and fades a scroll bar thumb as light added to the picture behind it. A normal paint goes
 * through DrawBar straight into the given image, while scrolling and fade steps go through
 * RedrawThumb, which rebuilds a few rows from a snapshot and copies them to the screen. SetReady
 * starts a fade and OnIdle carries it on. Both drawing paths share the track length, so
 * UpdateTrack has to run before ThumbTopAt.
 */
#include "brevant/ui/fadescrollbar.h"

#include <algorithm>

#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

// The thumb stands 4 pixels in from the left and 2 from the top.
constexpr int kLeft = 4;
constexpr int kTop = 2;

}  // namespace

CFadeScrollBar::CFadeScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, std::uint32_t style)
    : CQMScrollBar(parent, owner, rect) {
    m_dwOptions = style;
    if (style & kDivider) {
        m_pDivider = new CDividerWnd(this, DividerRect(), 0);
        AddChild(m_pDivider);
    }
    m_nOpacity = CTheme::CurrentMetric(29);
    m_nTrackLength = m_height - 4;
}

CFadeScrollBar::~CFadeScrollBar() = default;

CQMRect CFadeScrollBar::DividerRect() const {
    CQMRect client = GetClientRect();
    return client.BreakOffLeft(3, 0);
}

void CFadeScrollBar::SetRect(const CQMRect& rect) {
    const bool resized = rect.width != m_width || rect.height != m_height;
    CQMScrollBar::SetRect(rect);
    // The snapshot fits the old size only; the next RedrawThumb takes a new one.
    if (resized) m_pBackground.reset();
    m_nTrackLength = m_height - 4;
    if (m_pDivider) m_pDivider->SetRect(DividerRect());
}

// Geometry.

int CFadeScrollBar::ThumbLength() const {
    // An empty range gives the minimum length. A bar 204 high with a page of 50 in a total of 200
    // gives 200 * 50 / 200 = 50.
    const int raw = m_nTotal >= 1 ? (m_height - 4) * m_nPage / m_nTotal : 0;
    return std::max(raw, CTheme::CurrentMetric(10));
}

void CFadeScrollBar::UpdateTrack() {
    m_nTrackLength = m_height - 4;
    if (m_nTotal < 1) return;
    const int raw = (m_height - 4) * m_nPage / m_nTotal;
    const int minimum = CTheme::CurrentMetric(10);
    // A thumb raised to the minimum needs a shorter track, or it would run past the end. With
    // height 204, page 30 and total 1000, raw is 6; a minimum of 20 then makes the track 186, and
    // at position 970 the thumb covers 182 to 202.
    if (raw < minimum) m_nTrackLength = m_height - minimum + raw - 4;
}

int CFadeScrollBar::ThumbTopAt(int position) const {
    // Divides by the total, so both callers turn away a total below 1 first.
    return std::max(m_nTrackLength * position / m_nTotal + kTop, 0);
}

void CFadeScrollBar::AddThumb(CDIBDC* image, const CQMRect& thumb) const {
    const COLORREF colour = CTheme::CurrentColour(32);
    const int opacity = m_nOpacity;
    const int radius = std::min({std::max(CTheme::CurrentMetric(9) - 1, 0), thumb.width / 2 - 1, thumb.height / 2 - 1});
    image->AddColorRoundRect(GetRValue(colour) * opacity / 100, GetGValue(colour) * opacity / 100,
                             GetBValue(colour) * opacity / 100, std::max(radius, 0), thumb);
}

// Drawing.

void CFadeScrollBar::DrawBar(CQMDC* dc) {
    if ((dc->GetFlags() & 0x800000) || m_nTotal < 1) return;
    UpdateTrack();
    m_nThumbTop = ThumbTopAt(m_nPosition);
    m_nThumbBottom = m_nThumbTop + ThumbLength();
    m_bDrawn = 1;
    if (CDIBDC* image = dc->GetDIB()) AddThumb(image, {kLeft, m_nThumbTop, m_width - 5, ThumbLength()});
}

void CFadeScrollBar::RedrawThumb(int oldPosition, int newPosition, int) {
    if (m_nTotal <= 0 || m_width <= 5 || m_height <= 2) return;
    UpdateTrack();
    const int length = ThumbLength();
    const int oldTop = ThumbTopAt(oldPosition);
    m_nThumbTop = ThumbTopAt(newPosition);
    m_nThumbBottom = m_nThumbTop + length;
    if (!m_pBackground && g_pMainWnd) {
        // What lies behind the bar, without its thumb.
        const int opacity = m_nOpacity;
        // With opacity 0 the thumb adds black, which changes nothing, so the picture comes out
        // bare. The true value must be back before the thumb is added below.
        m_nOpacity = 0;
        m_pBackground = g_pMainWnd->RenderRectToImage(
            0, {ToScreenX(kLeft), ToScreenY(kTop), m_width - 5, m_height - 2});
        m_nOpacity = opacity;
    }
    if (!m_pBackground) return;
    // The rows cover the old and the new thumb, so the old one is wiped in the same copy. Tops 20
    // and 30 with length 50 give rows 20 to 80, 61 in all.
    const int top = std::min(oldTop, m_nThumbTop);
    const int bottom = std::max(oldTop, m_nThumbTop) + length;
    const int rows = std::min(bottom - top + 1, m_height - top);
    if (rows <= 0) return;
    CDIBDC span(m_width - 5, rows, 0, 0, 0, 0);
    span.FillRect(m_backColor, 0, 0, span.m_width, rows);
    // The snapshot's row 0 is the bar's row 2.
    const int from = std::max(top - kTop, 0);
    span.BltFrom(0, from + kTop - top, m_pBackground.get(), 0, from, span.m_width,
                 std::min(rows, m_pBackground->m_height - from), 0);
    AddThumb(&span, {0, m_nThumbTop - top, span.m_width, length});
    m_bDrawn = 1;
    CQMDC screen(this);
    screen.BltFrom(kLeft, top, &span, 0, 0, span.m_width, rows, 0);
}

void CFadeScrollBar::PaintNow(int) {
    if (m_dwOptions & kRedrawByInvalidate) return;  // overlay mode
    DrawToScreen();
}

std::unique_ptr<CDIBDC> CFadeScrollBar::RenderToImage(int) {
    const CQMRect place = GetScreenRect();
    auto image = std::make_unique<CDIBDC>(m_width, m_height, place.x, place.y, 0, 0);
    if (g_pMainWnd) g_pMainWnd->Paint(image.get(), 0);
    return image;
}

// Fades.

void CFadeScrollBar::SetReady(int ready) {
    const int target = ready ? CTheme::CurrentMetric(30) : (m_dwOptions & kIgnorePen) ? 0 : CTheme::CurrentMetric(29);
    // Starting from the current opacity lets a fade that is reversed halfway go on without a jump.
    m_pFade = std::make_unique<CNavLinear>(m_nOpacity, target, ready ? kFadeInMs : kFadeOutMs);
}

int CFadeScrollBar::OnIdle(int busy) {
    busy = CQMScrollBar::OnIdle(busy);
    if (busy == -1 || !StepFade()) return busy;
    if ((!g_pMainWnd || !g_pMainWnd->IsWindowBlocked(this)) && IsShown()) RedrawThumb(m_nPosition, m_nPosition, 1);
    return 1;
}

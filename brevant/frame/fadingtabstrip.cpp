/*
 * Fades the tab strip by moving m_nVisibility between 100 and 0 on idle passes and painting the
 * strip at that strength over its background. m_pFade holds the running fade: the constructor
 * starts one towards 0, a touch replaces it with one towards 100, and StepVisibility follows that
 * with a new fade-out. When the theme makes the strip part of the top bar no fade is created, so
 * it stays at 100.
 */
#include "brevant/frame/fadingtabstrip.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

// Theme flags: the strip of main tabs is part of the top bar, always shown and edge to edge.
constexpr int kBarTabStrip = 0x400;
// Theme metric 27: a three-colour ramp.
constexpr int kThreeColorRamp = 0x2000;

bool BarTabStrip() { return g_pTheme && (g_pTheme->GetFlags() & kBarTabStrip); }

// Adds a quarter of theme colour 17; the saturating sum keeps a bright channel from wrapping
// round.
COLORREF Lit(COLORREF colour, int lit) {
    return lit ? AddColorsSaturated(ScaleColorPercent(25, CTheme::CurrentColour(17)), colour) : colour;
}

}  // namespace

CFadingTabStrip::CFadingTabStrip(CQMWindow* parent, const CQMRect& rect, int radius)
    : CScrollStrip(parent, rect, CTabStripPanel::kFirstTabCommand, CQMString(""), 0, radius) {
    m_dwStripFlags = kNoInnerShadow;
    if (!BarTabStrip()) m_pFade = std::make_unique<CNavDelayedLinear>(100, 0, kFirstDelayMs, kFadeOutMs);
}

CFadingTabStrip::~CFadingTabStrip() = default;

void CFadingTabStrip::StepVisibility() {
    // A strip blocked by another window keeps its level until it is free again.
    if (!m_pFade || (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) return;
    int level = m_nVisibility;
    if (m_pFade->Step(&level)) {
        m_nVisibility = level;
        PaintNow(0);
    }
    if (!m_pFade->IsDone()) return;
    // Shown in full again after a touch: it fades once more a while later.
    if (m_pFade->GetTarget() >= 100)
        m_pFade = std::make_unique<CNavDelayedLinear>(100, 0, kLaterDelayMs, kFadeOutMs);
    else
        m_pFade.reset();
}

int CFadingTabStrip::OnPenDown(int x, int y, int keyState) {
    // Starts from the present level, so a touch at 40 rises from 40 without a jump. At 100 it
    // still replaces a waiting fade-out, which begins its delay afresh.
    if (HitTest(x, y) && !BarTabStrip()) m_pFade = std::make_unique<CNavLinear>(m_nVisibility, 100, kFadeInMs);
    return CQMWindow::OnPenDown(x, y, keyState);
}

int CFadingTabStrip::OnIdle(int busy) {
    StepVisibility();
    // The buttons get no idle pass of their own: the strip renders them.
    if (!IsGliding()) return m_pFade ? 1 : 0;
    return CScrollStrip::OnIdle(busy);
}

void CFadingTabStrip::Paint(CQMDC* dc, int erase) {
    // Full strength needs no blending, and the size checks keep the images below from being made
    // empty.
    if (m_nVisibility >= 100 || !dc || !m_bShown || m_width < 1 || m_height < 1) {
        CScrollStrip::Paint(dc, erase);
        return;
    }
    const CQMRect place = GetScreenRect();
    CDIBDC behind(m_width, m_height, place.x, place.y, 0, 0);
    behind.SetOriginFromWindow(this);
    PaintBackground(&behind);
    // At 0 the background alone is copied, which wipes the strip's last pixels off the screen.
    if (m_nVisibility > 0) {
        CDIBDC strip(m_width, m_height, place.x, place.y, 0, 0);
        CScrollStrip::Paint(&strip, erase);
        behind.BltBlend(&strip, 0, 0, 0, 0, m_width, m_height, m_nVisibility);
    }
    // dc is first touched here, with the blend finished, so no half-made step shows.
    dc->SetOriginFromWindow(this);
    dc->BltFrom(0, 0, &behind, 0, 0, m_width, m_height, 0);
}

void CFadingTabStrip::GetButtonArea(CQMRect* out) const {
    if (!out) return;
    const int m = m_nMargin;
    *out = BarTabStrip() ? GetClientRect() : CQMRect{0, m, m_width, m_height - m};
}

void CFadingTabStrip::RenderBody(CDIBDC* image, int lit) {
    if (!image) return;
    // The same top margin as in GetButtonArea; the two have to agree or the buttons leave the
    // ramp.
    const int top = BarTabStrip() ? 0 : m_nMargin;
    const int rows = m_height - top;
    image->SetOriginFromWindow(this);
    // A margin as tall as the strip leaves no rows for a ramp.
    if (rows > 0) {
        CColorMap ramp;
        const COLORREF first = Lit(CTheme::CurrentColour(30), lit);
        const COLORREF last = Lit(CTheme::CurrentColour(31), lit);
        if (CTheme::CurrentMetric(27) & kThreeColorRamp)
            ramp.SetThreeColorRamp(first, Lit(CTheme::CurrentColour(81), lit), last, rows);
        else
            ramp.SetTwoColorRamp(first, last, rows);
        image->DrawColorMap(&ramp, 0, top, 0, 0, m_width, rows, 100);
    }
    image->DrawFrame(CTheme::CurrentColour(41), 0, top, m_width, rows);
    for (CQMPushButton* button : m_buttons) {
        // Set at each rendering, because the same buttons serve both the lit and the unlit image.
        button->SetTextColor(CTheme::CurrentColour(lit ? 16 : 1));
        image->SetOriginFromWindow(button);
        button->DrawContent(image, 0);
    }
    // The loop left the origin at the last button; the caller gets it back at the strip.
    image->SetOriginFromWindow(this);
}

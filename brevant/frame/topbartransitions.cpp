// The top bar's frames of the navigation transitions: the bar slide and the bar flip that go with
// the page slide of SelectTab, the bar step of the main window's page slide and a copy of the bar
// for pages that draw it into their own pictures. A frame that would repeat the last draws nothing.
#include <memory>

#include "brevant/frame/bartransition.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/theme.h"

using namespace bartransition;

// Draws one frame of the bar slide and returns 1, or 0 if there was nothing to draw. The frame is
// composed in memory and copied in one go, so no half-drawn bar shows.
int CTopBar::DrawBarSlide(CQMDC* screen, CDIBDC* oldBar, CDIBDC* newBar, int direction, int progress) {
    CDIBDC* background = m_pBarPanel ? m_pBarPanel->GetBackgroundImage() : nullptr;
    if (!screen || !background || !oldBar || !newBar) return 0;
    const int position = SlidePosition(background->m_width, progress);
    if (position == m_nLastBarSlide) return 0;
    m_nLastBarSlide = position;
    CDIBDC frame(background->m_width, background->m_height, 0, 0, 0, 0u);
    if (!frame.m_pBits) return 0;
    const int from = m_pBarPanel->GetLeftMargin() + kBarInset;
    ComposeSlide(&frame, background, oldBar, newBar, from, direction, progress);
    screen->BltFrom(from, 0, &frame, 0, 0, frame.m_width, frame.m_height, 0);
    return 1;
}

int CTopBar::DrawBarFlip(CQMDC* screen, CDIBDC* oldBar, CDIBDC* newBar, int progress) {
    if (!oldBar || !newBar) return 0;
    // Progress that falls back means a new flip has begun: after a flip that ended at 1000, a
    // first value of 30 resets the memory to 0, so callers need no reset of their own.
    if (progress < m_nLastFlip) m_nLastFlip = 0;
    const int height = Height();
    if (progress == m_nLastFlip || FlipRepeats(height, progress, m_nLastFlip)) return 0;
    CDIBDC frame(m_width, height, 0, 0, 0, 0u);
    if (!frame.m_pBits) return 0;
    const CQMRect band = ComposeFlip(&frame, oldBar, newBar, progress, m_nLastFlip, CTheme::CurrentColour(2));
    std::unique_ptr<CQMDC> own;
    // Callers without a screen context may pass null; one on the parent window then lives until
    // the method returns.
    if (!screen) {
        own = std::make_unique<CQMDC>(GetParent());
        screen = own.get();
    }
    screen->SetScreenOrigin(0, 0);
    screen->BltFrom(band.x, band.y, &frame, band.x, band.y, band.width, band.height, 0);
    // Recorded only after drawing, so a frame that got no bitmap can be tried again at the same
    // progress.
    m_nLastFlip = progress;
    return 1;
}

int CTopBar::DrawPageSlideBar(CDIBDC* oldBar, CDIBDC* newBar, int progress, int direction, int x) {
    if (m_nBarMode != 0 || !oldBar || !newBar) return 0;
    // Integer division maps neighbouring progress values to one step, and a repeated step is not
    // drawn again.
    const int step = progress * kSlideSteps / kFullProgress;
    if (step == m_nLastTransitionStep) return 0;
    m_nLastTransitionStep = step;
    CDIBDC composed(m_width, Height(), 0, 0, 0, 0u);
    if (!composed.m_pBits) return 0;
    ComposePageSlide(&composed, oldBar, newBar, step, direction, CTheme::CurrentColour(2));
    CQMDC screen(GetParent());
    screen.SetScreenOrigin(0, 0);
    const CQMRect bar(0, 0, m_width, composed.m_height);
    // The picture is as wide as the bar, so at x 50 its last 50 columns would land outside; the
    // clip cuts them off.
    screen.SetClipRect(&bar);
    screen.BltFrom(x, 0, &composed, 0, 0, composed.m_width, composed.m_height, 0);
    screen.SetClipRect(nullptr);
    return 1;
}

void CTopBar::DrawBarInto(CQMDC* dc, int x, int width) {
    if (!dc || width < 1) return;
    const int height = Height();
    // The picture carries the screen position it will be copied to, so the parent paints into it
    // the part of the bar that belongs there.
    CDIBDC bar(width, height, dc->GetScreenOrigin().x + x, 0, 0, 0u);
    if (!bar.m_pBits) return;
    bar.FillRect(CTheme::CurrentColour(2), 0, 0, width, height);
    GetParent()->Paint(&bar, 1);
    dc->BltFrom(x, 0, &bar, 0, 0, width, height, 0);
}

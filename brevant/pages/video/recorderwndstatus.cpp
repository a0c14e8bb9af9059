// The recorder's playback state: the transport buttons, the blanked picture, the cursor, and the
// date and time of the frame on a translucent bar over the picture.
#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/bitmapfont.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/recordertimeview.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr std::uint16_t kBar565 = ToRGB565(CRecorderWnd::kBarColour);

bool IsPlaying(int state) { return state == 2 || state == 3; }

}  // namespace

void CRecorderWnd::MakeBarImage() {
    const int width = std::min(kBarMaxWidth, m_pVideo->GetWidth() - 20);
    if (width <= 0) return;
    m_pBar = std::make_unique<CAlphaDIBDC>(width, kBarHeight, 0, 0, 0);
    m_pBar->FillRect(0, 0, 0, width, kBarHeight);
    CRoundRect(width, kBarHeight, kBarRadius, 1, kBarColour, 0, kBarColour, ~0u, 0).DrawFrame(m_pBar.get(), 0, 0, 1);
    // Translucent exactly where the bar's own colour lies: the corners stay clear.
    m_pBar->FillAlpha(0);
    m_pBar->SetAlphaForColor(kBar565, kBarAlpha);
}

CQMRect CRecorderWnd::GetBarRect() const {
    const int width = m_pBar ? m_pBar->m_width : 0;
    return {m_pVideo->GetLeft() + m_pVideo->GetWidth() / 2 - width / 2, m_pVideo->GetTop() + kBarTop, width, kBarHeight};
}

void CRecorderWnd::FreeFrameImages() {
    m_pBarComposition.reset();
    m_pFrameImage.reset();
}

void CRecorderWnd::OnStatus(int state, const CQMString&, const CQMTime& time) {
    const int known = state < 0 ? m_nState : state;
    UpdateButtons(IsPlaying(known));
    if (state >= 0 && state != m_nState && (state == 1 || state == 3)) {
        m_pBarComposition.reset();
        m_pVideo->ClearFrame();
        if (IsShown()) m_pVideo->Invalidate();
    }
    if (state >= 0) m_nState = state;
    m_pTimeView->SetCursor(time, state);
    UpdateTexts(time);
}

void CRecorderWnd::UpdateButtons(int playing) {
    const int animate = IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this));
    for (CQMWindow* window : {static_cast<CQMWindow*>(m_pReplay), static_cast<CQMWindow*>(m_pSpeed)}) {
        if (!window || window->IsSelfEnabled() == playing) continue;
        window->SetSelfEnabled(playing);
        window->Enable(playing, animate);
    }
    if (m_pPlay && m_pPlay->IsSelected() != playing) m_pPlay->SetSelected(playing, 0, animate);
    if (m_pPause && m_pPause->IsSelected() == playing) m_pPause->SetSelected(!playing, 0, animate);
}

void CRecorderWnd::UpdateTexts(const CQMTime& time) {
    CQMString date, clock;
    CQMString weekday = time.DayOfWeekText();
    date.Format(u"%s %d/%d/%d", static_cast<const char16_t*>(weekday), time.Month(), time.Day(), time.Year());
    CQMString half = time.AMPMText();
    if (m_nSpeed == kNormalSpeed)
        clock.Format(u"%d:%02d:%02d.%02d %s", time.Hour12(), time.Minute(), time.Second(), time.MSecond() / 10,
                     static_cast<const char16_t*>(half));
    else
        clock.Format(u"%d:%02d:%02d %s (%.1f X)", time.Hour12(), time.Minute(), time.Second(),
                     static_cast<const char16_t*>(half), m_nSpeed * 0.1);
    if (date == m_dateText && clock == m_timeText) return;
    m_dateText = date;
    m_timeText = clock;
    if (!m_pBar) return;
    if (!m_pBarComposition) {
        m_pBarComposition = std::make_unique<CDIBDC>(m_pBar->m_width, kBarHeight);
        m_pBarComposition->FillRect(0, 0, 0, m_pBar->m_width, kBarHeight);
        m_pBarComposition->BltWithAlpha(m_pBar.get(), 0, 0, 0, 0, m_pBar->m_width, kBarHeight);
    }
    if (IsShown()) ShowBar();
}

void CRecorderWnd::DrawTexts(CDIBDC* target, int x, int y) {
    const CQMRect line{x + kTextInset, y, m_pBar->m_width - 2 * kTextInset, kBarHeight};
    target->SelectFont(kTextFont);
    target->SetColor(0xFFFFFF);
    target->DrawText(m_dateText, line, CBitmapFont::kMiddle);
    target->DrawText(m_timeText, line, CBitmapFont::kMiddle | CBitmapFont::kRight);
}

void CRecorderWnd::ShowBar() {
    if (!m_pBarComposition) return;
    CDIBDC copy(m_pBarComposition->m_width, kBarHeight);
    copy.BltFrom(0, 0, m_pBarComposition.get(), 0, 0, copy.m_width, kBarHeight, 0);
    DrawTexts(&copy, 0, 0);
    const CQMRect place = GetBarRect();
    CQMDC dc(this);
    dc.BltFrom(place.x, place.y, &copy, 0, 0, place.width, place.height, 0);
}

void CRecorderWnd::DrawFrameOverlay(CDIBDC* frame) {
    if (!m_pBar || !frame) return;
    const int x = m_pVideo->GetWidth() / 2 - m_pBar->m_width / 2;
    frame->BltWithAlpha(m_pBar.get(), x, kBarTop, 0, 0, m_pBar->m_width, kBarHeight);
    m_pBarComposition = frame->CopyRect({x, kBarTop, m_pBar->m_width, kBarHeight});
    DrawTexts(frame, x, kBarTop);
}

// The frame image takes the picture at the video's size, the bar over it, and goes on the screen.
void CRecorderWnd::ShowStill(CDIBDC* picture) {
    if (!picture) return;
    const int width = m_pVideo->GetWidth(), height = m_pVideo->GetHeight();
    if (!m_pFrameImage) m_pFrameImage = std::make_unique<CDIBDC>(width, height);
    CDIBDC::StretchBlt({0, 0, picture->m_width, picture->m_height}, {0, 0, width, height}, picture,
                       m_pFrameImage.get());
    DrawFrameOverlay(m_pFrameImage.get());
    CQMDC dc(m_pVideo);
    dc.BltFrom(0, 0, m_pFrameImage.get(), 0, 0, width, height, 0);
}

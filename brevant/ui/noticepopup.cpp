#include "brevant/ui/noticepopup.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }
int ThemeMetric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }

constexpr std::uint16_t kPanel565 = 0x0006;
constexpr int kPanelTop = 200;
constexpr int kPanelBottom = 225;
constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr int kCentred = 18;

}  // namespace

CNoticePopup::CNoticePopup(CQMWindow* parent, const CQMRect& rect, const CQMString& text)
    : CPopupWnd(parent, rect, text), m_dwCreated(platform::TickCount()) {}

CNoticePopup::~CNoticePopup() = default;

CQMRect CNoticePopup::PlaceFor(const CQMString& text, int screenWidth, int screenHeight) {
    const CTextExtent extent = g_pFontServer ? g_pFontServer->GetTextExtent(kFontSize, text) : CTextExtent{};
    const int width = std::min((extent.width + kMargin + 3) / 4 * 4, screenWidth);
    const int height = std::min(extent.height + kMargin, screenHeight);
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height};
}

void CNoticePopup::Draw(CQMDC* dc) {
    if (m_pNotice) dc->DrawImage(m_pNotice.get(), 0, 0);
}

int CNoticePopup::OnPenDown(int, int, int) {
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return 1;
}

int CNoticePopup::OnIdle(int busy) {
    if (TicksSince(m_dwCreated) > kShownMs) {
        if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
        return -1;
    }
    return CQMWindow::OnIdle(busy);
}

void CNoticePopup::Fade(CDIBDC* under, int sx, int sy, int from, int to) {
    CNavLinear line(from, to, kFadeMs);
    CQMDC dc(this);
    CDIBDC frame(m_width, m_height);
    for (int value = from;;) {
        if (line.Step(&value)) {
            frame.BltFrom(0, 0, under, sx, sy, m_width, m_height, 0);
            frame.DrawImageBlend(m_pNotice.get(), 0, 0, value);
            dc.DrawImage(&frame, 0, 0);
        }
        if (line.IsDone()) break;
    }
}

bool CNoticePopup::PlayOpenEffect() {
    if (!g_pMainWnd || m_width <= 0 || m_height <= 0) return true;
    const CQMRect place = GetScreenRect();
    CDIBDC under(m_width, m_height, place.x, place.y, 0, 0);
    g_pMainWnd->Paint(&under, 1);
    m_pNotice = under.Clone(-1);
    const int radius = std::min(ThemeMetric(16), m_height / 2 - 1);
    m_pNotice->FillRoundRect({0, 0, m_width, m_height}, kPanel565, kPanelTop, kPanelBottom, radius, radius);
    m_pNotice->SetColor(kTextColour);
    m_pNotice->SelectFont(kFontSize);
    m_pNotice->DrawText(m_strText, {0, 0, m_width, m_height}, kCentred);
    CRoundRect frame(m_width, m_height, radius, 1, ThemeColour(4), 0, 0, ~0u, 0);
    frame.Draw(m_pNotice.get(), 0, 0);
    Fade(&under, 0, 0, 0, 100);
    return true;
}

bool CNoticePopup::PlayCloseEffect() {
    if (!m_pNotice || !g_pMainWnd) return true;
    const int width = g_pMainWnd->GetWidth(), height = g_pMainWnd->GetHeight();
    CDIBDC screen(width, height, 0, 0, 0, 0);
    g_pMainWnd->Paint(&screen, 1);
    const CQMRect place = GetScreenRect();
    CRectList around;
    const CQMRect whole{0, 0, width, height};
    around.AddRect(&whole);
    around.Subtract(&place);
    CQMDC dc(g_pMainWnd);
    for (int i = 0; i < around.count; ++i) {
        const CQMRect r = around.RectAtIndex(i);
        if (r.width > 0 && r.height > 0) dc.BltFrom(r.x, r.y, &screen, r.x, r.y, r.width, r.height, 0);
    }
    Fade(&screen, place.x, place.y, 100, 0);
    return true;
}

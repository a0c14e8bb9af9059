#include "brevant/ui/fadecaption.h"

#include <utility>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kCaptionFormat = 18;

}  // namespace

CFadeCaptionStrip::CFadeCaptionStrip(CQMWindow* parent, const CQMRect& rect, int radius)
    : CScrollStrip(parent, rect, kNoCommand, CQMString(""), 0, radius) {}

CFadeCaptionStrip::~CFadeCaptionStrip() = default;

void CFadeCaptionStrip::SetCaption(const CQMString& text, int direction) {
    if (text == m_strText) return;
    m_pFade.reset();
    m_pSnapshot.reset();
    m_strOldText = std::exchange(m_strText, text);
    if (direction == kNone) return;
    m_nDirection = direction;
    m_pFade = std::make_unique<CNavLinear>(0, 100, kFadeMs);
}

void CFadeCaptionStrip::Paint(CQMDC* dc, int erase) {
    CScrollStrip::Paint(dc, erase);
    if (dc && m_bShown && IsVisibleIn(dc)) {
        dc->SetOriginFromWindow(this);
        Draw(dc);
        // Buttons laid on the caption (a calendar's arrows) are children, which the strip itself
        // paints only in a side column.
        for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling()) child->Paint(dc, 0);
        dc->SetOriginFromWindow(this);
    }
}

void CFadeCaptionStrip::Draw(CQMDC* dc) {
    dc->SelectFont(m_nFontSize);
    dc->SetColor(CTheme::CurrentColour(1));
    dc->DrawText(m_strText, GetClientRect(), kCaptionFormat);
}

void CFadeCaptionStrip::TakeSnapshot() {
    if (!g_pMainWnd || m_width <= 2 * kSideBand || m_height < 1) return;
    const CQMRect screen = GetScreenRect();
    const CQMString text = std::exchange(m_strText, CQMString(""));
    m_pSnapshot = g_pMainWnd->RenderRectToImage(0, {screen.x + kSideBand, screen.y, m_width - 2 * kSideBand, m_height});
    m_strText = text;
}

void CFadeCaptionStrip::DrawFadeStep(int p) {
    if (!m_pSnapshot) TakeSnapshot();
    if (!m_pSnapshot) return;
    auto frame = m_pSnapshot->Clone(-1);
    int dx = 0, dy = 0;
    switch (m_nDirection) {
        case kUp: dy = -m_height; break;
        case kDown: dy = m_height; break;
        case kLeft: dx = -m_width; break;
        case kRight: dx = m_width; break;
        default: break;
    }
    dx /= 4;
    dy /= 4;
    CQMRect old(0, 0, m_width - 2 * kSideBand, m_height);
    old.Translate(p * dx / 100, p * dy / 100);
    CQMRect next(old);
    next.Translate(-dx, -dy);
    frame->SelectFont(m_nFontSize);
    frame->SetColor(CTheme::CurrentColour(1));
    frame->DrawFontText(m_strOldText, old, kCaptionFormat, 100 - p, 0);
    frame->DrawFontText(m_strText, next, kCaptionFormat, p, 0);
    CQMDC screen(this);
    screen.BltFrom(kSideBand, 0, frame.get(), 0, 0, frame->GetRowPixels(), m_height, 0);
}

int CFadeCaptionStrip::OnIdle(int busy) {
    CScrollStrip::OnIdle(busy);
    if (!m_pFade) return 0;
    int p = 0;
    if (m_pFade->Step(&p)) DrawFadeStep(p);
    if (m_pFade->IsDone()) {
        m_pFade.reset();
        m_pSnapshot.reset();
    }
    return 1;
}

CFadeCaption::CFadeCaption(CQMWindow* parent, const CQMRect& rect, int radius, int stripSize, int makeStrip,
                           int sideColumnWidth, int extra, std::uint32_t layoutFlags)
    : CTabStripPanel(parent, rect, radius, stripSize, makeStrip, sideColumnWidth, extra, layoutFlags) {
    if (!m_pStrip) return;
    CQMRect area = GetClientRect();
    area.BreakOffBottom(m_pStrip->GetHeight() + kGap, 0);
    m_pCaption = new CFadeCaptionStrip(this, area, m_nCornerRadius);
    AddChild(m_pCaption);
}

CFadeCaption::~CFadeCaption() = default;

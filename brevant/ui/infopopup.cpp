#include "brevant/ui/infopopup.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

COLORREF ThemeColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }
std::uint16_t ThemeColour565(int i) { return g_pTheme ? g_pTheme->Colour565(i) : 0; }
int ThemeMetric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }

constexpr int kPanelOpacity = 210;
constexpr int kUnlitOpacity = 64;
constexpr int kLayerPercent = 99;
constexpr int kCentred = 18;

}  // namespace

CInfoPopup::CInfoPopup(CQMWindow* parent, const CQMRect& rect, CQMWindow* owner, int kind, int value,
                       std::uint32_t flags, const CQMString& text, std::optional<COLORREF> firstColour,
                       std::optional<COLORREF> secondColour)
    : CPopupWnd(parent, rect, u""), m_pOwner(owner), m_nKind(kind), m_nValue(value) {
    m_dwPopupFlags = flags;
    m_strText = text;
    m_nOpacity = 0;
    BuildBackdrop();
    if (m_nKind != kKindBar && m_nKind != kKindBarAlt) return;
    const int width = std::max(m_width - 2 * kBarMargin, 1);
    const int radius = std::min(ThemeMetric(9), kBarHeight / 2 - 1);
    m_pBar = std::make_unique<CAlphaDIBDC>(width, kBarHeight, 0, 0, 0x400);
    m_pBar->SetFlags(0x1000);
    // The alpha plane gives the bar its rounded ends; the gradient is its colour.
    m_pBar->FillRoundRectAlpha(0, 0, 0, width, kBarHeight, radius, 100);
    m_pBar->FillGradient({0, 0, width, kBarHeight}, firstColour.value_or(ThemeColour(24)),
                         secondColour.value_or(ThemeColour(25)), 1, nullptr);
}

CInfoPopup::~CInfoPopup() = default;

int CInfoPopup::IsSelfOrDescendant(const CQMWindow* window) const {
    return CQMWindow::IsSelfOrDescendant(window) || (m_pOwner && m_pOwner->IsSelfOrDescendant(window));
}

bool CInfoPopup::Blocked() { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this); }

void CInfoPopup::BuildBackdrop() {
    m_pSnapshot.reset();
    m_pBackdrop.reset();
    if (m_width <= 0 || m_height <= 0) return;
    const CQMRect place = GetScreenRect();
    m_pSnapshot = std::make_unique<CDIBDC>(m_width, m_height, place.x, place.y, 0, 0);
    if (g_pMainWnd) g_pMainWnd->Paint(m_pSnapshot.get(), 1);
    m_pBackdrop = m_pSnapshot->Clone(-1);
    ComposeBackdrop();
}

void CInfoPopup::ComposeBackdrop() {
    std::unique_ptr<CDIBDC> layer = m_pSnapshot->Clone(-1);
    layer->SetScreenOrigin(layer->m_posX, layer->m_posY);
    const int radius = std::min(ThemeMetric(9), m_height / 2 - 1);
    m_nFontSize = ThemeMetric(4);
    if (m_nKind == kKindSegments) {
        layer->FillRect(ThemeColour(2), 0, 0, m_width, m_height);
        int count = 0;
        const CQMRect row = SegmentRow(&count);
        for (int i = 0; i < count; ++i)
            layer->FillRectAlpha({row.x + kSegmentPitch * i, row.y, kSegmentWidth, row.height}, ThemeColour565(15),
                                 kUnlitOpacity);
    } else if (m_nKind == kKindBar || m_nKind == kKindBarAlt) {
        layer->FillRoundRect({0, 0, m_width, m_height}, ThemeColour565(2), kPanelOpacity, kPanelOpacity, radius, radius);
    }
    if (m_dwPopupFlags & kTextFrame) DrawTextFrame(layer.get());
    m_pBackdrop->BltBlend(layer.get(), 0, 0, 0, 0, m_width, m_height, kLayerPercent);
}

CQMRect CInfoPopup::SegmentRow(int* count) const {
    CQMRect area = GetClientRect();
    area.Inset(2, 2);
    const int n = std::max(area.width / kSegmentPitch, 0);
    area.CenterDownTo(n * kSegmentPitch - 2, kBarHeight);
    if (count) *count = n;
    return area;
}

void CInfoPopup::DrawTextFrame(CDIBDC* image) {
    const int radius = ThemeMetric(9);
    image->FillRoundRect({0, 0, m_width, m_height}, ThemeColour565(2), kPanelOpacity, kPanelOpacity, radius, radius);
    image->DrawRoundRect(ThemeColour(41), 0, 0, m_width, m_height, radius);
    CQMRect text{0, 0, m_width, m_height};
    text.Inset(ThemeMetric(40), ThemeMetric(40));
    text.height = std::max(text.height - m_nFontSize, 0);
    image->SelectFont(m_nFontSize);
    image->SetColor(ThemeColour(3));
    image->DrawText(m_strText, text, kCentred);
}

void CInfoPopup::DrawContent(CDIBDC* image) {
    if (m_nKind == kKindSegments) {
        int count = 0;
        const CQMRect row = SegmentRow(&count);
        const int lit = std::clamp(m_nValue, 0, 100) * count / 100;
        for (int i = 0; i < lit; ++i)
            image->FillRect(ThemeColour(15), row.x + kSegmentPitch * i, row.y, kSegmentWidth, row.height);
        return;
    }
    // Kinds 3 and above pulse an overlay image that nothing supplies: they draw nothing.
    if (m_nKind != kKindBar && m_nKind != kKindBarAlt) return;
    const bool lowered = (m_dwPopupFlags & kTextFrame) && m_pBar;
    const int barY = lowered ? m_height - kBarHeight - kBarMargin : 0;
    if (m_dwPopupFlags & kShowNumber) {
        CQMString number;
        number.Format(u"%d", m_nValue);
        const int top = lowered ? barY : 0;
        image->SelectFont((m_height - 2 * (m_height / 4)) * 75 / 100);
        image->SetColor(ThemeColour(3));
        image->DrawText(number, {0, top, m_width, m_height - top}, kCentred);
    }
    if (!m_pBar || m_nValue <= 0) return;
    const int length = (m_width - 2 * kBarMargin) * std::min(m_nValue, 100) / 100;
    const int left = length / 2;
    // Both rounded ends show at every length: the left half from the image's left, the rest from its right.
    image->BltWithAlpha(m_pBar.get(), kBarMargin, barY, 0, 0, left, kBarHeight);
    image->BltWithAlpha(m_pBar.get(), kBarMargin + left, barY, m_pBar->m_width - (length - left), 0, length - left,
                        kBarHeight);
}

void CInfoPopup::Draw(CQMDC* dc) {
    if (Blocked() || !m_pSnapshot || !m_pBackdrop) return;
    if (m_nOpacity <= 0) {
        dc->DrawImage(m_pSnapshot.get(), 0, 0);
        return;
    }
    std::unique_ptr<CDIBDC> composed = m_pBackdrop->Clone(-1);
    composed->SetScreenOrigin(composed->m_posX, composed->m_posY);
    DrawContent(composed.get());
    if (m_nOpacity >= 100) {
        dc->DrawImage(composed.get(), 0, 0);
        return;
    }
    std::unique_ptr<CDIBDC> under = m_pSnapshot->Clone(-1);
    under->BltBlend(composed.get(), 0, 0, 0, 0, m_width, m_height, m_nOpacity);
    dc->DrawImage(under.get(), 0, 0);
}

int CInfoPopup::OnPenMove(int x, int y, int keyState) {
    if (CQMWindow::OnPenMove(x, y, keyState)) return 1;
    return m_pOwner ? m_pOwner->OnPenMove(x, y, keyState) : 0;
}

int CInfoPopup::OnPenDown(int x, int y, int keyState) {
    if (m_pOwner && m_pOwner->OnPenDown(x, y, keyState)) return 1;
    return CPopupWnd::OnPenDown(x, y, keyState);
}

int CInfoPopup::OnPenUp(int x, int y, int keyState) {
    if (m_pOwner && m_pOwner->OnPenUp(x, y, keyState)) return 1;
    return CQMWindow::OnPenUp(x, y, keyState);
}

void CInfoPopup::FadeTo(int target, std::uint32_t delay) {
    if (m_pFade && m_pFade->GetTarget() == target) return;
    const std::uint32_t duration = target > m_nOpacity ? kFadeInMs : kFadeOutMs;
    if (target > 0) m_dwPopupFlags &= ~kFadeOutPending;
    m_pFade = std::make_unique<CNavDelayedLinear>(m_nOpacity, target, delay, duration);
}

void CInfoPopup::FadeOver(int target, std::uint32_t delay, std::uint32_t duration) {
    if (target > 0) m_dwPopupFlags &= ~kFadeOutPending;
    m_pFade = std::make_unique<CNavDelayedLinear>(m_nOpacity, target, delay, duration);
}

void CInfoPopup::StartFadeOut() {
    m_dwPopupFlags |= kFadeOutPending;
    if (!m_pFade) m_pFade = std::make_unique<CNavDelayedLinear>(m_nOpacity, 0, kLateFadeDelayMs, kLateFadeMs);
}

bool CInfoPopup::IsFadedOut() const { return !m_pFade && m_nOpacity == 0; }

void CInfoPopup::SetValue(int value) {
    if (value == m_nValue) return;
    m_nValue = value;
    CQMDC dc(this);
    Draw(&dc);
}

void CInfoPopup::EraseNow() {
    if (!m_pSnapshot || m_nOpacity < 1) return;
    CQMDC dc(this);
    dc.DrawImage(m_pSnapshot.get(), 0, 0);
}

int CInfoPopup::OnIdle(int busy) {
    if (m_pOwner) busy = m_pOwner->OnIdle(busy);
    if (m_pFade) {
        int value = 0;
        if (m_pFade->Step(&value)) {
            m_nOpacity = value;
            if (!Blocked()) {
                if (!m_pSnapshot || !m_pBackdrop) BuildBackdrop();
                PaintNow(0);
            } else {
                m_pSnapshot.reset();
                m_pBackdrop.reset();
            }
        }
        busy = 1;
        if (m_pFade->IsDone()) {
            m_pFade.reset();
            if (m_nOpacity > 0 && (m_dwPopupFlags & kFadeOutPending)) {
                m_dwPopupFlags &= ~kFadeOutPending;
                m_pFade = std::make_unique<CNavDelayedLinear>(m_nOpacity, 0, kLateFadeDelayMs, kLateFadeMs);
            } else if (m_nOpacity == 0 && (m_dwPopupFlags & kCloseWhenFaded)) {
                if (g_pMainWnd) {
                    g_pMainWnd->InvalidateWindow(this);
                    // The close deletes an owned popup: nothing of it is touched afterwards.
                    g_pMainWnd->ClosePopup(1);
                }
                return -1;
            }
        }
    }
    if (m_nKind != kKindBar && m_nKind != kKindBarAlt && !Blocked()) {
        CQMDC dc(this);
        Draw(&dc);
    }
    return CQMWindow::OnIdle(busy);
}

void CInfoPopup::OnBackdropChanged(CQMDC* dc, const CQMRect& rect) {
    if (m_nKind != kKindSegments || !m_pSnapshot || !m_pBackdrop || !dc) return;
    if (CDIBDC* source = dc->GetDIB()) {
        // rect is in screen coordinates, as both images are placed.
        m_pSnapshot->BltFrom(rect.x - m_pSnapshot->m_posX, rect.y - m_pSnapshot->m_posY, source,
                             rect.x - source->m_posX, rect.y - source->m_posY, rect.width, rect.height, 0);
    }
    m_pBackdrop = m_pSnapshot->Clone(-1);
    ComposeBackdrop();
    Draw(dc);
}

bool CInfoPopup::PlayCloseEffect() {
    if (m_pSnapshot && g_pMainWnd) {
        CQMDC dc(g_pMainWnd);
        const CQMRect place = GetScreenRect();
        dc.DrawImage(m_pSnapshot.get(), place.x, place.y);
    }
    return true;
}

bool CInfoPopup::BlocksWindow(CQMWindow* window) {
    if (!window) return true;
    const CQMRect other = window->GetScreenRect();
    return GetScreenRect().Intersects(&other);
}

#include "brevant/ui/pressglow.h"

#include <algorithm>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kPathInset = 15;  // 5 pixels outside the button
constexpr int kHintGap = 30;
constexpr std::uint32_t kRunMs = 1000;
constexpr std::uint32_t kQuickRunMs = 100;
constexpr std::uint32_t kDelayMs = 250;
constexpr std::uint32_t kDelayedRunMs = 750;
constexpr std::uint32_t kHintInMs = 100;
constexpr std::uint32_t kCompletionFadeMs = 250;
constexpr std::uint32_t kHintOutAfterCompletionMs = 200;
constexpr std::uint32_t kReleaseFadeMs = 500;
constexpr std::uint32_t kHintReadableMs = 1000;


}  // namespace

CPressGlow::CPressGlow(CQMButton* owner, const CQMString& hintText) : m_pOwner(owner), m_strHint(hintText) {
    const CQMRect button = owner->GetScreenRect();
    m_glowRect = {button.x - kMargin, button.y - kMargin, button.width + 2 * kMargin, button.height + 2 * kMargin};
    m_glowMap.assign(static_cast<std::size_t>(m_glowRect.width) * m_glowRect.height, 0);
    BuildDotPattern();
    BuildPath();
    const std::uint32_t timing = owner->GetFlags() & CQMButton::kGlowTimingMask;
    if (timing == CQMButton::kGlowDelayed) {
        m_pGlowMotion = std::make_unique<CNavDelayedLinear>(0, m_path.count, kDelayMs, kDelayedRunMs);
        m_pHintMotion = std::make_unique<CNavDelayedLinear>(0, 100, kDelayMs, kHintInMs);
    } else {
        m_pGlowMotion = std::make_unique<CNavLinear>(0, m_path.count, timing == CQMButton::kGlowQuick ? kQuickRunMs : kRunMs);
        m_pHintMotion = std::make_unique<CNavLinear>(0, 100, kHintInMs);
    }
    PlaceHint();
    if (g_pMainWnd) g_pMainWnd->AddOverlay(this);
}

CPressGlow::~CPressGlow() {
    if (g_pMainWnd) g_pMainWnd->RemoveOverlay(this);
}

void CPressGlow::BuildDotPattern() {
    m_dotPattern.resize(kDotSize * kDotSize);
    for (int dy = -kDotSize / 2; dy < kDotSize / 2; ++dy)
        for (int dx = -kDotSize / 2; dx < kDotSize / 2; ++dx) {
            const int d = std::min(ISqrt(dx * dx + dy * dy), 15);
            m_dotPattern[(dy + 15) * kDotSize + dx + 15] = static_cast<std::uint8_t>((15 - d) * 100 / 15);
        }
}

void CPressGlow::BuildPath() {
    const int left = kPathInset, top = kPathInset;
    const int right = m_glowRect.width - 1 - kPathInset, bottom = m_glowRect.height - 1 - kPathInset;
    const int shape = m_pOwner->GetOutlineShape();
    const int r = m_pOwner->GetCornerRadius() + 5;
    const int rr = shape == CQMButton::kSquareRight ? 0 : r;  // right-hand corners
    const int rl = shape == CQMButton::kSquareLeft ? 0 : r;   // left-hand corners
    std::vector<CQMPoint> quarter;  // (0, r) .. (r, 0)
    CDIBDC::BuildCornerPoints(quarter, r, false, 0);
    auto arc = [&](int cx, int cy, int sx, int sy, bool reversed) {
        for (std::size_t i = 0; i < quarter.size(); ++i) {
            const CQMPoint& p = quarter[reversed ? quarter.size() - 1 - i : i];
            m_path.Add(cx + sx * p.x, cy + sy * p.y);
        }
    };
    for (int x = left + rl; x <= right - rr; ++x) m_path.Add(x, top);
    if (rr) arc(right - rr, top + rr, 1, -1, false);
    for (int y = top + rr; y <= bottom - rr; ++y) m_path.Add(right, y);
    if (rr) arc(right - rr, bottom - rr, 1, 1, true);
    for (int x = right - rr; x >= left + rl; --x) m_path.Add(x, bottom);
    if (rl) arc(left + rl, bottom - rl, -1, 1, false);
    for (int y = bottom - rl; y >= top + rl; --y) m_path.Add(left, y);
    if (rl) arc(left + rl, top + rl, -1, -1, true);
    m_path.RemoveDuplicates();
}

void CPressGlow::PlaceHint() {
    const int font = CTheme::CurrentMetric(2);
    CTextExtent extent;
    if (g_pFontServer && !m_strHint.IsEmpty()) extent = g_pFontServer->GetTextExtent(font, m_strHint);
    const CQMRect button = m_pOwner->GetScreenRect();
    const int w = extent.width + 2 * font, h = extent.height + font;
    int x = button.x + button.width / 2 - w / 2;
    int y = button.y - kHintGap - h;
    if (g_pMainWnd) {
        x = std::clamp(x, 0, std::max(g_pMainWnd->GetWidth() - w, 0));
        y = std::clamp(y, 0, std::max(g_pMainWnd->GetHeight() - h, 0));
    }
    m_hintRect = {x, y, w, h};
}

void CPressGlow::InvalidateHint() {
    if (g_pMainWnd) g_pMainWnd->InvalidateRect(m_hintRect, 0);
}

void CPressGlow::InvalidateGlow() {
    if (g_pMainWnd) g_pMainWnd->InvalidateRect(m_glowRect, 0);
}

void CPressGlow::StampDot(int cx, int cy, int intensity) {
    const int w = m_glowRect.width, h = m_glowRect.height;
    for (int dy = 0; dy < kDotSize; ++dy) {
        const int y = cy - kDotSize / 2 + dy;
        if (y < 0 || y >= h) continue;
        for (int dx = 0; dx < kDotSize; ++dx) {
            const int x = cx - kDotSize / 2 + dx;
            if (x < 0 || x >= w) continue;
            std::uint8_t& cell = m_glowMap[static_cast<std::size_t>(y) * w + x];
            const int value = m_dotPattern[dy * kDotSize + dx] * intensity / 100;
            cell = static_cast<std::uint8_t>(std::max<int>(cell, value));
        }
    }
}

void CPressGlow::StampDots(int level, bool finished) {
    std::fill(m_glowMap.begin(), m_glowMap.end(), 0);
    const int n = m_path.count;
    if (n < 1) return;
    level = std::min(level, n);
    for (int k = 0; k < level; ++k) {  // newest first
        const int intensity = finished ? kFullGlow : std::max((kFullGlow * n - 2 * kFullGlow * k) / n, 8);
        const int i = level - 1 - k;
        StampDot(m_path.GetX(i), m_path.GetY(i), intensity);
    }
}

int CPressGlow::StepHint() {
    if (!m_pHintMotion) return 0;
    int changed = 0;
    if (m_pHintMotion->Step(&m_nHintOpacity)) {
        InvalidateHint();
        changed = 1;
    }
    if (m_pHintMotion->IsDone()) m_pHintMotion.reset();
    return changed;
}

int CPressGlow::StepGlow() {
    const int old = m_nGlowLevel;
    if (!m_pGlowMotion->Step(&m_nGlowLevel)) return 0;
    if (m_nPhase == kRunning) {
        StampDots(m_nGlowLevel, m_pGlowMotion->IsDone());
    } else {
        const int fade = m_nGlowLevel - old;  // the ring fades out as the level rises to 31
        for (std::uint8_t& cell : m_glowMap) cell = static_cast<std::uint8_t>(std::max(cell - fade, 0));
    }
    return 1;
}

int CPressGlow::Step(int redrawn) {
    int answer = redrawn;
    if (StepHint()) answer = 1;
    if (!m_pGlowMotion) return answer;
    const int mapChanged = StepGlow();
    if (mapChanged) answer = 1;
    if (m_pGlowMotion->IsDone()) {
        m_pGlowMotion.reset();
        m_nGlowLevel = 0;
        if (m_nPhase == kRunning) {
            // The run completed while held: the ring fades, then the command goes.
            m_pGlowMotion = std::make_unique<CNavLinear>(0, kFullGlow, kCompletionFadeMs);
            m_nPhase = kCompleted;
            m_pHintMotion = std::make_unique<CNavLinear>(m_nHintOpacity, 0, kHintOutAfterCompletionMs);
        } else if (m_nPhase == kCompleted) {
            m_nPhase = kFired;
            InvalidateGlow();
            m_pOwner->Click();
            return -1;
        }
    }
    if (mapChanged && m_pOwner->IsOnScreen()) InvalidateGlow();
    return answer;
}

void CPressGlow::Release() {
    if (m_nPhase != kRunning && m_nPhase != kFired) return;
    m_nGlowLevel = 0;
    m_pGlowMotion = std::make_unique<CNavLinear>(0, kFullGlow, kReleaseFadeMs);
    m_nPhase = kReleased;
    // Every glow button carries 0x80, so it is the delayed timing that fades the hint at once;
    // the others keep it readable for a second.
    if ((m_pOwner->GetFlags() & CQMButton::kGlowTimingMask) != CQMButton::kGlowDelayed) {
        m_nHintOpacity = 100;
        m_pHintMotion = std::make_unique<CNavLinear>(50, 0, kHintReadableMs);
    } else if (m_nHintOpacity > 0) {
        m_pHintMotion = std::make_unique<CNavLinear>(m_nHintOpacity, 0, kReleaseFadeMs);
    }
}

void CPressGlow::Stop() {
    m_pGlowMotion.reset();
    m_pHintMotion.reset();
    m_nPhase = kReleased;
    if (m_nHintOpacity > 0) InvalidateHint();
    if (m_nGlowLevel > 0) InvalidateGlow();
    m_nHintOpacity = 0;
    m_nGlowLevel = 0;
}

void CPressGlow::Draw(CQMDC* dc) {
    CDIBDC* target = dc->GetDIB();
    if (!target) return;
    target->SetScreenOrigin(0, 0);  // the main window's corner
    const CQMRect* clip = dc->GetClipRect();
    const int p = m_nHintOpacity;
    if (p > 0 && (!clip || clip->Intersects(&m_hintRect))) {
        const int r = std::min(10, m_hintRect.height / 3);
        target->FillRoundRect(m_hintRect, ToRGB565(CTheme::CurrentColour(17)), p, p * 150 / 100, r, r);
        const COLORREF ink = CTheme::CurrentColour(1);
        target->SetColor(ink);
        target->SelectFont(CTheme::CurrentMetric(2));
        target->DrawFontText(m_strHint, m_hintRect, 18, p, 0);
        CRoundRect frame(m_hintRect.width, m_hintRect.height, r, 1, ink, 0, 0, static_cast<std::uint32_t>(-1), 0);
        frame.SetShadePercent(p / 2);
        frame.Draw(target, m_hintRect.x, m_hintRect.y);
    }
    if (m_nGlowLevel > 0)
        target->AddMask(m_glowRect.x, m_glowRect.y, m_glowMap.data(), m_glowRect.width, m_glowRect.height);
}

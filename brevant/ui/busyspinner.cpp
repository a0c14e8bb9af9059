#include "brevant/ui/busyspinner.h"

#include <algorithm>
#include <cmath>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr std::uint32_t kDotImageFlags = 0x400;

// A soft disc: opaque to a quarter of the size from the centre, fading out to half of it. A dot
// too small to fade (under 4 pixels) is solid.
std::unique_ptr<CAlphaDIBDC> MakeDot(int s) {
    auto dot = std::make_unique<CAlphaDIBDC>(s, s, 0, 0, kDotImageFlags);
    dot->FillRect(CBusySpinner::kDotColour, 0, 0, s, s);
    dot->FillAlpha(255);
    const int inner = s / 4;
    if (inner == 0) return dot;
    for (int y = 0; y < s; ++y) {
        std::uint8_t* alpha = dot->GetAlphaAddress(0, y);
        for (int x = 0; x < s; ++x) {
            const int dx = x - s / 2, dy = y - s / 2;
            const int d = ISqrt(dx * dx + dy * dy);
            alpha[x] = static_cast<std::uint8_t>(d <= inner ? 255 : std::max(s / 2 - d, 0) * 255 / inner);
        }
    }
    return dot;
}

std::unique_ptr<CAlphaDIBDC> FadedCopy(CAlphaDIBDC& dot, int k) {
    std::unique_ptr<CDIBDC> copy = dot.Clone(-1);
    auto* faded = static_cast<CAlphaDIBDC*>(copy.release());
    for (int y = 0; y < faded->m_height; ++y) {
        std::uint8_t* alpha = faded->GetAlphaAddress(0, y);
        for (int x = 0; x < faded->m_width; ++x) alpha[x] = static_cast<std::uint8_t>(alpha[x] * k / 255);
    }
    return std::unique_ptr<CAlphaDIBDC>(faded);
}

}  // namespace

CBusySpinner::CBusySpinner(const CQMRect& rect, CQMWindow* owner, int level)
    : m_screenRect(rect.x + owner->ToScreenX(0), rect.y + owner->ToScreenY(0), rect.width, rect.height),
      m_nDotSize(rect.width / 4) {
    m_nLayer = level;
    m_stopwatch.Start();
    const int s = std::max(m_nDotSize, 1);
    m_dots[0] = MakeDot(s);
    for (int i = 1; i < kDots; ++i) m_dots[i] = FadedCopy(*m_dots[0], (2295 - 255 * (i - 1)) / 10);
    for (int d = 0; d < 360; ++d) {
        m_cos[d] = static_cast<int>(std::cos(d * 3.14159 / 180) * 1000);
        m_sin[d] = static_cast<int>(std::sin(d * 3.14159 / 180) * 1000);
    }
    if (g_pMainWnd) g_pMainWnd->AddOverlay(this);
}

CBusySpinner::~CBusySpinner() {
    if (g_pMainWnd) g_pMainWnd->RemoveOverlay(this);
}

bool CBusySpinner::Step() {
    if (!m_bActive || m_stopwatch.ElapsedMs() < kStepMs) return false;
    if (g_pMainWnd) g_pMainWnd->InvalidateRect(m_screenRect, 0);
    m_nAngle = (m_nAngle + kStepDegrees) % 360;
    m_stopwatch.Start();
    return true;
}

void CBusySpinner::SetActive(CQMWindow*, int on) {
    if (on == m_bActive) return;
    if (!on && g_pMainWnd) g_pMainWnd->InvalidateRect(m_screenRect, 0);
    m_bActive = on;
}

void CBusySpinner::Draw(CQMDC* dc) {
    if (g_pMainWnd)
        dc->SetOriginFromWindow(g_pMainWnd);
    else
        dc->SetScreenOrigin(0, 0);
    const CQMRect* clip = dc->GetClipRect();
    if (clip && !clip->Intersects(&m_screenRect)) return;
    const int s = m_dots[0]->m_width;
    const int cx = m_screenRect.x + m_screenRect.width / 2;
    const int cy = m_screenRect.y + m_screenRect.height / 2;
    const int rx = m_screenRect.width / 2 - m_nDotSize / 2 - 1;
    const int ry = m_screenRect.height / 2 - m_nDotSize / 2 - 1;
    for (int i = 0; i < kDots; ++i) {
        const int a = (m_nAngle + 36 * (i + 1)) % 360;
        const int x = cx + m_cos[a] * rx / 1000 - s / 2;
        const int y = cy + m_sin[a] * ry / 1000 - s / 2;
        m_dots[kDots - 1 - i]->DrawInto(dc, x, y, 0, 0, s, s, 16);
    }
}

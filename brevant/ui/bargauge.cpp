#include "brevant/ui/bargauge.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"

namespace {

constexpr std::uint32_t kFallMs = 250;
constexpr std::uint32_t kRiseMs = 50;
// Unlit cells show their colour at a quarter.
constexpr int kUnlitOpacity = 255 * 25 / 100;

}  // namespace

CBarGauge::CBarGauge(CQMWindow* parent, const CQMRect& rect, int n1, int n2, int n3, int n4, int orientation,
                     int vertical)
    : CQMWindow(parent, rect, kKindPlain),
      m_segments{n1, n2, n3, n4},
      m_nOrientation(orientation),
      m_bVertical(vertical),
      m_nTotal(std::max(n1, 0) + std::max(n2, 0) + std::max(n3, 0) + std::max(n4, 0)) {
    if (parent) m_faceColor = parent->GetFaceColor();
}

CBarGauge::~CBarGauge() = default;

void CBarGauge::SetLevel(int level) {
    level = std::clamp(level, 0, m_nTotal);
    if (m_pMotion && m_pMotion->GetTarget() == level) return;
    m_pMotion.reset();
    if (level == m_nLevel) return;
    const std::uint32_t duration = level < m_nLevel ? (m_nLevel - level) * kFallMs / m_nTotal
                                                    : (level - m_nLevel) * kRiseMs / m_nTotal;
    m_pMotion = std::make_unique<CNavLinear>(m_nLevel, level, duration);
}

bool CBarGauge::TakeColors(const Colors& colors) {
    const bool changed = colors != m_colors;
    m_colors = colors;
    return changed;
}

void CBarGauge::SetSegmentColors(COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, int repaint) {
    m_altColors = {c1, c2, c3, c4};
    if (TakeColors({c1, c2, c3, c4}) && repaint) PaintNow(0);
}

void CBarGauge::SetAllColors(COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4, COLORREF a1, COLORREF a2,
                             COLORREF a3, COLORREF a4) {
    m_altColors = {a1, a2, a3, a4};
    if (TakeColors({c1, c2, c3, c4})) Invalidate();
}

void CBarGauge::SetAltSegmentColors(COLORREF a1, COLORREF a2, COLORREF a3, COLORREF a4) {
    m_altColors = {a1, a2, a3, a4};
}

COLORREF CBarGauge::GetCellColor(int i) const {
    int end = 0;
    for (int s = 0; s < 3; ++s) {
        end += m_segments[s];
        if (i < end) return m_colors[s];
    }
    return m_colors[3];
}

CQMRect CBarGauge::CellRect(int i) const {
    if (m_bVertical) {
        const int h = m_height / m_nTotal;
        if (m_dwGaugeStyle & kLitSquares) return {(m_width - h) / 2, (m_height - m_nTotal * h) / 2 + (m_nTotal - 1 - i) * h, h, h};
        return {0, (m_nTotal - 1 - i) * h, m_width, h};
    }
    const int w = m_width / m_nTotal;
    if (m_dwGaugeStyle & kLitSquares) return {(m_width - m_nTotal * w) / 2 + i * w, (m_height - w) / 2, w, w};
    return {i * w, 0, w, m_height};
}

void CBarGauge::DrawCells(CDIBDC* image) {
    const bool squares = m_dwGaugeStyle & kLitSquares;
    for (int i = 0; i < m_nTotal; ++i) {
        const bool lit = i < m_nLevel;
        if (squares && !lit) continue;
        CQMRect cell = CellRect(i);
        cell.Inset(1, 1);
        if (cell.IsEmpty()) continue;
        image->FillRectAlpha(cell, ToRGB565(GetCellColor(i)), lit ? 255 : kUnlitOpacity);
    }
}

void CBarGauge::Draw(CQMDC* dc) {
    // A gauge without cells has nothing to show (and nothing to divide by).
    if (!IsShown() || m_nTotal < 1) return;
    if (m_dwGaugeStyle & kLitSquares) dc->FillRoundRect(m_faceColor, 0, 0, m_width, m_height, m_nCornerRadius, 0);
    if (CDIBDC* image = dc->GetDIB()) {
        DrawCells(image);
        return;
    }
    CDIBDC area(m_width, m_height, 0, 0, 0, 0);
    dc->CopyAreaToImage(&area, 0, 0, 0, 0, m_width, m_height);
    DrawCells(&area);
    dc->BltFrom(0, 0, &area, 0, 0, m_width, m_height, 0);
}

int CBarGauge::OnIdle(int busy) {
    CQMWindow::OnIdle(busy);
    if (!m_pMotion) return 0;
    if (m_pMotion->Step(&m_nLevel)) InvalidateIfOnScreen();
    if (m_pMotion->IsDone()) m_pMotion.reset();
    return 1;
}

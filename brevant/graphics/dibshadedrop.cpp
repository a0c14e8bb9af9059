// The drop shadow behind rounded faces: one or two shaded bands sized from the theme's metrics.
#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/drawmetrics.h"
#include "common/qmassert.h"

namespace {

constexpr std::uint32_t kStyleNoShadow = 1u << 3, kStyleNoUpperShadow = 1u << 21;

// Without metrics this reports and yields 0, so theme-driven shadow levels fall to nothing.
int ShadowMetric(int CDrawMetrics::*metric) { return QM_VERIFY(g_pDrawMetrics) ? g_pDrawMetrics->*metric : 0; }

}  // namespace

void CDIBDC::DrawDropShadow(int spread, int cornerFlags, int top, int level, int /*extra*/, int endPercent, int radius,
                            int bottomLevel, int mode) {
    spread = std::max(spread, 0);
    // A negative level asks for the theme's strength, scaled by height: 40 on 100 rows becomes 20.
    // A level passed in, 0 included, is used unscaled.
    if (level < 0) {
        level = ShadowMetric(&CDrawMetrics::shadowStrength);
        // Tall faces get a fainter shadow.
        if (m_height > 50) level = level * 50 / m_height;
    }
    // With blur 4, spread 24 and height 15 the larger value is 6, and the height caps it at 5.
    if (radius < 0) radius = std::min(std::max(ShadowMetric(&CDrawMetrics::shadowBlur), spread / 4), m_height / 3);
    if (endPercent < 0) endPercent = ShadowMetric(&CDrawMetrics::shadowPercent);
    if (bottomLevel == -1) bottomLevel = ShadowMetric(&CDrawMetrics::shadowSecondStrength);
    // Height 41 and top 3 give 17 rows each; the lower half starts at row 21, leaving row 20
    // between them.
    const int half = (m_height - 2 * top) / 2;
    DrawShadowBand(top, mode == 0 ? m_height : half, spread, radius, level, level * endPercent / 100, top, cornerFlags);
    if (mode == 1 && bottomLevel >= 1)
        DrawShadowBand(m_height - half - top, half, 0, spread, 0, bottomLevel, top, cornerFlags);
}

void CDIBDC::DrawDropShadowForStyle(int spread, int cornerFlags, int top, std::uint32_t style, int extra) {
    if (m_stride <= 2 || m_height <= 2 || (style & kStyleNoShadow)) return;
    // Level 0 blanks the upper band only; the lower one still takes the theme's second strength.
    DrawDropShadow(spread, cornerFlags, top, style & kStyleNoUpperShadow ? 0 : -1, extra, -1, -1, -1, 1);
}

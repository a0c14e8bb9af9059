// Shapes written into the alpha plane: anti-aliased lines, rectangles, rounded corners, blur and
// the area sample of a reduction.
#include <algorithm>
#include <cstdlib>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/dibdc.h"
#include "common/qmassert.h"

void CDIBDC::DrawSmoothLineAlpha(int x1, int y1, int x2, int y2) {
    if (!QM_VERIFY(m_pAlpha)) return;
    x1 += m_origin.x;
    y1 += m_origin.y;
    x2 += m_origin.x;
    y2 += m_origin.y;
    const CQMRect r = GetDrawableRect();
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    if ((x1 > right && x2 > right) || (x1 < r.x && x2 < r.x) || (y1 > bottom && y2 > bottom) || (y1 < r.y && y2 < r.y))
        return;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Columns are cut to the drawable rectangle; rows are not.
    if (x1 < r.x || x2 > right) {
        const std::int64_t s = static_cast<std::int64_t>(y2 - y1) * 1000 / (x2 - x1);
        const auto yAt = [&](int X) { return static_cast<int>(y1 + s * X / 1000 - s * x1 / 1000); };
        const int cutY1 = x1 < r.x ? yAt(r.x) : y1, cutY2 = x2 > right ? yAt(right) : y2;
        if (x1 < r.x) x1 = r.x;
        if (x2 > right) x2 = right;
        y1 = cutY1;
        y2 = cutY2;
    }
    const int dx = x2 - x1, dy = y2 - y1;
    int major, minor, majorStep, minorStep;
    if (std::abs(dy) < std::abs(dx)) {
        major = std::abs(dx);
        minor = std::abs(dy);
        majorStep = 1;
        minorStep = dy < 0 ? -m_stride : m_stride;
    } else {
        major = std::max(1, std::abs(dy));
        minor = std::abs(dx);
        majorStep = dy < 0 ? -m_stride : m_stride;
        minorStep = dx < 0 ? -1 : 1;
    }
    const std::int64_t size = static_cast<std::int64_t>(m_height) * m_stride;
    // Coverage falls from 255 on the line to 0 at 1.5 pixels (distances in thousandths).
    const auto plot = [&](std::int64_t index, std::int64_t d) {
        if (index < 0 || index >= size) return;
        const auto v = static_cast<int>(std::min<std::int64_t>(std::abs(d) * 255 / 1500, 255));
        m_pAlpha[index] = static_cast<std::uint8_t>(std::max<int>(m_pAlpha[index], 255 - v));
    };
    std::int64_t p = static_cast<std::int64_t>(y1) * m_stride + x1;
    int e = 2 * minor - major, t = 0;
    const std::int64_t length = ISqrt(major * major + minor * minor);
    const std::int64_t inv = 100000 / (2 * length);
    for (int i = 0; i <= major; ++i) {
        plot(p, t * inv / 100);
        plot(p + minorStep, (2 * major * inv - t * inv) / 100);
        plot(p - minorStep, (2 * major * inv + t * inv) / 100);
        if (e < 0) {
            t = e + major;
            e += 2 * minor;
        } else {
            t = e - major;
            e += 2 * (minor - major);
            p += minorStep;
        }
        p += majorStep;
    }
}

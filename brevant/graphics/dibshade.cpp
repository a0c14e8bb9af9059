// Light added along the rounded edges of a band: the ends, the overlapping ends and the straight
// middle. The alpha image's versions paint the same shapes as grey mask values instead.
#include <algorithm>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/mathtables.h"
#include "common/qmassert.h"

namespace {

// RGB565 with the top bits of v in every channel.
std::uint16_t Grey(int v) { return static_cast<std::uint16_t>((v >> 3) | (v & 0xFC) << 3 | (v & 0xF8) << 8); }

std::uint16_t AddFields(std::uint16_t pixel, int redBlue, int green) {
    const int r = std::min((pixel >> 11) + redBlue, 31), g = std::min((pixel >> 5 & 63) + green, 63),
              b = std::min((pixel & 31) + redBlue, 31);
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

// Writes one shape either as added light or, for a mask, as grey values. Every write outside the
// image is reported and skipped.
class ShadeWriter {
public:
    ShadeWriter(CDIBDC& dib, bool grey) : m_dib(dib), m_grey(grey) {}

    bool Grey() const { return m_grey; }

    // A hard edge pixel: half the level.
    void Hard(int x, int y, int level) {
        level = std::clamp(level, 0, 255);
        if (std::uint16_t* p = At(x, y)) *p = m_grey ? ::Grey(level / 2) : AddFields(*p, level >> 4, level >> 3);
    }
    // A soft edge pixel: the covered share p of the level.
    void Soft(int x, int y, int share) {
        share = std::clamp(share, 0, 255);
        if (std::uint16_t* p = At(x, y)) *p = m_grey ? ::Grey(share) : AddFields(*p, share >> 3, share >> 2);
    }
    // Columns x1..x2 of row y; the light is dithered from the run's first pixel.
    void Run(int x1, int x2, int y, int level) {
        if (x1 > x2) return;
        if (y < 0 || y >= m_dib.m_height || x1 < 0 || x2 >= m_dib.m_width) {
            QMAssert("dibshade", __LINE__, 1);
            if (y < 0 || y >= m_dib.m_height) return;
            x1 = std::max(x1, 0);
            x2 = std::min(x2, m_dib.m_width - 1);
            if (x1 > x2) return;
        }
        std::uint16_t* p = m_dib.GetPixelAddress(x1, y);
        if (!p) return;
        level = std::clamp(level, 0, 255);
        if (m_grey) {
            std::fill(p, p + (x2 - x1 + 1), ::Grey(level));
            return;
        }
        CDitherPattern dither(RGB(level, level, level));
        dither.AddRun(p, x2 - x1 + 1, 0);
    }

private:
    std::uint16_t* At(int x, int y) {
        if (x < 0 || x >= m_dib.m_width || y < 0 || y >= m_dib.m_height) {
            QMAssert("dibshade", __LINE__, 1);
            return nullptr;
        }
        return m_dib.GetPixelAddress(x, y);
    }

    CDIBDC& m_dib;
    bool m_grey;
};

// Walks both soft sides inward while the pixel lies beyond the arc. distance(steps) gives e, the
// distance beyond the arc in sixteenths, after that many steps; limit is the number of steps
// possible. Answers the level of the run between: level, or the last covered share when the
// walk ran out of pixels.
template <class Distance>
int WalkSoftSides(ShadeWriter& out, int& left, int& right, int y, int level, bool softLeft, bool softRight,
                  int limit, Distance distance) {
    int share = 0;
    for (int step = 0;; ++step) {
        const int e = distance(step);
        if (e <= 0) return level;
        if (step >= limit) return share;
        if (e < 16) {
            share = ((16 - e) * level) >> 4;
            if (share > 0) {
                if (softLeft) out.Soft(left, y, share);
                if (softRight) out.Soft(right, y, share);
            }
        }
        if (softLeft) ++left;
        if (softRight) --right;
    }
}

void RoundEnd(CDIBDC& dib, ShadeWriter& out, int y, int rows, int radius, int level0, int level1, int inset, bool flip,
              bool softLeft, bool softRight) {
    if (rows < 1 || radius < 1) return;
    if (out.Grey()) softLeft = softRight = true;
    for (int i = 0; i < rows; ++i) {
        const int d = radius - i;
        const int n = std::min(ISqrt((radius + 2) * (radius + 1) - d * d) + 1, radius);
        int col = radius - n + inset;
        if (!out.Grey()) col = std::clamp(col, 0, dib.m_width - 1);
        const int row = flip ? y + radius - 1 - i : y + i;
        const int level = level0 + (level1 - level0) * (flip ? d - 1 : i) / radius;
        int left = col, right = dib.m_width - 1 - col;
        if (!softLeft) out.Hard(left++, row, level);
        if (!softRight) out.Hard(right--, row, level);
        int runLevel = level;
        if (softLeft || softRight)
            runLevel = WalkSoftSides(out, left, right, row, level, softLeft, softRight, n, [&](int step) {
                const int x = n - step;
                return ISqrt256(x * x + d * d) - (16 * radius - 8);
            });
        out.Run(left, right, row, runLevel);
    }
}

void RoundEnds(CDIBDC& dib, ShadeWriter& out, int y, int n, int inset, int radius, int rows, int level0, int level1) {
    for (int i = 0; i < rows; ++i) {
        const int t = radius - n - i;
        const int h = n + i <= radius || out.Grey() ? 16 * radius - ISqrt256(radius * radius - t * t) : 0;
        const int level = i == rows - 1 ? level1 * 75 / 100 : level0 + (level1 - level0) * i / rows;
        const int m = std::min(ISqrt((rows + 2) * (rows + 1) - i * i) + 1, rows);
        const int X = 16 * m + h, col = rows - m + inset, row = y + n + i;
        int left = col, right = dib.m_width - 1 - col;
        // X falls by a pixel (16) a step; the walk stops once it is no longer positive.
        const int runLevel = WalkSoftSides(out, left, right, row, level, true, true, (X + 15) / 16, [&](int step) {
            const int x = X - 16 * step;
            return ISqrt(x * x + 256 * i * i) - (16 * rows - 8);
        });
        out.Run(left, right, row, runLevel);
    }
}

void StraightBand(CDIBDC& dib, ShadeWriter& out, int y, int rows, int level0, int level1, int inset) {
    for (int i = 0; i < rows; ++i) {
        const int level = level0 + (level1 - level0) * i / rows;
        const int left = inset, right = dib.m_width - 1 - inset;
        out.Hard(left, y + i, level);
        out.Hard(right, y + i, level);
        out.Run(left + 1, right - 1, y + i, level);
    }
}

}  // namespace

void CDIBDC::ShadeRoundEnd(int y, int rows, int radius, int level0, int level1, int inset, bool flip, bool softLeft,
                           bool softRight) {
    ShadeWriter out(*this, false);
    RoundEnd(*this, out, y, rows, radius, level0, level1, inset, flip, softLeft, softRight);
}

void CDIBDC::ShadeRoundEnds(int y, int n, int inset, int radius, int rows, int level0, int level1) {
    ShadeWriter out(*this, false);
    RoundEnds(*this, out, y, n, inset, radius, rows, level0, level1);
}

void CDIBDC::ShadeStraightBand(int y, int rows, int level0, int level1, int inset) {
    ShadeWriter out(*this, false);
    StraightBand(*this, out, y, rows, level0, level1, inset);
}

void CAlphaDIBDC::ShadeRoundEnd(int y, int rows, int radius, int level0, int level1, int inset, bool flip,
                                bool softLeft, bool softRight) {
    ShadeWriter out(*this, !(m_flags & kShadeAsLight));
    RoundEnd(*this, out, y, rows, radius, level0, level1, inset, flip, softLeft, softRight);
}

void CAlphaDIBDC::ShadeRoundEnds(int y, int n, int inset, int radius, int rows, int level0, int level1) {
    ShadeWriter out(*this, !(m_flags & kShadeAsLight));
    RoundEnds(*this, out, y, n, inset, radius, rows, level0, level1);
}

void CAlphaDIBDC::ShadeStraightBand(int y, int rows, int level0, int level1, int inset) {
    ShadeWriter out(*this, !(m_flags & kShadeAsLight));
    StraightBand(*this, out, y, rows, level0, level1, inset);
}

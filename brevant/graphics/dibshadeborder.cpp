// A border band whose colour and alpha ramp from its inner to its outer side, with rounded or
// square corners.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/mathtables.h"

namespace {

// Bits of the corner mask that ShadeBorder takes: a set bit means a rounded corner, a clear one a
// square corner. A mask of -1 rounds all four.
constexpr int kTopLeft = 2, kTopRight = 4, kBottomLeft = 1, kBottomRight = 8;
constexpr int kFillAlpha = 200;

struct RampEntry {
    std::uint16_t colour = 0;
    std::uint8_t alpha = 0;
};

// Entry 0 is the inner side of the band.
std::vector<RampEntry> BuildRamp(int band, bool reversed, COLORREF outer, COLORREF inner, int alphaMax, int alphaMin) {
    std::vector<RampEntry> ramp(static_cast<std::size_t>(band));
    for (int i = 0; i < band; ++i) {
        // Dividing by band + 1 keeps the alpha short of both ends: band 4 with limits 200 and 0
        // gives 160, 120, 80 and 40 from the inner side outwards.
        const int alpha = std::min(alphaMin + (alphaMax - alphaMin) * (band - i) / (band + 1), alphaMax);
        // The colour moves one and a half times as fast as the position and is capped at the outer
        // colour. The inner division is in whole numbers, so band 4 gives 0, 0.25, 0.75 and 1.
        const double t = std::min(static_cast<double>(150 * i / 100) / band, 1.0);
        RampEntry& entry = ramp[static_cast<std::size_t>(reversed ? band - 1 - i : i)];
        entry.colour = ToRGB565(BlendColor(inner, outer, t));
        entry.alpha = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    }
    return ramp;
}

// Writes within the image only; the alpha bytes when it has a plane.
class BorderWriter {
public:
    explicit BorderWriter(CDIBDC& dib) : m_dib(dib) {}

    // Pixels outside are dropped silently, so ShadeBorder can pass positions that overrun a small
    // image without clipping them first.
    void Put(int x, int y, const RampEntry& entry) {
        if (!Inside(x, y)) return;
        if (std::uint16_t* p = m_dib.GetPixelAddress(x, y)) *p = entry.colour;
        PutAlpha(x, y, entry.alpha);
    }
    void PutAlpha(int x, int y, std::uint8_t value) {
        // Leaves the colour alone, and does nothing on an image without an alpha plane.
        if (Inside(x, y) && m_dib.GetAlphaPlane()) *m_dib.GetAlphaAddress(x, y) = value;
    }
    void Row(int y, int x1, int x2, const RampEntry& entry) {
        for (int x = x1; x <= x2; ++x) Put(x, y, entry);
    }
    void Column(int x, int y1, int y2, const RampEntry& entry) {
        for (int y = y1; y <= y2; ++y) Put(x, y, entry);
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && x < m_dib.m_stride && y >= 0 && y < m_dib.m_height; }

    CDIBDC& m_dib;
};

}  // namespace

void CDIBDC::ShadeBorder(int band, int radius, COLORREF outerColour, COLORREF innerColour, int cornerMask, int alphaMax,
                         int alphaMin, bool fill) {
    // The sign of band only chooses the ramp's direction, so it is read before abs removes it.
    const bool reversed = band < 0;
    band = std::abs(band);
    if (fill) {
        FillRect(innerColour, 0, 0, m_stride, m_height);
        // The fill's alpha is at least 200: an alphaMax of 120 gives 200, while 230 stays 230.
        FillAlpha(static_cast<std::uint8_t>(std::clamp(std::max(alphaMax, kFillAlpha), 0, 255)));
    }
    const std::vector<RampEntry> ramp = BuildRamp(band, reversed, outerColour, innerColour, alphaMax, alphaMin);
    const auto has = [cornerMask](int bit) { return (cornerMask & bit) != 0; };
    BorderWriter out(*this);

    for (int k = 1; k < band; ++k) {
        // k counts outwards: with band 4, r goes 2, 1, 0 and takes ramp entries 0, 1, 2.
        const int r = band - 1 - k;
        const RampEntry& e = ramp[static_cast<std::size_t>(k - 1)];
        const int lowerEnd = m_height - band - radius - 1, squareEnd = m_height - band + k;
        // At a rounded corner the line starts past the band + radius block that the corner pass
        // paints. At a square one it starts at r + 1, because the column below already covers (r,
        // r).
        out.Row(r, has(kTopLeft) ? band + radius : r + 1, m_stride - band + (has(kTopRight) ? -radius : k) - 1, e);
        out.Row(m_height - band + k, has(kBottomLeft) ? band + radius : r + 1,
                m_stride - band + (has(kBottomRight) ? -radius : k) - 1, e);
        out.Column(r, has(kTopLeft) ? band + radius : r, has(kBottomLeft) ? lowerEnd : squareEnd, e);
        out.Column(m_width - band + k, has(kTopRight) ? band + radius : r, has(kBottomRight) ? lowerEnd : squareEnd, e);
    }

    // The four corners: where (p, q) of a corner lands, counted from its inner point outwards.
    const auto place = [this](int corner, int size, int p, int q) {
        const bool right = corner == kTopRight || corner == kBottomRight;
        const bool bottom = corner == kBottomLeft || corner == kBottomRight;
        // With size 6 in the top left corner, (0, 0) lands on pixel (5, 5) and (5, 5) on pixel (0,
        // 0); other corners mirror this.
        return std::pair{right ? m_width - size + p : size - 1 - p, bottom ? m_height - size + q : size - 1 - q};
    };
    const int size = band + radius;
    for (const int corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
        if (has(corner)) {
            for (int p = 0; p < size; ++p)
                for (int q = 0; q < size; ++q) {
                    // Distance past the inner arc in sixteenths of a pixel: radius 4 at (3, 4)
                    // gives 80 - 64 = 16, which is ramp entry 1. Negative values lie inside the
                    // arc and stay untouched.
                    const int d = ISqrt256(p * p + q * q) - 16 * radius;
                    const auto [x, y] = place(corner, size, p, q);
                    if (d >= 0 && d < 16 * band)
                        out.Put(x, y, ramp[static_cast<std::size_t>(d >> 4)]);
                    else if (fill && d >= 16 * band)
                        out.PutAlpha(x, y, 0);
                }
        } else if (cornerMask != -1) {
            // A square corner: only its alpha follows the ramp, by distance from the inner point.
            for (int p = 0; p < band; ++p)
                for (int q = 0; q < band; ++q) {
                    const int d = ISqrt(p * p + q * q);
                    const auto [x, y] = place(corner, band, p, q);
                    // Runs after the edges, whose colours it keeps while replacing their alpha. In
                    // band 4, (2, 1) takes entry 2, and (3, 3) is 4 away and becomes transparent.
                    out.PutAlpha(x, y, d < band ? ramp[static_cast<std::size_t>(d)].alpha : 0);
                }
        }
    }
}

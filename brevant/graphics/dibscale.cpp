// New images made from an off-screen surface: mirrored, flipped, halved and scaled copies, and
// the nearest-pixel stretch between two images.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/pixel565.h"
#include "common/qmassert.h"

using pixel565::Join;
using pixel565::kSpread;
using pixel565::Spread;

namespace {

// In this file only CDIBDC::CreateFlippedCopy sets this bit; the other copies use the flags they
// are given or have.
constexpr std::uint32_t kCopyFlag = 0x400;

// Nearest-pixel copy of a sourceWidth x sourceHeight block into width x height, walking the source
// in whole steps and carrying the remainders.
void ScaleNearest(const std::uint16_t* source, int sourceStep, int sourceWidth, int sourceHeight, std::uint16_t* dest,
                  int destStep, int width, int height) {
    // The source column of each destination column is worked out once and reused for every row.
    // width and height must be above zero, as both are divisors.
    std::vector<int> column(width);
    const int qx = sourceWidth / width, rx = sourceWidth % width;
    // Gives i * sourceWidth / width rounded down, without forming the product. From 5 columns to
    // 3, qx is 1 and rx is 2, so the columns read are 0, 1 and 3; from 2 to 4, qx is 0 and they
    // are 0, 0, 1 and 1.
    for (int i = 0, at = 0, error = 0; i < width; ++i) {
        column[i] = at;
        at += qx;
        error += rx;
        if (error >= width) {
            error -= width;
            ++at;
        }
    }
    const int qy = sourceHeight / height, ry = sourceHeight % height;
    for (int j = 0, row = 0, error = 0; j < height; ++j, dest += destStep) {
        // The steps count pixels and may exceed the widths, which lets both blocks lie inside
        // larger images.
        const std::uint16_t* from = source + static_cast<std::ptrdiff_t>(row) * sourceStep;
        for (int i = 0; i < width; ++i) dest[i] = from[column[i]];
        row += qy;
        error += ry;
        if (error >= height) {
            error -= height;
            ++row;
        }
    }
}

// Channels widened to 8 bits: 5-bit x 255 / 31, 6-bit x 255 / 63.
template <int Bits>
constexpr std::array<std::uint8_t, 1 << Bits> kWiden = [] {
    std::array<std::uint8_t, 1 << Bits> t{};
    // Dividing by the largest value maps full to full: for 5 bits 31 gives 255 and 16 gives 131.
    for (int i = 0; i < (1 << Bits); ++i) t[i] = static_cast<std::uint8_t>(i * 255 / ((1 << Bits) - 1));
    return t;
}();

// Where each destination column (or row) of a bilinear scale reads: the near source column, the
// next one (the near one again at the edge) and the next one's share in hundredths.
struct BilinearSteps {
    // From 3 source columns to 4, column 1 falls at 0.75: near 0, next 1, share 75. Column 3 falls
    // at 2.25: near 2, share 25, and next stays 2 because there is no column 3. share is always 0
    // to 99.
    BilinearSteps(int sourceSize, int size) : near(size), next(size), share(size) {
        for (int i = 0; i < size; ++i) {
            near[i] = static_cast<int>(static_cast<std::int64_t>(i) * sourceSize / size);
            next[i] = near[i] + 1 < sourceSize ? near[i] + 1 : near[i];
            share[i] = static_cast<int>(static_cast<std::int64_t>(i) * sourceSize * 100 / size - 100 * near[i]);
        }
    }
    std::vector<int> near, next, share;
};

// One source row interpolated across: red (low half) and blue (high half) of each destination
// column in one word, green in another, each weighted to hundredths.
struct BlendedRow {
    // Works on one source row only; mixing two such rows is left to CreateSmoothScaledCopy. row
    // records which one is held, so that it can be reused.
    void Fill(const std::uint16_t* from, int sourceRow, const BilinearSteps& columns) {
        row = sourceRow;
        const std::size_t n = columns.near.size();
        redBlue.resize(n);
        green.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint16_t l = from[columns.near[i]], r = from[columns.next[i]];
            const std::uint64_t fr = static_cast<std::uint64_t>(columns.share[i]), fl = 100 - fr;
            // The two halves never carry into each other: a channel reaches at most 255 * 100 here
            // and 255 * 100 * 100 = 2550000 after the mix of two rows, well within 32 bits.
            const std::uint64_t rbl = kWiden<5>[l >> 11] | static_cast<std::uint64_t>(kWiden<5>[l & 31]) << 32;
            const std::uint64_t rbr = kWiden<5>[r >> 11] | static_cast<std::uint64_t>(kWiden<5>[r & 31]) << 32;
            redBlue[i] = rbl * fl + rbr * fr;
            green[i] = static_cast<std::uint32_t>(kWiden<6>[(l >> 5) & 63] * fl + kWiden<6>[(r >> 5) & 63] * fr);
        }
    }
    // -1 matches no source row, so the first use always fills.
    int row = -1;
    std::vector<std::uint64_t> redBlue;
    std::vector<std::uint32_t> green;
};

// Rows of one plane (pixels or alpha bytes), mirrored and/or flipped into another.
template <class T>
void FlipPlane(const T* source, int sourceStep, T* dest, int destStep, int width, int height, bool mirror, bool flip) {
    // An image without this plane is skipped, so callers pass the addresses unchecked.
    if (!source || !dest) return;
    for (int y = 0; y < height; ++y) {
        // flip picks the source row and mirror reverses within it; both together turn the image by
        // 180 degrees. The plain copy takes the shorter of the two steps, padding included, so
        // neither row is overrun.
        const T* from = source + static_cast<std::ptrdiff_t>(flip ? height - 1 - y : y) * sourceStep;
        T* to = dest + static_cast<std::ptrdiff_t>(y) * destStep;
        if (mirror)
            std::reverse_copy(from, from + width, to);
        else
            std::memcpy(to, from, static_cast<std::size_t>(std::min(sourceStep, destStep)) * sizeof(T));
    }
}

}  // namespace

std::unique_ptr<CDIBDC> CDIBDC::CreateFlippedCopy(bool mirror, bool flip) {
    auto copy = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, m_flags | kCopyFlag);
    if (mirror || flip)
        FlipPlane(GetPixelAddress(0, 0), m_stride, copy->GetPixelAddress(0, 0), copy->m_stride, m_width, m_height,
                  mirror, flip);
    return copy;
}

std::unique_ptr<CDIBDC> CAlphaDIBDC::CreateFlippedCopy(bool mirror, bool flip) {
    auto copy = std::make_unique<CAlphaDIBDC>(m_width, m_height, 0, 0, m_flags);
    copy->m_alphaState = m_alphaState;
    if (!mirror && !flip) return copy;
    FlipPlane(GetPixelAddress(0, 0), m_stride, copy->GetPixelAddress(0, 0), copy->m_stride, m_width, m_height, mirror,
              flip);
    // The alpha plane has the same step as the pixels, counted in its own elements, and must be
    // turned the same way to stay matched to them.
    FlipPlane(GetAlphaPlane(), m_stride, copy->GetAlphaPlane(), copy->m_stride, m_width, m_height, mirror, flip);
    return copy;
}

std::unique_ptr<CDIBDC> CDIBDC::CreateHalfSizeCopy() {
    // An odd last column or row is left out: 5 x 5 becomes 2 x 2.
    const int width = m_width / 2, height = m_height / 2;
    auto copy = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    const std::uint16_t* source = GetPixelAddress(0, 0);
    std::uint16_t* dest = copy->GetPixelAddress(0, 0);
    if (!source || !dest) return copy;
    for (int y = 0; y < height; ++y, dest += copy->m_stride) {
        const std::uint16_t* upper = source + static_cast<std::ptrdiff_t>(2 * y) * m_stride;
        const std::uint16_t* lower = upper + m_stride;
        for (int x = 0; x < width; ++x) {
            // Spread keeps the channels far enough apart for four pixels to be added in one word.
            // The shift by 2 divides by four, and the mask removes the bits that slip into a
            // neighbouring channel.
            const std::uint32_t sum = Spread(upper[2 * x]) + Spread(upper[2 * x + 1]) + Spread(lower[2 * x]) +
                                      Spread(lower[2 * x + 1]);
            dest[x] = Join((sum >> 2) & kSpread);
        }
    }
    return copy;
}

// Picks the nearest source pixel without mixing colours. The result can be a copy with no pixels
// written, when either image has no pixel address.
std::unique_ptr<CDIBDC> CDIBDC::CreateScaledCopy(int newWidth, int newHeight, std::uint32_t flags) {
    if (!QM_VERIFY(newWidth > 0 && newHeight > 0)) return nullptr;
    if (newWidth == m_width && newHeight == m_height) return Clone(-1);
    auto copy = std::make_unique<CDIBDC>(newWidth, newHeight, 0, 0, 0, flags);
    const std::uint16_t* source = GetPixelAddress(0, 0);
    std::uint16_t* dest = copy->GetPixelAddress(0, 0);
    if (!source || !dest) return copy;
    // With the width unchanged whole rows can be copied: from 3 rows to 6 the source rows are 0,
    // 0, 1, 1, 2 and 2.
    if (newWidth == m_width) {
        for (int i = 0; i < newHeight; ++i)
            std::memcpy(dest + static_cast<std::ptrdiff_t>(i) * copy->m_stride,
                        source + static_cast<std::ptrdiff_t>(m_height * i / newHeight) * m_stride,
                        static_cast<std::size_t>(m_width) * 2);
        return copy;
    }
    ScaleNearest(source, m_stride, m_width, m_height, dest, copy->m_stride, newWidth, newHeight);
    return copy;
}

// Averages the source pixels under one destination pixel, each weighted by how much of it the box
// covers.
std::uint16_t CDIBDC::SampleArea(int x, int y, int newWidth, int newHeight) {
    // Edges in 8.8 fixed point of source pixels.
    const auto edge = [](int size, int i, int newSize) {
        // From 5 columns to 2, the boxes run from 0 to 640 and from 640 to 1280, which is 2.5
        // pixels each. Neighbouring boxes share an edge, so no source pixel is lost between them.
        return static_cast<int>(static_cast<std::int64_t>(size) * i * 256 / newSize);
    };
    const int x0 = edge(m_width, x, newWidth), x1 = edge(m_width, x + 1, newWidth);
    const int y0 = edge(m_height, y, newHeight), y1 = edge(m_height, y + 1, newHeight);
    // The far edge is exclusive, hence the - 1: a box ending at 512 has column 1 as its last, not
    // column 2.
    int cx0 = x0 >> 8, cx1 = (x1 - 1) >> 8, cy0 = y0 >> 8, cy1 = (y1 - 1) >> 8;
    // A box outside the image is reported and then pulled back, so the loops below read only
    // existing pixels.
    if (cx1 < 0 || cx1 >= m_width || cy1 < 0 || cy1 >= m_height) {
        QMAssert("dibdc", __LINE__, 1);
        cx1 = std::clamp(cx1, 0, m_width - 1);
        cy1 = std::clamp(cy1, 0, m_height - 1);
        cx0 = std::min(cx0, cx1);
        cy0 = std::min(cy0, cy1);
    }
    // A box within one column or row counts it once, with the box's own width or height.
    const int wl = cx0 == cx1 ? x1 - x0 : (cx0 + 1) * 256 - x0;
    const int wr = cx0 == cx1 ? wl : x1 - cx1 * 256;
    const int wt = cy0 == cy1 ? y1 - y0 : (cy0 + 1) * 256 - y0;
    const int wb = cy0 == cy1 ? wt : y1 - cy1 * 256;
    for (int w : {wl, wr, wt, wb})
        if (w < 0 || w > 256) QMAssert("dibdc", __LINE__, 1);
    const std::uint16_t* source = GetPixelAddress(0, 0);
    if (!source) return 0;
    std::uint64_t red = 0, green = 0, blue = 0, total = 0;
    for (int r = cy0; r <= cy1; ++r) {
        const std::uint32_t rowWeight = r == cy0 ? wt : r == cy1 ? wb : 256;
        const std::uint16_t* row = source + static_cast<std::ptrdiff_t>(r) * m_stride;
        for (int c = cx0; c <= cx1; ++c) {
            const std::uint32_t columnWeight = c == cx0 ? wl : c == cx1 ? wr : 256;
            // 256 stands for a whole pixel: half a column by half a row is 128 * 128 >> 8 = 64, a
            // quarter.
            const std::uint64_t weight = columnWeight * rowWeight >> 8;
            // The channels are summed in place, which needs 64 bits: about 265 whole pixels of
            // full red already pass 32 bits.
            red += (row[c] & 0xF800u) * weight;
            green += (row[c] & 0x07E0u) * weight;
            blue += (row[c] & 0x001Fu) * weight;
            total += weight;
        }
    }
    // Tiny boxes can round to no weight at all, as 10 * 10 >> 8 is 0, and total is the divisor
    // below.
    if (total == 0) return 0;
    return static_cast<std::uint16_t>(((red / total) & 0xF800) | ((green / total) & 0x07E0) | ((blue / total) & 0x001F));
}

std::unique_ptr<CDIBDC> CDIBDC::CreateAreaScaledCopy(int newWidth, int newHeight, std::uint32_t flags) {
    if (!QM_VERIFY(newWidth > 0 && newHeight > 0)) return nullptr;
    auto copy = std::make_unique<CDIBDC>(newWidth, newHeight, 0, 0, 0, flags);
    std::uint16_t* dest = copy->GetPixelAddress(0, 0);
    if (!dest) return copy;
    for (int y = 0; y < newHeight; ++y, dest += copy->m_stride)
        for (int x = 0; x < newWidth; ++x) dest[x] = SampleArea(x, y, newWidth, newHeight);
    return copy;
}

std::unique_ptr<CDIBDC> CDIBDC::CreateSmoothScaledCopy(int newWidth, int newHeight, std::uint32_t flags) {
    if (!QM_VERIFY(newWidth > 0 && newHeight > 0)) return nullptr;
    // Bilinear reading takes two source pixels per axis and would skip some when shrinking
    // further, so a factor of 2 in either direction goes to the area average. The division is
    // whole: 199 to 100 stays here, 200 to 100 does not.
    if (m_width / newWidth >= 2 || m_height / newHeight >= 2) return CreateAreaScaledCopy(newWidth, newHeight, flags);
    auto copy = std::make_unique<CDIBDC>(newWidth, newHeight, 0, 0, 0, flags);
    const std::uint16_t* source = GetPixelAddress(0, 0);
    std::uint16_t* dest = copy->GetPixelAddress(0, 0);
    if (!source || !dest) return copy;
    const BilinearSteps columns(m_width, newWidth);
    const BilinearSteps rows(m_height, newHeight);
    // Destination rows that read the same source rows share their interpolation across.
    BlendedRow top, bottom;
    const auto sourceRow = [&](int r) { return source + static_cast<std::ptrdiff_t>(r) * m_stride; };
    for (int j = 0; j < newHeight; ++j, dest += copy->m_stride) {
        // Moving down one source row turns the old bottom into the new top, so the two are swapped
        // rather than computed again. bottom then holds the old top, and the test after this block
        // refills it if needed; that test must come second.
        if (top.row != rows.near[j]) {
            if (bottom.row == rows.near[j])
                std::swap(top, bottom);
            else
                top.Fill(sourceRow(rows.near[j]), rows.near[j], columns);
        }
        if (bottom.row != rows.next[j]) bottom.Fill(sourceRow(rows.next[j]), rows.next[j], columns);
        const std::uint64_t fb = static_cast<std::uint64_t>(rows.share[j]), ft = 100 - fb;
        for (int i = 0; i < newWidth; ++i) {
            const std::uint64_t redBlue = top.redBlue[i] * ft + bottom.redBlue[i] * fb;
            const std::uint64_t green = top.green[i] * ft + bottom.green[i] * fb;
            // Both passes weigh in hundredths, so the sum is 100 * 100 times the channel.
            const auto red8 = static_cast<std::uint32_t>(redBlue & 0xFFFFFFFF) / 10000;
            const auto blue8 = static_cast<std::uint32_t>(redBlue >> 32) / 10000;
            const auto green8 = static_cast<std::uint32_t>(green) / 10000;
            // Dropping the low bits undoes kWiden exactly, so a source pixel read with both shares
            // at 0 comes out unchanged: 16 widens to 131, and 131 >> 3 is 16.
            dest[i] = static_cast<std::uint16_t>((red8 >> 3) << 11 | (green8 >> 2) << 5 | blue8 >> 3);
        }
    }
    return copy;
}

// Cuts a to the image and b to width2 x height2, taking the matching part off the other rectangle
// each time so that they still show the same content.
void CDIBDC::ClipScaledRects(const CDIBDC* image, int width2, int height2, CQMRect& a, CQMRect& b) {
    // The sizes are kept from before any cut, so every step uses the original scale. Empty
    // rectangles return untouched, which also keeps zero out of the divisions.
    const std::int64_t wa = a.width, ha = a.height, wb = b.width, hb = b.height;
    if (wa < 1 || ha < 1 || wb < 1 || hb < 1) return;
    const auto part = [](std::int64_t n, std::int64_t to, std::int64_t from) { return static_cast<int>(n * to / from); };
    // With a 40 wide, b 80 wide and a.x = -10, 10 columns go from a and 20 from b.
    if (int n = -a.x; n > 0) {
        b.BreakOffLeft(part(n, wb, wa), 0);
        a.BreakOffLeft(n, 0);
    }
    // Right() is the last column inside, hence the + 1: a rectangle 20 wide at 90 in a 100 wide
    // image ends at 109 and loses 10.
    if (int n = a.Right() - image->m_width + 1; n > 0) {
        b.BreakOffRight(part(n, wb, wa), 0);
        a.BreakOffRight(n, 0);
    }
    if (int n = -a.y; n > 0) {
        b.BreakOffTop(part(n, hb, ha), 0);
        a.BreakOffTop(n, 0);
    }
    if (int n = a.Bottom() - image->m_height + 1; n > 0) {
        b.BreakOffBottom(part(n, hb, ha), 0);
        a.BreakOffBottom(n, 0);
    }
    // b is tested only now, after the cuts made for a, and here the exact amount comes off b and
    // the scaled one off a.
    if (int n = -b.x; n > 0) {
        b.BreakOffLeft(n, 0);
        a.BreakOffLeft(part(n, wa, wb), 0);
        if (a.x < 0 || b.x < 0) QMAssert("dibdc", __LINE__, 1);
    }
    if (int n = b.Right() - width2 + 1; n > 0) {
        b.BreakOffRight(n, 0);
        a.BreakOffRight(part(n, wa, wb), 0);
    }
    if (int n = -b.y; n > 0) {
        b.BreakOffTop(n, 0);
        a.BreakOffTop(part(n, ha, hb), 0);
    }
    if (int n = b.Bottom() - height2 + 1; n > 0) {
        b.BreakOffBottom(n, 0);
        a.BreakOffBottom(part(n, ha, hb), 0);
    }
}

void CDIBDC::ClipScaledRects(const CDIBDC* image, const CDIBDC* image2, CQMRect& a, CQMRect& b) {
    ClipScaledRects(image, image2->m_width, image2->m_height, a, b);
}

// Equal sizes become a plain copy and two surfaces use the surface stretch; any other pair is
// scaled here in memory.
void CDIBDC::StretchBlt(CQMRect sourceRect, CQMRect destRect, CDIBDC* source, CDIBDC* dest) {
    if (!source || !dest) return;
    if (sourceRect.width == destRect.width && sourceRect.height == destRect.height) {
        dest->BltFrom(destRect.x, destRect.y, source, sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height, 0);
        return;
    }
    if (source->GetSurface() && dest->GetSurface()) {
        dest->StretchBltSurface(source, destRect, sourceRect);
        return;
    }
    // Only this path adds the origin; the two calls above get destRect without it. It must come
    // before the clipping, which compares with the bounds of the image.
    const CQMPoint origin = dest->GetOrigin();
    destRect.Translate(origin.x, origin.y);
    ClipScaledRects(source, dest->m_width, dest->m_height, sourceRect, destRect);
    // Clipping can leave nothing of either rectangle, and ScaleNearest divides by the destination
    // size.
    if (sourceRect.IsEmpty() || destRect.IsEmpty()) return;
    const std::uint16_t* from = source->GetPixelAddress(sourceRect.x, sourceRect.y);
    std::uint16_t* to = dest->GetPixelAddress(destRect.x, destRect.y);
    if (!from || !to) return;
    ScaleNearest(from, source->m_stride, sourceRect.width, sourceRect.height, to, dest->m_stride, destRect.width,
                 destRect.height);
}

// A column's pattern runs down the rows, so a straight write goes across every pattern for each
// pixel. Here eight columns' next eight entries are read as eight short rows and turned about
// their diagonal (eight by eight pixels) into eight stretches of the destination's rows; the
// columns go a slice at a time, whose patterns stay in the nearest cache.
#include "brevant/graphics/dithercolumns.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/lanes.h"

namespace dithercolumns {
namespace {

constexpr int kBlock = 8;
constexpr int kBand = 4 * kBlock;  // rows a pass: each column's phase moves on once a band
constexpr int kMaxEntries = 64;
constexpr int kSlice = 64;  // columns

// A pattern and as many of its entries again after it as a band reads past any phase.
struct Entries {
    std::uint16_t v[kMaxEntries + kBand];
};

void Extend(Entries& e, const CDitherPattern& pattern, int count) {
    std::memcpy(e.v, pattern.pattern, sizeof pattern.pattern);
    if (count >= kBlock) {
        // Each copy reads entries a whole pattern back, the later ones some the first have written.
        for (int k = 0; k < kBand; k += kBlock) std::memcpy(e.v + count + k, e.v + k, kBlock * sizeof e.v[0]);
        return;
    }
    for (int k = count; k < count + kBand; ++k) e.v[k] = e.v[k - count];
}

#if defined(__SSE2__)
// Rows of a band that ends short of kBand: each goes through a block of whole rows.
using BandRows = std::uint16_t[kBand][kBlock];

void CopyRows(std::uint16_t* row, std::ptrdiff_t stride, int band, const BandRows& rows) {
    for (int k = 0; k < band; ++k) std::memcpy(row + k * stride, rows[k], sizeof rows[k]);
}

// The next phases of eight columns, a band on.
void Advance(std::uint16_t* phase, const std::uint16_t* step, const std::uint16_t* count) {
    const lanes::Lanes next = lanes::Load(phase) + lanes::Load(step), c = lanes::Load(count);
    lanes::Store(phase, next - (c & std::bit_cast<lanes::Lanes>(next >= c)));
}

__m128i Load(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(std::uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Eight columns' entries from s on (a0..a7) as eight rows: interleaved by pairs, then quads,
// then halves.
void Transpose(const __m128i (&a)[kBlock], __m128i (&r)[kBlock]) {
    const __m128i t0 = _mm_unpacklo_epi16(a[0], a[1]), t1 = _mm_unpackhi_epi16(a[0], a[1]);
    const __m128i t2 = _mm_unpacklo_epi16(a[2], a[3]), t3 = _mm_unpackhi_epi16(a[2], a[3]);
    const __m128i t4 = _mm_unpacklo_epi16(a[4], a[5]), t5 = _mm_unpackhi_epi16(a[4], a[5]);
    const __m128i t6 = _mm_unpacklo_epi16(a[6], a[7]), t7 = _mm_unpackhi_epi16(a[6], a[7]);
    const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
    const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
    const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
    const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
    r[0] = _mm_unpacklo_epi64(u0, u4);
    r[1] = _mm_unpackhi_epi64(u0, u4);
    r[2] = _mm_unpacklo_epi64(u1, u5);
    r[3] = _mm_unpackhi_epi64(u1, u5);
    r[4] = _mm_unpacklo_epi64(u2, u6);
    r[5] = _mm_unpackhi_epi64(u2, u6);
    r[6] = _mm_unpacklo_epi64(u3, u7);
    r[7] = _mm_unpackhi_epi64(u3, u7);
}

// Every whole group of eight columns of the band, block by block of eight rows; each group's
// phases move on after it.
void WriteBand(std::uint16_t* row, std::ptrdiff_t stride, int band, const Entries* e, std::uint16_t* phase,
               const std::uint16_t* step, const std::uint16_t* count, int groups) {
    BandRows part;
    for (int x = 0; x < groups * kBlock; x += kBlock) {
        for (int s = 0; s < kBand; s += kBlock) {
            __m128i a[kBlock], r[kBlock];
#pragma GCC unroll 8
            for (int j = 0; j < kBlock; ++j) a[j] = Load(e[x + j].v + phase[x + j] + s);
            Transpose(a, r);
#pragma GCC unroll 8
            for (int k = 0; k < kBlock; ++k) Store(band == kBand ? row + x + (s + k) * stride : part[s + k], r[k]);
        }
        if (band < kBand) CopyRows(row + x, stride, band, part);
        Advance(phase + x, step + x, count + x);
    }
}

#endif

}  // namespace

void Fill(std::uint16_t* dest, std::ptrdiff_t stride, int width, int rows, const COLORREF* colours) {
    if (width < 1 || rows < 1) return;
    Entries entries[kSlice];
    std::uint16_t phase[kSlice], step[kSlice], count[kSlice];
    CDitherPattern dither;
    for (int left = 0; left < width; left += kSlice, dest += kSlice, colours += kSlice) {
        const int columns = std::min(kSlice, width - left);
        for (int x = 0; x < columns; ++x) {
            phase[x] = 0;
            if (x > 0 && colours[x] == colours[x - 1]) {  // the same pattern
                entries[x] = entries[x - 1];
                count[x] = count[x - 1];
                step[x] = step[x - 1];
                continue;
            }
            dither.Build(GetRValue(colours[x]), GetGValue(colours[x]), GetBValue(colours[x]));
            const int c = std::clamp(dither.count, 1, kMaxEntries);
            count[x] = static_cast<std::uint16_t>(c);
            step[x] = static_cast<std::uint16_t>(kBand % c);
            Extend(entries[x], dither, c);
        }
        std::uint16_t* row = dest;
        for (int top = 0; top < rows; top += kBand, row += kBand * stride) {
            const int band = std::min(kBand, rows - top);
            int x = 0;
#if defined(__SSE2__)
            x = columns / kBlock * kBlock;
            WriteBand(row, stride, band, entries, phase, step, count, columns / kBlock);
#endif
            for (; x < columns; ++x) {
                for (int k = 0; k < band; ++k) row[k * stride + x] = entries[x].v[phase[x] + k];
                const int next = phase[x] + step[x];
                phase[x] = static_cast<std::uint16_t>(next >= count[x] ? next - count[x] : next);
            }
        }
    }
}

}  // namespace dithercolumns

#include "brevant/graphics/rowblend.h"

#include <cstring>
#include <type_traits>

#include "brevant/graphics/lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The 256-bit lanes live only inside the AVX2 functions below, into which every kernel is inlined:
// the ABI of passing them to a function built without AVX never comes into play.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace rowblend {
namespace {

typedef std::uint16_t WideLanes __attribute__((vector_size(32)));

// n pixels from p as a vector of lanes V, or the one pixel p[0] when V is std::uint32_t.
template <class V>
[[gnu::always_inline]] inline V LoadPixels(const std::uint16_t* p) {
    if constexpr (std::is_same_v<V, std::uint32_t>) {
        return p[0];
    } else {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
}

// The same arithmetic on a lane vector or one pixel (V is Lanes or std::uint32_t): fields worked
// apart, so that no product reaches a neighbour.
template <class V>
[[gnu::always_inline]] inline V TowardFields(V p, std::uint16_t keep5, std::uint16_t keepGreen, std::uint16_t addRed, std::uint16_t addGreen,
               std::uint16_t addBlue, int greenBits) {
    const V r = ((p >> 11) * keep5 + addRed) >> 5;
    const V g = (((p >> 5) & 63) * keepGreen + addGreen) >> greenBits;
    const V b = ((p & 31) * keep5 + addBlue) >> 5;
    return (r << 11) | (g << 5) | b;
}

// The fields' differences in the lane's two's complement, divided by 16 rounded down; ClearLow5
// rounds green's, which stays in place, down to whole steps of its field.
[[gnu::always_inline]] inline std::uint32_t Sixteenths(std::uint32_t x) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(x) >> 4);
}
template <class V>
[[gnu::always_inline]] inline V Sixteenths(V x) {
    typedef std::int16_t Signed __attribute__((vector_size(sizeof(V))));
    return (V)((Signed)x >> 4);
}
[[gnu::always_inline]] inline std::uint32_t ClearLow5(std::uint32_t x) { return x & ~31u; }
template <class V>
[[gnu::always_inline]] inline V ClearLow5(V x) {
    return x & static_cast<std::uint16_t>(0xFFE0);
}

// (s x a + d x keep) / 16 per field as d + (s - d) x a / 16, rounded down alike since a + keep is
// 16: one product a field instead of two.
template <class V>
[[gnu::always_inline]] inline V Blend16Fields(V s, V d, std::uint16_t a) {
    const V dr = d >> 11, dg = d & 0x7E0, db = d & 31;
    const V r = dr + Sixteenths(((s >> 11) - dr) * a);
    const V g = dg + ClearLow5(Sixteenths(((s & 0x7E0) - dg) * a));
    const V b = db + Sixteenths(((s & 31) - db) * a);
    return (r << 11) | g | b;
}

// A sum past the field's top (one bit above it) fills the field.
template <class V>
[[gnu::always_inline]] inline V LightenFields(V p, std::uint16_t rb, std::uint16_t g) {
    const V red = (p >> 11) + rb, green = ((p >> 5) & 63) + g, blue = (p & 31) + rb;
    return (((red | (red >> 5) * 31) & 31) << 11) | (((green | (green >> 6) * 63) & 63) << 5) | ((blue | (blue >> 5) * 31) & 31);
}

// Runs op over the row a vector V at a time and one pixel at a time for the rest. The op and its
// weights are held by value: in memory the compiler cannot see, each store to the row could
// change them, and they would be loaded again for every vector.
template <class V, class Op>
[[gnu::always_inline]] inline void EachPixel(std::uint16_t* row, int n, Op op) {
    constexpr int kStep = sizeof(V) / sizeof(std::uint16_t);
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const V v = op(LoadPixels<V>(row + i), i);
        std::memcpy(row + i, &v, sizeof v);
    }
    for (; i < n; ++i) row[i] = static_cast<std::uint16_t>(op(std::uint32_t{row[i]}, i));
}

template <class Op>
void EachPixelNarrow(std::uint16_t* row, int n, Op op) {
    EachPixel<lanes::Lanes>(row, n, op);
}

#if defined(__x86_64__)
template <class Op>
__attribute__((target("avx2"))) void EachPixelWide(std::uint16_t* row, int n, Op op) {
    EachPixel<WideLanes>(row, n, op);
}
#endif

bool HasWideLanes() {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

// In the widest lanes the processor has.
template <class Op>
void EachPixelOf(std::uint16_t* row, int n, Op op) {
#if defined(__x86_64__)
    if (HasWideLanes()) return EachPixelWide(row, n, op);
#endif
    EachPixelNarrow(row, n, op);
}

#if defined(__x86_64__)
// Sixteen pixels a step, each field moved to the top of its lane, where the processor's saturating
// add stops it at the field's maximum: a third of the fields' work of the generic form. Answers
// the pixels done.
__attribute__((target("avx2"))) int LightenWide(std::uint16_t* row, int n, int rb, int g) {
    const __m256i red = _mm256_set1_epi16(static_cast<short>(rb << 11)), green = _mm256_set1_epi16(static_cast<short>(g << 10));
    const __m256i redField = _mm256_set1_epi16(static_cast<short>(0xF800)), greenField = _mm256_set1_epi16(static_cast<short>(0xFC00));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i r = _mm256_and_si256(_mm256_adds_epu16(_mm256_and_si256(p, redField), red), redField);
        const __m256i gg = _mm256_srli_epi16(_mm256_and_si256(_mm256_adds_epu16(_mm256_slli_epi16(p, 5), green), greenField), 5);
        const __m256i b = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(p, 11), red), 11);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_or_si256(_mm256_or_si256(r, gg), b));
    }
    return i;
}
#endif

}  // namespace

void Toward(std::uint16_t* row, int n, std::uint16_t colour, int w5, int wGreen, int greenBits) {
    const auto keep5 = static_cast<std::uint16_t>(32 - w5), keepGreen = static_cast<std::uint16_t>((1 << greenBits) - wGreen);
    const auto addRed = static_cast<std::uint16_t>((colour >> 11) * w5);
    const auto addGreen = static_cast<std::uint16_t>((colour >> 5 & 63) * wGreen);
    const auto addBlue = static_cast<std::uint16_t>((colour & 31) * w5);
    EachPixelOf(row, n, [=](auto p, int) __attribute__((always_inline)) {
        return TowardFields(p, keep5, keepGreen, addRed, addGreen, addBlue, greenBits);
    });
}

void Blend16(std::uint16_t* d, const std::uint16_t* s, int n, int a16) {
    const auto a = static_cast<std::uint16_t>(a16);
    EachPixelOf(d, n, [=](auto p, int i) __attribute__((always_inline)) {
        return Blend16Fields(LoadPixels<decltype(p)>(s + i), p, a);
    });
}

void Lighten(std::uint16_t* row, int n, int rb, int g) {
    int done = 0;
#if defined(__x86_64__)
    if (HasWideLanes()) done = LightenWide(row, n, rb, g);
#endif
    const auto red = static_cast<std::uint16_t>(rb), green = static_cast<std::uint16_t>(g);
    EachPixelNarrow(row + done, n - done, [=](auto p, int) __attribute__((always_inline)) { return LightenFields(p, red, green); });
}

}  // namespace rowblend

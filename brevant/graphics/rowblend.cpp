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

// x x k / 65536 rounded down, k up to 65535 in a lane (up to 65536 for one pixel): the processor's
// high half of a lane's product.
[[gnu::always_inline]] inline std::uint32_t MulHigh(std::uint32_t x, std::uint32_t k) { return x * k >> 16; }
[[gnu::always_inline]] inline lanes::Lanes MulHigh(lanes::Lanes x, std::uint32_t k) {
#if defined(__x86_64__)
    return (lanes::Lanes)_mm_mulhi_epu16((__m128i)x, _mm_set1_epi16(static_cast<short>(k)));
#else
    typedef std::uint32_t Wide __attribute__((vector_size(32)));
    return __builtin_convertvector(__builtin_convertvector(x, Wide) * k >> 16, lanes::Lanes);
#endif
}
#if defined(__x86_64__)
// Not forced inline: the generic kernels that call it are built without AVX2 and take it in only
// once they are inlined into the AVX2 loops. The lanes go by address, whose passing no ABI changes.
__attribute__((target("avx2"))) inline void MulHighInPlace(WideLanes* x, std::uint32_t k) {
    *x = (WideLanes)_mm256_mulhi_epu16((__m256i)*x, _mm256_set1_epi16(static_cast<short>(k)));
}
[[gnu::always_inline]] inline WideLanes MulHigh(WideLanes x, std::uint32_t k) {
    MulHighInPlace(&x, k);
    return x;
}
#endif

// A pixel's fields apart, each in its place.
template <class V>
struct Fields {
    V r, g, b;
};
template <class V>
[[gnu::always_inline]] inline Fields<V> SplitFields(V p) {
    return {p & 0xF800, p & 0x7E0, p & 31};
}
template <class V>
[[gnu::always_inline]] inline V JoinFields(Fields<V> f) {
    return f.r | f.g | f.b;
}

// (s x a + d x keep) / 16 per field, a and keep 1..15 (16 in all). Red's and green's products are
// taken from the top of a lane: x 4096 / 65536 divides by 16 exactly, the sum holds the field's
// result on its place with the remainder below it, and one mask rounds it down; no shifts. Worked
// on fields apart, so that a second blend over the result needs no split of its own.
template <class V>
[[gnu::always_inline]] inline Fields<V> MixFields(Fields<V> s, Fields<V> d, std::uint16_t a, std::uint16_t keep) {
    const std::uint32_t high = std::uint32_t{a} << 12, keepHigh = std::uint32_t{keep} << 12;
    return {(MulHigh(s.r, high) + MulHigh(d.r, keepHigh)) & 0xF800, (MulHigh(s.g, high) + MulHigh(d.g, keepHigh)) & 0x7E0,
            (s.b * a + d.b * keep) >> 4};
}

// A sum past the field's top (one bit above it) fills the field.
template <class V>
[[gnu::always_inline]] inline V LightenFields(V p, std::uint16_t rb, std::uint16_t g) {
    const V red = (p >> 11) + rb, green = ((p >> 5) & 63) + g, blue = (p & 31) + rb;
    return (((red | (red >> 5) * 31) & 31) << 11) | (((green | (green >> 6) * 63) & 63) << 5) | ((blue | (blue >> 5) * 31) & 31);
}

// Runs op over the pixels of in a vector V at a time, writing the results to out, which may be in
// itself. A row that does not end on a whole vector ends with one that overlaps the one before it,
// worked out before anything is written, so that an out that is in gives it the pixels as they
// were; rows shorter than a vector go one pixel at a time. The op and its weights are held by
// value: in memory the compiler cannot see, each store to the row could change them, and they
// would be loaded again for every vector.
template <class V, class Op>
[[gnu::always_inline]] inline void EachPixel(std::uint16_t* out, const std::uint16_t* in, int n, Op op) {
    constexpr int kStep = sizeof(V) / sizeof(std::uint16_t);
    if (n < kStep) {
        for (int i = 0; i < n; ++i) out[i] = static_cast<std::uint16_t>(op(std::uint32_t{in[i]}, i));
        return;
    }
    const V last = op(LoadPixels<V>(in + n - kStep), n - kStep);
    for (int i = 0; i < n - kStep; i += kStep) {
        const V v = op(LoadPixels<V>(in + i), i);
        std::memcpy(out + i, &v, sizeof v);
    }
    std::memcpy(out + n - kStep, &last, sizeof last);
}

template <class Op>
void EachPixelNarrow(std::uint16_t* out, const std::uint16_t* in, int n, Op op) {
    EachPixel<lanes::Lanes>(out, in, n, op);
}

#if defined(__x86_64__)
template <class Op>
__attribute__((target("avx2"))) void EachPixelWide(std::uint16_t* out, const std::uint16_t* in, int n, Op op) {
    if (n < 16) return EachPixel<lanes::Lanes>(out, in, n, op);
    EachPixel<WideLanes>(out, in, n, op);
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
void EachPixelOf(std::uint16_t* out, const std::uint16_t* in, int n, Op op) {
#if defined(__x86_64__)
    if (HasWideLanes()) return EachPixelWide(out, in, n, op);
#endif
    EachPixelNarrow(out, in, n, op);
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
    EachPixelOf(row, row, n, [=](auto p, int) __attribute__((always_inline)) {
        return TowardFields(p, keep5, keepGreen, addRed, addGreen, addBlue, greenBits);
    });
}

void Blend16(std::uint16_t* d, const std::uint16_t* s, int n, int a16) { Blend16Over(d, d, s, n, a16); }

void Blend16Over(std::uint16_t* out, const std::uint16_t* base, const std::uint16_t* s, int n, int a16) {
    // The ends of the scale are copies, and a weight of 16 does not fit the lanes' products.
    if (a16 <= 0 || a16 >= 16) {
        if (out != (a16 <= 0 ? base : s)) std::memmove(out, a16 <= 0 ? base : s, static_cast<std::size_t>(n) * sizeof *out);
        return;
    }
    const auto a = static_cast<std::uint16_t>(a16), keep = static_cast<std::uint16_t>(16 - a16);
    EachPixelOf(out, base, n, [=](auto p, int i) __attribute__((always_inline)) {
        return JoinFields(MixFields(SplitFields(LoadPixels<decltype(p)>(s + i)), SplitFields(p), a, keep));
    });
}

void Blend16Twice(std::uint16_t* out, const std::uint16_t* base, const std::uint16_t* first, int a1,
                  const std::uint16_t* second, int a2, int n) {
    if (a1 <= 0 || a1 >= 16) return Blend16Over(out, a1 <= 0 ? base : first, second, n, a2);
    if (a2 <= 0 || a2 >= 16) {
        if (a2 <= 0) return Blend16Over(out, base, first, n, a1);
        return Blend16Over(out, out, second, n, 16);
    }
    const auto w1 = static_cast<std::uint16_t>(a1), keep1 = static_cast<std::uint16_t>(16 - a1);
    const auto w2 = static_cast<std::uint16_t>(a2), keep2 = static_cast<std::uint16_t>(16 - a2);
    EachPixelOf(out, base, n, [=](auto p, int i) __attribute__((always_inline)) {
        typedef decltype(p) V;
        const Fields<V> once = MixFields(SplitFields(LoadPixels<V>(first + i)), SplitFields(p), w1, keep1);
        return JoinFields(MixFields(SplitFields(LoadPixels<V>(second + i)), once, w2, keep2));
    });
}

void Lighten(std::uint16_t* row, int n, int rb, int g) {
    int done = 0;
#if defined(__x86_64__)
    if (HasWideLanes()) done = LightenWide(row, n, rb, g);
#endif
    const auto red = static_cast<std::uint16_t>(rb), green = static_cast<std::uint16_t>(g);
    EachPixelNarrow(row + done, row + done, n - done, [=](auto p, int) __attribute__((always_inline)) { return LightenFields(p, red, green); });
}

}  // namespace rowblend

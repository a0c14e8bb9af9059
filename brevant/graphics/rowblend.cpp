#include "brevant/graphics/rowblend.h"

#include <cstring>
#include <type_traits>

#include "brevant/graphics/lanes.h"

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

template <class V>
[[gnu::always_inline]] inline V Blend16Fields(V s, V d, std::uint16_t a, std::uint16_t keep) {
    const V r = ((s >> 11) * a + (d >> 11) * keep) >> 4;
    const V g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * keep) >> 4;
    const V b = ((s & 31) * a + (d & 31) * keep) >> 4;
    return (r << 11) | (g << 5) | b;
}

// A sum past the field's top (one bit above it) fills the field.
template <class V>
[[gnu::always_inline]] inline V LightenFields(V p, std::uint16_t rb, std::uint16_t g) {
    const V red = (p >> 11) + rb, green = ((p >> 5) & 63) + g, blue = (p & 31) + rb;
    return (((red | (red >> 5) * 31) & 31) << 11) | (((green | (green >> 6) * 63) & 63) << 5) | ((blue | (blue >> 5) * 31) & 31);
}

// Runs op over the row a vector V at a time and one pixel at a time for the rest.
template <class V, class Op>
[[gnu::always_inline]] inline void EachPixel(std::uint16_t* row, int n, const Op& op) {
    constexpr int kStep = sizeof(V) / sizeof(std::uint16_t);
    int i = 0;
    for (; i + kStep <= n; i += kStep) {
        const V v = op(LoadPixels<V>(row + i), i);
        std::memcpy(row + i, &v, sizeof v);
    }
    for (; i < n; ++i) row[i] = static_cast<std::uint16_t>(op(std::uint32_t{row[i]}, i));
}

template <class Op>
void EachPixelNarrow(std::uint16_t* row, int n, const Op& op) {
    EachPixel<lanes::Lanes>(row, n, op);
}

#if defined(__x86_64__)
template <class Op>
__attribute__((target("avx2"))) void EachPixelWide(std::uint16_t* row, int n, const Op& op) {
    EachPixel<WideLanes>(row, n, op);
}
#endif

// In the widest lanes the processor has.
template <class Op>
void EachPixelOf(std::uint16_t* row, int n, const Op& op) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return EachPixelWide(row, n, op);
#endif
    EachPixelNarrow(row, n, op);
}

}  // namespace

void Toward(std::uint16_t* row, int n, std::uint16_t colour, int w5, int wGreen, int greenBits) {
    const auto keep5 = static_cast<std::uint16_t>(32 - w5), keepGreen = static_cast<std::uint16_t>((1 << greenBits) - wGreen);
    const auto addRed = static_cast<std::uint16_t>((colour >> 11) * w5);
    const auto addGreen = static_cast<std::uint16_t>((colour >> 5 & 63) * wGreen);
    const auto addBlue = static_cast<std::uint16_t>((colour & 31) * w5);
    EachPixelOf(row, n, [&](auto p, int) __attribute__((always_inline)) {
        return TowardFields(p, keep5, keepGreen, addRed, addGreen, addBlue, greenBits);
    });
}

void Blend16(std::uint16_t* d, const std::uint16_t* s, int n, int a16) {
    const auto a = static_cast<std::uint16_t>(a16), keep = static_cast<std::uint16_t>(16 - a16);
    EachPixelOf(d, n, [&](auto p, int i) __attribute__((always_inline)) {
        return Blend16Fields(LoadPixels<decltype(p)>(s + i), p, a, keep);
    });
}

void Lighten(std::uint16_t* row, int n, int rb, int g) {
    const auto red = static_cast<std::uint16_t>(rb), green = static_cast<std::uint16_t>(g);
    EachPixelOf(row, n, [&](auto p, int) __attribute__((always_inline)) { return LightenFields(p, red, green); });
}

}  // namespace rowblend

#include "brevant/graphics/rowblend.h"

#include "brevant/graphics/lanes.h"

namespace rowblend {
namespace {

using lanes::kLanes;
using lanes::Lanes;
using lanes::Load;
using lanes::Store;

// The same arithmetic on a lane vector or one pixel (V is Lanes or std::uint32_t): fields worked
// apart, so that no product reaches a neighbour.
template <class V>
V TowardFields(V p, std::uint16_t keep5, std::uint16_t keepGreen, std::uint16_t addRed, std::uint16_t addGreen,
               std::uint16_t addBlue, int greenBits) {
    const V r = ((p >> 11) * keep5 + addRed) >> 5;
    const V g = (((p >> 5) & 63) * keepGreen + addGreen) >> greenBits;
    const V b = ((p & 31) * keep5 + addBlue) >> 5;
    return (r << 11) | (g << 5) | b;
}

template <class V>
V Blend16Fields(V s, V d, std::uint16_t a, std::uint16_t keep) {
    const V r = ((s >> 11) * a + (d >> 11) * keep) >> 4;
    const V g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * keep) >> 4;
    const V b = ((s & 31) * a + (d & 31) * keep) >> 4;
    return (r << 11) | (g << 5) | b;
}

// A sum past the field's top (one bit above it) fills the field.
template <class V>
V LightenFields(V p, std::uint16_t rb, std::uint16_t g) {
    const V red = (p >> 11) + rb, green = ((p >> 5) & 63) + g, blue = (p & 31) + rb;
    return (((red | (red >> 5) * 31) & 31) << 11) | (((green | (green >> 6) * 63) & 63) << 5) | ((blue | (blue >> 5) * 31) & 31);
}

// Runs op over the row eight pixels at a time and one at a time for the rest.
template <class Vector, class Scalar>
void EachPixel(std::uint16_t* row, int n, Vector vector, Scalar scalar) {
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) Store(row + i, vector(Load(row + i), i));
    for (; i < n; ++i) row[i] = static_cast<std::uint16_t>(scalar(static_cast<std::uint32_t>(row[i]), i));
}

}  // namespace

void Toward(std::uint16_t* row, int n, std::uint16_t colour, int w5, int wGreen, int greenBits) {
    const auto keep5 = static_cast<std::uint16_t>(32 - w5), keepGreen = static_cast<std::uint16_t>((1 << greenBits) - wGreen);
    const auto addRed = static_cast<std::uint16_t>((colour >> 11) * w5);
    const auto addGreen = static_cast<std::uint16_t>((colour >> 5 & 63) * wGreen);
    const auto addBlue = static_cast<std::uint16_t>((colour & 31) * w5);
    EachPixel(
        row, n, [&](Lanes p, int) { return TowardFields(p, keep5, keepGreen, addRed, addGreen, addBlue, greenBits); },
        [&](std::uint32_t p, int) { return TowardFields(p, keep5, keepGreen, addRed, addGreen, addBlue, greenBits); });
}

void Blend16(std::uint16_t* d, const std::uint16_t* s, int n, int a16) {
    const auto a = static_cast<std::uint16_t>(a16), keep = static_cast<std::uint16_t>(16 - a16);
    EachPixel(
        d, n, [&](Lanes p, int i) { return Blend16Fields(Load(s + i), p, a, keep); },
        [&](std::uint32_t p, int i) { return Blend16Fields(static_cast<std::uint32_t>(s[i]), p, a, keep); });
}

void Lighten(std::uint16_t* row, int n, int rb, int g) {
    const auto red = static_cast<std::uint16_t>(rb), green = static_cast<std::uint16_t>(g);
    EachPixel(
        row, n, [&](Lanes p, int) { return LightenFields(p, red, green); },
        [&](std::uint32_t p, int) { return LightenFields(p, red, green); });
}

}  // namespace rowblend

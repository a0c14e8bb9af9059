/*
 * Does channel arithmetic on colours by running one small operation per channel and packing the
 * three results again. The operations work on ints, so sums and products can leave 0..255 before
 * they are limited or masked.
 */
#include "brevant/graphics/colorfunctions.h"

#include <algorithm>

namespace {

// Builds a colour from the three channels that op gives for each channel of the inputs.
template <class Op>
COLORREF PerChannel(Op op) {
    // The shifts 0, 8 and 16 select red, green and blue.
    return RGB(op(0), op(8), op(16));
}

int Channel(COLORREF colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

COLORREF ScaleColor(double factor, COLORREF colour) {
    return PerChannel([&](int s) { return std::clamp(static_cast<int>(Channel(colour, s) * factor), 0, 255); });
}

COLORREF ScaleColorPercent(int percent, COLORREF colour) {
    return PerChannel([&](int s) { return std::clamp(Channel(colour, s) * percent / 100, 0, 255); });
}

void ShiftColorBrightness(COLORREF colour, int delta, COLORREF& first, COLORREF& second) {
    // When second would leave the range, first takes up the rest. For v = 250 and delta 20 they
    // are 235 and 255; for v = 5 and delta -20 they are 20 and 0.
    first = PerChannel([&](int s) {
        const int v = Channel(colour, s);
        return delta >= 1 ? v - std::max(0, v + delta - 255) : v - std::min(0, v + delta);
    });
    second = PerChannel([&](int s) {
        const int v = Channel(colour, s);
        return delta >= 1 ? std::min(v + delta, 255) : std::max(v + delta, 0);
    });
}

COLORREF BlendColor(COLORREF a, COLORREF b, double t) {
    return PerChannel([&](int s) {
        const double mixed = Channel(a, s) * (1 - t) + Channel(b, s) * t;
        return static_cast<int>(static_cast<float>(mixed)) & 0xFF;
    });
}

COLORREF BlendColorPercent(COLORREF a, COLORREF b, int percent) {
    return PerChannel(
        [&](int s) { return (Channel(a, s) * (100 - percent) + Channel(b, s) * percent) / 100 & 0xFF; });
}

COLORREF AddColorsSaturated(COLORREF a, COLORREF b) {
    return PerChannel([&](int s) { return std::min(Channel(a, s) + Channel(b, s), 255); });
}

COLORREF RGB565ToColorRef(std::uint16_t pixel) {
    // Multiplying before dividing keeps the precision and maps full channels to 255; a 5-bit 16
    // gives 4080 / 31 = 131.
    return RGB((pixel >> 11) * 255 / 31, ((pixel >> 5) & 63) * 255 / 63, (pixel & 31) * 255 / 31);
}

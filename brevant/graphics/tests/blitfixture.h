#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace pixeltest {

// Varied RGB565 pixels, different in every channel from one position to the next.
inline std::uint16_t Pattern(int x, int y, int seed = 0) {
    const std::uint32_t h = (static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y + seed * 131) * 40503u);
    return static_cast<std::uint16_t>(h ^ (h >> 16));
}

inline platform::PixelRows Rows(CDIBDC& dib) { return {dib.GetPixelAddress(0, 0), dib.m_stride, dib.m_width, dib.m_height}; }

inline std::uint16_t& At(CDIBDC& dib, int x, int y) { return *dib.GetPixelAddress(x, y); }

// The pixels as they were, to compute what an operation should make of them.
struct Snapshot {
    explicit Snapshot(CDIBDC& dib) : width(dib.m_width) {
        for (int y = 0; y < dib.m_height; ++y)
            for (int x = 0; x < dib.m_width; ++x) pixels.push_back(At(dib, x, y));
    }
    std::uint16_t operator()(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int width;
    std::vector<std::uint16_t> pixels;
};

// An image in system memory (mode 0) or in video memory (mode 2, with a display) filled with the
// pattern of seed.
inline std::unique_ptr<CDIBDC> PatternImage(int width, int height, int mode, int seed, std::uint32_t flags = 0) {
    auto dib = std::make_unique<CDIBDC>(width, height, 0, 0, mode, flags);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < dib->m_stride && x < width; ++x) At(*dib, x, y) = Pattern(x, y, seed);
    return dib;
}

// One channel of an RGB565 pixel: 0 red, 1 green, 2 blue.
inline int Channel(std::uint16_t p, int c) { return c == 0 ? p >> 11 : c == 1 ? (p >> 5) & 63 : p & 31; }

// A pixel from its three channels, each computed by f(channel index, s channel, d channel).
template <class F>
std::uint16_t PerChannel(std::uint16_t s, std::uint16_t d, F f) {
    return static_cast<std::uint16_t>((f(0, Channel(s, 0), Channel(d, 0)) & 31) << 11 |
                                      (f(1, Channel(s, 1), Channel(d, 1)) & 63) << 5 | (f(2, Channel(s, 2), Channel(d, 2)) & 31));
}

// Tests run with their images in system memory (mode 0, software) and in video memory (mode 2),
// where the display's controller does what it can; both must give the same pixels.
class MemoryTest : public ::testing::TestWithParam<int> {
public:
    static std::string MemoryName(const ::testing::TestParamInfo<int>& info) { return info.param == 2 ? "Video" : "System"; }

protected:
    std::unique_ptr<CDIBDC> Image(int width, int height, int seed, std::uint32_t flags = 0) {
        return PatternImage(width, height, GetParam(), seed, flags);
    }

    Screen screen{true};
    platform::DebugCapture debug;
};

}  // namespace pixeltest

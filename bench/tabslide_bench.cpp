// One frame of the slide between two tabs at 800 x 480 (two page pictures copied, as the slide
// does) beside one full-screen copy of a picture: a slide frame should cost about as much as a
// screen copy, as it paints no windows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "brevant/frame/tabslide.h"
#include "brevant/graphics/dibdc.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kBar = 60;

void Fill(CDIBDC& dib, int seed) {
    for (int y = 0; y < dib.m_height; ++y)
        for (int x = 0; x < dib.m_width; ++x) *dib.GetPixelAddress(x, y) = static_cast<std::uint16_t>(x * 31 + y * 7 + seed);
}

void SlideFrame(benchmark::State& state) {
    CDIBDC screen(kWidth, kHeight);
    CDIBDC oldPage(kWidth, kHeight - kBar);
    CDIBDC newPage(kWidth + 128, kHeight - kBar);
    Fill(oldPage, 1);
    Fill(newPage, 2);
    CTabSlide slide;
    slide.area = {0, kBar, kWidth, kHeight - kBar};
    slide.edge = 128;
    slide.oldTop = kBar;
    slide.newTop = kBar;
    slide.oldPage = &oldPage;
    slide.newPage = &newPage;
    int p = 1;
    for (auto _ : state) {
        slide.DrawFrame(&screen, p);
        p = p % (slide.Distance() - 1) + 37;
        benchmark::DoNotOptimize(*screen.GetPixelAddress(0, 0));
    }
}
BENCHMARK(SlideFrame);

void FullScreenCopy(benchmark::State& state) {
    CDIBDC screen(kWidth, kHeight);
    CDIBDC picture(kWidth, kHeight);
    Fill(picture, 5);
    for (auto _ : state) {
        screen.BltFrom(0, 0, &picture, 0, 0, kWidth, kHeight, 0);
        benchmark::DoNotOptimize(*screen.GetPixelAddress(0, 0));
    }
}
BENCHMARK(FullScreenCopy);

}  // namespace

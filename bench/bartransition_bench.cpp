// One frame of the bar flip and one of the bar slide at 800 pixels wide beside a plain copy of
// the bar image: the transitions compose from images made once and should cost a few copies.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "brevant/frame/bartransition.h"
#include "brevant/graphics/dibdc.h"

namespace {

constexpr int kWidth = 800;
constexpr int kBar = 60;

void Fill(CDIBDC& dib, int seed) {
    for (int y = 0; y < dib.m_height; ++y)
        for (int x = 0; x < dib.m_width; ++x) *dib.GetPixelAddress(x, y) = static_cast<std::uint16_t>(x * 31 + y * 7 + seed);
}

struct Bars {
    Bars() {
        Fill(oldBar, 1);
        Fill(newBar, 2);
        Fill(background, 3);
    }
    CDIBDC oldBar{kWidth, kBar};
    CDIBDC newBar{kWidth, kBar};
    CDIBDC background{kWidth - 20, kBar};
    CDIBDC frame{kWidth, kBar};
};

void BarFlipFrame(benchmark::State& state) {
    Bars b;
    int progress = 250;
    for (auto _ : state) {
        bartransition::ComposeFlip(&b.frame, &b.oldBar, &b.newBar, progress, progress - 16, RGB(0, 0, 96));
        progress = progress >= 980 ? 20 : progress + 16;
        benchmark::DoNotOptimize(*b.frame.GetPixelAddress(0, kBar / 2));
    }
}
BENCHMARK(BarFlipFrame);

void BarSlideFrame(benchmark::State& state) {
    Bars b;
    int progress = 0;
    for (auto _ : state) {
        bartransition::ComposeSlide(&b.frame, &b.background, &b.oldBar, &b.newBar, 12, 2, progress);
        progress = (progress + 16) % 1000;
        benchmark::DoNotOptimize(*b.frame.GetPixelAddress(0, kBar / 2));
    }
}
BENCHMARK(BarSlideFrame);

void BarCopy(benchmark::State& state) {
    Bars b;
    for (auto _ : state) {
        b.frame.BltFrom(0, 0, &b.newBar, 0, 0, kWidth, kBar, 0);
        benchmark::DoNotOptimize(*b.frame.GetPixelAddress(0, 0));
    }
}
BENCHMARK(BarCopy);

}  // namespace
